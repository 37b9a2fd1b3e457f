#include "core/replay.hpp"

#include "core/input.hpp"

#include <SDL2/SDL_keycode.h>

#include <array>
#include <cctype>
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

    bool parseLine(const std::string& text, int line, std::vector<unsigned>& keys, std::string* error)
    {
        std::istringstream words(text);
        long frames = 0;
        if (!(words >> frames))
            return fail(error, line, "expected a number of frames");
        if (frames < 0 || frames > 1'000'000)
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
                    if (k.name == c || std::tolower(k.name) == c)
                    {
                        held |= k.name == c ? k.key : Replay::letGo(k.key);
                        known = true;
                    }
                if (!known)
                    return fail(error, line, std::string("unknown key '") + c + "'");
            }
        }
        keys.insert(keys.end(), static_cast<std::size_t>(frames), held);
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
        if (!parseLine(text, line, replay.keys_, error))
            return std::nullopt;
    }
    return replay;
}

unsigned Replay::keysAt(int frame) const
{
    return frame >= 0 && frame < frames() ? keys_[static_cast<std::size_t>(frame)] : 0u;
}

void Replay::feed(Input& input, int frame) const
{
    const unsigned now = keysAt(frame);
    for (const KeyName& k : KEYS)
    {
        bool before = keysAt(frame - 1) & k.key;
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
    return text.empty() ? "-" : text;
}
