#include "replay/replay.hpp"

#include "core/input.hpp"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <iterator>
#include <sstream>
#include <utility>

namespace
{
    using KeyName = Replay::KeyName;
    using Action = Input::Action;

    constexpr std::array<KeyName, 9> KEYS = { {
        { 'L', Replay::LEFT, SDLK_LEFT, Action::MOVE_LEFT },
        { 'R', Replay::RIGHT, SDLK_RIGHT, Action::MOVE_RIGHT },
        { 'U', Replay::UP, SDLK_UP, Action::MOVE_UP },
        { 'D', Replay::DOWN, SDLK_DOWN, Action::MOVE_DOWN },
        { 'Z', Replay::Z, SDLK_z, Action::JUMP },
        { 'X', Replay::X, SDLK_x, Action::RUN },
        { 'C', Replay::C, SDLK_c, Action::MENU },
        { 'A', Replay::A, SDLK_a, Action::EXTRA1 },
        { 'S', Replay::S, SDLK_s, Action::EXTRA2 },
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
        if (frames < 0)
            return fail(error, line, "a run of " + std::to_string(frames) + " frames");
        unsigned held = 0;
        std::string word;
        while (words >> word)
        {
            if (word == "-")
                continue;
            bool game_press = false;
            for (char c : word)
            {
                if (c == '!' && !game_press)
                {
                    game_press = true;
                    continue;
                }
                bool known = false;
                for (const KeyName& k : KEYS)
                    if (k.name == c || (!game_press && std::tolower(k.name) == c))
                    {
                        held |= game_press ? Replay::gamePress(k.key) : k.name == c ? k.key : Replay::letGo(k.key);
                        known = true;
                    }
                if (!known)
                    return fail(error, line, std::string("unknown key '") + (game_press ? "!" : "") + c + "'");
                game_press = false;
            }
            if (game_press)
                return fail(error, line, "a '!' with no key after it");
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

const std::array<Replay::KeyName, 9>& Replay::keys() { return KEYS; }

bool Replay::addRun(long long frames, unsigned keys)
{
    if (frames < 0 || frames > MAX_FRAMES - frames_)
        return false;
    if (frames == 0)
        return true;
    if (runs_.empty() || runs_.back().keys != keys)
        runs_.push_back({ frames_, keys });
    frames_ += static_cast<int>(frames);
    return true;
}

unsigned Replay::keysAt(int frame) const
{
    if (frame < 0 || frame >= frames_)
        return 0u;
    // The last run that starts at or before the frame.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), frame,
                                        [](int f, const Run& run) { return f < run.start; });
    return std::prev(after)->keys;
}

void Replay::feed(Input& input, int frame) const
{
    feedChange(input, keysAt(frame - 1), keysAt(frame));
}

void Replay::feedChange(Input& input, unsigned previous, unsigned now)
{
    for (const KeyName& k : KEYS)
    {
        bool before = previous & k.key;
        if (now & letGo(k.key))
        {
            if (!before)
            {
                input.keyPress(k.code);
                input.keyHold(k.code);
            }
            input.keyRelease(k.code);
            before = false;
        }
        if ((now & k.key) && !before)
        {
            input.keyPress(k.code);
            input.keyHold(k.code);
        }
        else if (!(now & k.key) && before)
            input.keyRelease(k.code);
        if (now & gamePress(k.key))
            input.press(k.action);
    }
}

std::string Replay::keysToString(unsigned keys)
{
    std::string text;
    for (const KeyName& k : KEYS)
        if (keys & k.key)
            text += k.name;
    for (const KeyName& k : KEYS)
        if (keys & letGo(k.key))
            text += static_cast<char>(std::tolower(k.name));
    for (const KeyName& k : KEYS)
        if (keys & gamePress(k.key))
            text += std::string("!") + k.name;
    return text.empty() ? "-" : text;
}
