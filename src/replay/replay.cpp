/*
 * Reads and writes the text form of a replay and plays it back as key events. parse() checks each
 * line and hands it to addRun(), which merges equal neighbours into runs; keysAt() finds a frame's
 * run by binary search, and feed() turns the difference between two frames into input calls. One
 * unsigned carries a frame's held keys, let-go marks and game presses in separate bit bands, and
 * the table from keys() drives parsing, feeding and writing alike.
 */
#include "replay/replay.hpp"

#include "core/controls.hpp"
#include "core/input.hpp"
#include "core/quoted.hpp"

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

    // Each bit of a frame's keys holds the key of one action; a line writes
    // its letters in this order. The letters and the keys are the table of
    // Controls'.
    constexpr std::pair<Replay::Key, Action> BITS[] = {
        { Replay::LEFT, Action::MOVE_LEFT }, { Replay::RIGHT, Action::MOVE_RIGHT }, { Replay::UP, Action::MOVE_UP },
        { Replay::DOWN, Action::MOVE_DOWN }, { Replay::Z, Action::JUMP },           { Replay::X, Action::RUN },
        { Replay::C, Action::MENU },         { Replay::A, Action::EXTRA1 },         { Replay::S, Action::EXTRA2 },
    };

    std::array<KeyName, std::size(BITS)> keyNames()
    {
        std::array<KeyName, std::size(BITS)> names {};
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            const auto [key, action] = BITS[i];
            const Control& control = Controls::of(action);
            names[i] = { control.letter, key, control.key, action };
        }
        return names;
    }

    // Returns false so that a caller can report and give up in one statement; a null error just
    // drops the message.
    bool fail(std::string* error, int line, const std::string& what)
    {
        if (error)
            *error = "line " + std::to_string(line) + ": " + what;
        return false;
    }

    // Reads up to the next line end, but no more than one byte past the
    // longest line there may be, so a file without line ends is not read
    // into memory whole. False at the end of the stream, or when it cannot be
    // read.
    bool readLine(std::istream& in, std::string& text)
    {
        // A stream that failed before (a file that could not be opened) stays
        // failed, for the caller to tell: it is no empty line.
        if (in.fail())
            return false;
        // Room for MAX_LINE_LENGTH characters, one more that proves the line too long, and the
        // terminating null.
        std::array<char, Replay::MAX_LINE_LENGTH + 2> line;
        in.getline(line.data(), static_cast<std::streamsize>(line.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (in.bad() || (got == 0 && in.eof()))
            return false;
        // The line end was read too, unless the stream ended or the line was too long.
        const bool ended = !in.eof() && !in.fail();
        // gcount() includes the line end that getline took but did not store, hence the one less.
        text.assign(line.data(), ended ? got - 1 : got);
        // getline sets failbit when the buffer fills up; clearing it lets parse() report the
        // length instead of taking the line for a failed stream.
        in.clear(in.rdstate() & ~std::ios::failbit);
        return true;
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
                // Letters add up by OR, so "RX" and "R X" mean the same. "Zz" gives 16 | 16 << 10
                // = 16400, and "!C" gives 64 << 20 without the held bit. After a '!' only the
                // capital is accepted.
                for (const KeyName& k : Replay::keys())
                    if (k.name == c || (!game_press && std::tolower(k.name) == c))
                    {
                        held |= game_press ? Replay::gamePress(k.key) : k.name == c ? k.key : Replay::letGo(k.key);
                        known = true;
                    }
                if (!known)
                    return fail(error, line,
                                "unknown key " + Quoted::text(std::string(game_press ? "!" : "") + c));
                game_press = false;
            }
            // The mark does not carry over to the next word, so "! C" is rejected.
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
    while (readLine(in, text))
    {
        // Blank and comment lines count too, so the number in an error matches the file.
        ++line;
        // Checked before the comment is cut off, so comments count towards the limit.
        if (text.size() > MAX_LINE_LENGTH)
        {
            fail(error, line, "longer than " + std::to_string(MAX_LINE_LENGTH) + " characters");
            return std::nullopt;
        }
        const std::size_t hash = text.find('#');
        if (hash != std::string::npos)
            text.erase(hash);
        // The '\r' lets blank lines with Windows line ends pass as blank.
        if (text.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        if (!parseLine(text, line, replay, error))
            return std::nullopt;
    }
    return replay;
}

const std::array<Replay::KeyName, 9>& Replay::keys()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are set up.
    static const std::array<KeyName, 9> names = keyNames();
    return names;
}

bool Replay::addRun(long long frames, unsigned keys)
{
    // Comparing with the room left avoids a sum that could overflow for a huge count.
    if (frames < 0 || frames > MAX_FRAMES - frames_)
        return false;
    // No empty run is ever stored, so run starts strictly increase, as the search in keysAt()
    // needs.
    if (frames == 0)
        return true;
    if (runs_.empty() || runs_.back().keys != keys)
        runs_.push_back({ frames_, keys });
    frames_ += static_cast<int>(frames);
    return true;
}

unsigned Replay::keysAt(int frame) const
{
    // Past this check there is at least one run and the first starts at 0, so std::prev below has
    // a run to step back to. With runs starting at 0, 30 and 31, frame 30 finds the second.
    if (frame < 0 || frame >= frames_)
        return 0u;
    // The last run that starts at or before the frame.
    const auto after = std::upper_bound(runs_.begin(), runs_.end(), frame,
                                        [](int f, const Run& run) { return f < run.start; });
    return std::prev(after)->keys;
}

void Replay::feed(Input& input, int frame) const
{
    // Frames outside the replay read as no keys: frame 0 presses everything it holds, and feeding
    // the frame just past the end releases what is still down.
    feedChange(input, keysAt(frame - 1), keysAt(frame));
}

void Replay::feedChange(Input& input, unsigned previous, unsigned now)
{
    for (const KeyName& k : keys())
    {
        bool before = previous & k.key;
        // A let-go mark is played first. A key that was up gets a whole tap; one that was down is
        // released, and clearing `before` lets the next step press it again if it is also held. A
        // mark on a run of several frames repeats in each of them.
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
        // Goes straight to the action, not through the key code, so no key is left held and no
        // release is due.
        if (now & gamePress(k.key))
            input.press(k.action);
    }
}

// Writes held keys, then let-go marks, then game presses, in a form parseLine() reads back: L
// held, Z let go and C pressed by the game give "Lz!C".
std::string Replay::keysToString(unsigned keys)
{
    std::string text;
    for (const KeyName& k : Replay::keys())
        if (keys & k.key)
            text += k.name;
    for (const KeyName& k : Replay::keys())
        if (keys & letGo(k.key))
            text += static_cast<char>(std::tolower(k.name));
    for (const KeyName& k : Replay::keys())
        if (keys & gamePress(k.key))
            text += std::string("!") + k.name;
    return text.empty() ? "-" : text;
}

std::string Replay::runLine(int frames, unsigned keys) { return std::to_string(frames) + " " + keysToString(keys) + "\n"; }
