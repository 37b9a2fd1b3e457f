#pragma once

#include "core/timers/timer_repeat.hpp"
#include "progress/goal.hpp"

// Starts the level with 500 in the purse and takes the value away on every
// pulse of its timer; the level fails when the purse is empty.
class StarvingGoal : public Goal
{
public:
    static constexpr int STARTING_FUNDS = 500;
    static constexpr int PULSE_FRAMES = 16;

    explicit StarvingGoal(int amount);
    void update(PlayerSprite& hero, Inventory& inventory, EventSystem& events) override;

private:
    TimerRepeat timer_;
    bool started_ = false;
};
