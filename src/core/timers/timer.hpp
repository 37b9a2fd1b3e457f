#pragma once

#include "core/direction.hpp"

// Frame counter advanced by its owner once per frame. The kinds differ only in
// what happens when the count reaches the limit (`event`).
class Timer
{
public:
    static constexpr int NORMAL_FRAMES = 8;

    Timer(int limit, bool starts_on, int start_count, Direction::Vertical direction)
        : direction_(direction), limit_(limit), starts_on_(starts_on ? 1 : 0), on_(starts_on),
          counter_(start_count) {}
    virtual ~Timer() = default;
    Timer(const Timer&) = default;
    Timer& operator=(const Timer&) = default;

    virtual void start() { on_ = true; restartCounter(); }
    virtual void stop() { on_ = false; restartCounter(); }

    // The event sees whether the limit was reached before this frame's tick;
    // the tick reads `on_` after it, so a timer that switched itself off stays put.
    void update()
    {
        const bool hit = on_ && (countsDown() ? counter_ <= limit_ : counter_ >= limit_);
        event(hit);
        tick();
    }

    void pause() { on_ = false; }
    void resume() { on_ = true; }
    bool on() const { return on_; }
    int counter() const { return counter_; }

protected:
    virtual void event(bool hit) = 0;
    void restartCounter() { counter_ = starts_on_; }

private:
    Direction::Vertical direction_;
    int limit_;
    int starts_on_;
    bool on_;
    int counter_;

    bool countsDown() const { return direction_ == Direction::Vertical::DOWN; }
    void tick()
    {
        if (on_)
            counter_ += countsDown() ? -1 : 1;
    }
};
