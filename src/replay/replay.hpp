#pragma once

#include "core/input.hpp"

#include <SDL2/SDL_keycode.h>

#include <array>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <vector>

// A recorded run of held keys, frame by frame. The game counts every rule in
// frames and never seeds `rand`, so feeding the same replay into the same
// screens plays the same game every time.
//
// Text form: one line per run of frames, the number of frames then the keys
// held (any of L R U D Z X C A S, or - for none); '#' starts a comment.
//   30 -
//   1 Z
//   120 R X
// A lower-case letter says the key was also let go since the previous frame,
// which the held keys alone cannot show: `1 z` is a tap that went down and up
// between two frames (the frame sees it released, not pressed), `1 Zz` a key
// let go and pressed again (released and pressed in the same frame). A '!'
// before a letter marks a press the game made itself, with the key not held:
// `1 !C` is the pause the game opens when its window loses focus.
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
        HELD = (1u << 9) - 1,
    };
    // The let-go marks and the game's own presses of a frame sit above its held keys.
    static constexpr unsigned LET_GO_SHIFT = 10;
    static constexpr unsigned GAME_PRESS_SHIFT = 20;
    static constexpr unsigned letGo(unsigned keys) { return keys << LET_GO_SHIFT; }
    static constexpr unsigned gamePress(unsigned keys) { return keys << GAME_PRESS_SHIFT; }

    // A replay's letter for a key, the key code it stands for, and the action
    // that key drives.
    struct KeyName
    {
        char name;
        Key key;
        SDL_Keycode code;
        Input::Action action;
    };
    static const std::array<KeyName, 9>& keys();

    // Ten million frames: nearly two days of play at 60 frames a second.
    static constexpr int MAX_FRAMES = 10'000'000;
    // Far more than any run needs, with a comment after it.
    static constexpr std::size_t MAX_LINE_LENGTH = 1000;

    // Null with `error` filled when the text is not a replay: a line that is
    // not a run or longer than MAX_LINE_LENGTH, an unknown key, or runs that
    // add up to more than MAX_FRAMES. The error starts with the line number
    // ("line 12: ..."). A line is never read much past MAX_LINE_LENGTH.
    static std::optional<Replay> parse(std::istream& in, std::string* error = nullptr);

    // Adds `frames` frames of `keys` at the end; false, changing nothing, when
    // `frames` is negative or the replay would grow past MAX_FRAMES.
    bool addRun(long long frames, unsigned keys);

    int frames() const { return frames_; }
    // The keys held in a frame, with its let-go marks; none past the end.
    unsigned keysAt(int frame) const;
    // How many frames the last run holds: the frames since the keys last
    // changed (0 for an empty replay).
    int lastRunFrames() const { return runs_.empty() ? 0 : frames_ - runs_.back().start; }
    // Turns the change from the previous frame's keys into key events for
    // `frame`: presses for keys that went down, releases for keys that came
    // up, a release (after a press, if the key was up) for a let-go mark, and
    // the game's own press for a '!' mark.
    void feed(Input& input, int frame) const;
    // The same for any two frames' keys.
    static void feedChange(Input& input, unsigned before, unsigned now);

    static std::string keysToString(unsigned keys);
    // One line of the text form: `frames` frames of `keys`.
    static std::string runLine(int frames, unsigned keys);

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
