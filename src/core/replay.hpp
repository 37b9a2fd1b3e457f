#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

class Input;

// A recorded run of held keys, frame by frame. The game counts every rule in
// frames and never seeds `rand`, so feeding the same replay into the same
// screens plays the same game every time.
//
// Text form: one line per run of frames, the number of frames then the keys
// held (any of L R U D Z X C A S, or - for none); '#' starts a comment.
//   30 -
//   1 Z
//   120 R X
//
// Runs are stored as runs, never frame by frame, and a replay holds at most
// MAX_FRAMES frames, so no file can make the reader allocate in proportion to
// the frames it asks for.
class Replay
{
public:
    enum Key : unsigned
    {
        LEFT = 1u << 0,
        RIGHT = 1u << 1,
        UP = 1u << 2,
        DOWN = 1u << 3,
        Z = 1u << 4,
        X = 1u << 5,
        C = 1u << 6,
        A = 1u << 7,
        S = 1u << 8,
    };

    // Ten million frames: nearly two days of play at 60 frames a second.
    static constexpr int MAX_FRAMES = 10'000'000;

    // Null with `error` filled when the text is not a replay: a line that is
    // not a run, an unknown key, or runs that add up to more than MAX_FRAMES.
    // The error starts with the line number ("line 12: ...").
    static std::optional<Replay> parse(std::istream& in, std::string* error = nullptr);

    // Adds `frames` frames of `keys` at the end; false, changing nothing, when
    // `frames` is negative or the replay would grow past MAX_FRAMES.
    bool addRun(long long frames, unsigned keys);

    int frames() const { return frames_; }
    // The keys held in a frame; none past the end.
    unsigned keysAt(int frame) const;
    // Turns the change from the previous frame's keys into key events for
    // `frame`: presses for keys that went down, releases for keys that came up.
    void feed(Input& input, int frame) const;
    // The same for any two sets of held keys.
    static void feedChange(Input& input, unsigned before, unsigned now);

    static std::string keysToString(unsigned keys);

private:
    struct Run
    {
        std::int32_t start; // first frame of the run
        unsigned keys;
    };
    // In frame order; neighbours always hold different keys.
    std::vector<Run> runs_;
    int frames_ = 0;
};
