/*
 * Turns the beats of a repeating one-minute-cycle timer into a count of seconds that stops at the
 * limit, and draws that count or what is left of it.
 */
#include "progress/clock.hpp"

#include "render/text.hpp"

Clock::Clock(int start, Direction::Vertical direction, int limit)
    : total_seconds_(start), limit_(limit), direction_(direction),
      timer_(SECONDS_PER_MINUTE, true, 0, Direction::Vertical::UP)
{
}

void Clock::update()
{
    if (timer_.hit())
    {
        ++total_seconds_;
        // With a limit of 90, the next beat at 90 leaves 90, so a count-down rests at 0:00 instead
        // of going negative.
        if (total_seconds_ > limit_)
            total_seconds_ = limit_;
    }
    timer_.update();
}

std::string Clock::timeToString(int t)
{
    return Text::timeToString(secondsFromTotal(t), minutesFromTotalSeconds(t), 1);
}

void Clock::renderTime(Graphics& graphics, int x, int y, int t)
{
    Text::renderText(graphics, timeToString(t), x, y, nullptr, Text::FontShade::BLACK, -1);
}

int Clock::shownSeconds() const
{
    return direction_ == Direction::Vertical::DOWN ? limit_ - total_seconds_ : total_seconds_;
}

void Clock::render(Graphics& graphics, int x, int y) const
{
    renderTime(graphics, x, y, shownSeconds());
}
