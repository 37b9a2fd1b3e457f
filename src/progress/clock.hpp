#pragma once

#include "core/direction.hpp"
#include "core/timers/timer_repeat.hpp"

#include <string>

class Graphics;

// The seconds of a level, counted up to a limit. Shown as counted (UP) or as
// the seconds remaining (DOWN); it always counts up inside.
class Clock
{
public:
    static constexpr int SECONDS_PER_MINUTE = 60;

    Clock(int start, Direction::Vertical direction, int limit);

    // A beat raised by the timer in one frame is counted in the next.
    void update();
    bool hitLimit() const { return total_seconds_ >= limit_; }
    int totalSeconds() const { return total_seconds_; }
    int limit() const { return limit_; }
    Direction::Vertical direction() const { return direction_; }

    static int secondsFromTotal(int t) { return t % SECONDS_PER_MINUTE; }
    static int minutesFromTotalSeconds(int t) { return t / SECONDS_PER_MINUTE; }
    int secondsFromTotal() const { return secondsFromTotal(total_seconds_); }
    int minutesFromTotalSeconds() const { return minutesFromTotalSeconds(total_seconds_); }

    // "m:ss": 0 is 0:00, 75 is 1:15, 599 is 9:59.
    static std::string timeToString(int t);
    static void renderTime(Graphics& graphics, int x, int y, int t);
    // The shown time: counted seconds, or the seconds left for a count-down.
    int shownSeconds() const;
    void render(Graphics& graphics, int x, int y) const;

private:
    int total_seconds_;
    int limit_;
    Direction::Vertical direction_;
    TimerRepeat timer_;
};
