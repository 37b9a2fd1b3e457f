#pragma once

#include "progress/goal.hpp"

// Failed once the level clock has counted the given seconds.
class TimedGoal : public Goal
{
public:
    explicit TimedGoal(int seconds);
    void update(PlayerSprite& hero, Inventory& inventory, EventSystem& events) override;
};
