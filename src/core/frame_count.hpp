#pragma once

#include <cstdint>

// The frames the game has completed, which every flash and animation reads.
// The frame loop counts them; every Game starts the count again at 0, so two
// games of one process animate and flash alike.
class FrameCount
{
public:
    static std::uint64_t frames() { return frames_; }
    // True in the first `duration` frames of every `interval` frames. The count
    // is unsigned and 64 bits wide: it would take billions of years to wrap,
    // and even then every interval that divides 2^64 (the game's are powers of
    // two) keeps its rhythm across the wrap.
    static bool nextFrame(int interval, int duration)
    {
        if (interval <= 0 || duration <= 0)
            return false;
        return frames_ % static_cast<std::uint64_t>(interval) < static_cast<std::uint64_t>(duration);
    }

    // For the frame loop, and for tests that run the count up to a wrap.
    static void setFrames(std::uint64_t frames) { frames_ = frames; }
    static void countFrame() { ++frames_; }

private:
    static inline std::uint64_t frames_ = 0;
};
