/*
 * Parses lines into runs of held keys, finds a frame's keys by binary search, and turns the
 * difference between two frames into key events. One table ties each letter to its bit and its SDL
 * key code, so parsing, feeding and printing agree. Parsing adds its runs through addRun, which
 * keeps their order and the frame total.
 */
#include "core/replay.hpp"

#include "core/input.hpp"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <sstream>
#include <utility>

namespace
{
    struct KeyName
    {
        char name;
        Replay::Key key;
        SDL_Keycode code;
    };

    constexpr std::array<KeyName, 9> KEYS = { {
        { 'L', Replay::LEFT, SDLK_LEFT },
        { 'R', Replay::RIGHT, SDLK_RIGHT },
        { 'U', Replay::UP, SDLK_UP },
        { 'D', Replay::DOWN, SDLK_DOWN },
        { 'Z', Replay::Z, SDLK_z },
        { 'X', Replay::X, SDLK_x },
        { 'C', Replay::C, SDLK_c },
        { 'A', Replay::A, SDLK_a },
        { 'S', Replay::S, SDLK_s },
    } };

    bool fail(std::string* error, int line, const std::string& what)
    {
        if (error)
            *error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    bool parseLine(const std::string& text, int line, Replay& replay, std::string* error)
    {
        std::istringstream words(text);
        long long frames = 0;
        if (!(words >> frames))
            return fail(error, line, "expected a number of frames");
        // addRun refuses a negative count too, but its failure is reported below as too many
        // frames.
        if (frames < 0)
            return fail(error, line, "a run of " + std::to_string(frames) + " frames");
        unsigned held = 0;
        std::string word;
        while (words >> word)
        {
            if (word == "-")
                continue;
            for (char c : word)
            {
                bool known = false;
                for (const KeyName& k : KEYS)
                    if (k.name == c)
                    {
                        held |= k.key;
                        known = true;
                    }
                if (!known)
                    return fail(error, line, std::string("unknown key '") + c + "'");
            }
        }
        if (!replay.addRun(frames, held))
            return fail(error, line,
                        "the runs add up to more than " + std::to_string(Replay::MAX_FRAMES) + " frames");
        return true;
    }
}

std::optional<Replay> Replay::parse(std::istream& in, std::string* error)
{
    Replay replay;
    std::string text;
    int line = 0;
    while (std::getline(in, text))
    {
        ++line;
        const std::size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (!parseLine(text, line, replay, error))
            return std::nullopt;
    }
    return replay;
}

bool Replay::addRun(long long frames, unsigned keys)
{
    // Subtracting from the limit cannot overflow, as adding a huge count to the total could; what
    // passes also fits the cast to int below.
    if (frames < 0 || frames > MAX_FRAMES - frames_)
        return false;
    // An empty run would share its start with the run after it.
    if (frames == 0)
        return true;
    // Equal keys only lengthen the last run: 30 frames of none and then 10 more stay one run
    // starting at 0.
    if (runs_.empty() || runs_.back().keys != keys)
        runs_.push_back({ frames_, keys });
    frames_ += static_cast<int>(frames);
    return true;
}

unsigned Replay::keysAt(int frame) const
{
    // Past this test there is a run starting at 0, so the step back below stays inside the list.
    if (frame < 0 || frame >= frames_)
        return 0u;
    // The last run that starts at or before the frame.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), frame,
                                        [](int f, const Run& run) { return f < run.start; });
    // With runs starting at 0, 30 and 31, frame 30 finds the one at 31 and steps back to 30.
    return std::prev(after)->keys;
}

void Replay::feed(Input& input, int frame) const
{
    // Frame 0 is compared with frame -1, which holds nothing, so keys down from the start are
    // pressed.
    feedChange(input, keysAt(frame - 1), keysAt(frame));
}

void Replay::feedChange(Input& input, unsigned before, unsigned now)
{
    for (const KeyName& k : KEYS)
    {
        if ((now & k.key) && !(before & k.key))
        {
            input.keyPress(k.code);
            input.keyHold(k.code);
        }
        else if (!(now & k.key) && (before & k.key))
            input.keyRelease(k.code);
    }
}

std::string Replay::keysToString(unsigned keys)
{
    std::string text;
    for (const KeyName& k : KEYS)
        if (keys & k.key)
            text += k.name;
    return text.empty() ? "-" : text;
}
