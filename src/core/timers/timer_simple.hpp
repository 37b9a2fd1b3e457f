#pragma once

#include "core/timers/timer.hpp"

// Raises a lasting "done" flag at the limit and switches itself off.
class TimerSimple : public Timer
{
public:
    using Timer::Timer;

    void start() override { Timer::start(); done_ = false; }
    bool done() const { return done_; }

protected:
    void event(bool hit) override
    {
        if (hit)
        {
            done_ = true;
            pause();
        }
    }

private:
    bool done_ = false;
};
