/*
 * Alternates a flag each time the count reaches its limit; starting or stopping lowers it.
 */
#pragma once

#include "core/timers/timer.hpp"

// Flips a boolean at the limit and starts over.
class TimerSwitch : public Timer
{
public:
    using Timer::Timer;

    void start() override { Timer::start(); switch_ = false; }
    void stop() override { Timer::stop(); switch_ = false; }
    bool switchStatus() const { return switch_; }

protected:
    void event(bool hit) override
    {
        if (hit)
        {
            changeSwitch();
            // This frame's tick still follows, moving the count one step on.
            restartCounter();
        }
    }

private:
    bool switch_ = false;
    void changeSwitch() { switch_ = !switch_; }
};
