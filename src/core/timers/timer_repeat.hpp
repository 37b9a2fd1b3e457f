#pragma once

#include "core/timers/timer.hpp"

// Raises a one-frame pulse at the limit and starts over.
class TimerRepeat : public Timer
{
public:
    using Timer::Timer;

    void start() override { Timer::start(); hit_ = false; }
    void stop() override { Timer::stop(); hit_ = false; }
    bool hit() const { return hit_; }

protected:
    void event(bool hit) override
    {
        hit_ = hit;
        if (hit)
            restartCounter();
    }

private:
    bool hit_ = false;
};
