#include "replay/replay_recorder.hpp"

#include "core/input.hpp"
#include "replay/replay.hpp"
#include "screens/level_select_state.hpp"

#include <cerrno>
#include <cstring>
#include <utility>

std::unique_ptr<ReplayRecorder> ReplayRecorder::open(const std::string& path, Level::LevelName level,
                                                     bool overwrite, std::string& error)
{
    // "x": created here or not at all, so an existing recording is never lost.
    std::FILE* file = std::fopen(path.c_str(), overwrite ? "w" : "wx");
    if (!file)
    {
        error = errno == EEXIST ? path + ": already exists (--force overwrites it)"
                                : path + ": cannot write: " + std::strerror(errno);
        return nullptr;
    }
    auto recorder = std::unique_ptr<ReplayRecorder>(new ReplayRecorder(path, file, level));
    if (!recorder->error_.empty())
    {
        error = recorder->error_;
        return nullptr;
    }
    return recorder;
}

ReplayRecorder::ReplayRecorder(std::string path, std::FILE* file, Level::LevelName level)
    : path_(std::move(path)), file_(file)
{
    const std::string number = std::to_string(static_cast<int>(level));
    write("# " + Level::NameOLevel(level) + " (level " + number + "), recorded with --level " + number +
          " --record.\n# Starts on the level select screen with the cursor on the level. Frames, then the keys "
          "held;\n# a lower-case letter: that key was also let go since the frame before; !C: the game's own "
          "pause.\n");
}

ReplayRecorder::~ReplayRecorder() = default;

unsigned ReplayRecorder::keysOf(Input& input, unsigned held_before)
{
    unsigned keys = 0;
    for (const Replay::KeyName& k : Replay::keys())
    {
        const bool before = held_before & k.key;
        const bool held = input.held(k.action);
        const bool released = input.released(k.action);
        if (held)
            keys |= k.key;
        // A release the held keys already show (down before, up now) needs no mark.
        const bool let_go = released && !(before && !held);
        if (let_go)
            keys |= Replay::letGo(k.key);
        // A press that neither the held keys nor a let-go mark account for is
        // one the game made itself.
        const bool shown = held && (!before || let_go);
        if (input.pressed(k.action) && !shown)
            keys |= Replay::gamePress(k.key);
    }
    return keys;
}

void ReplayRecorder::frameRun(Input& input, const GameState* top)
{
    if (finished_)
        return;
    const unsigned before = runs_.empty() ? 0u : runs_.back().keys & Replay::HELD;
    const unsigned keys = keysOf(input, before);
    if (!runs_.empty() && runs_.back().keys == keys)
        ++runs_.back().frames;
    else
    {
        if (!runs_.empty())
            writeRun(runs_.back());
        runs_.push_back({ 1, keys });
    }
    // The first frame chooses the level on the level select screen; once the
    // level has been left that screen is back, and the level is over.
    const bool on_select = dynamic_cast<const LevelSelectState*>(top) != nullptr;
    if (on_select && in_level_)
        finish();
    in_level_ = in_level_ || !on_select;
}

bool ReplayRecorder::finish()
{
    if (finished_)
        return error_.empty();
    finished_ = true;
    if (!runs_.empty())
        writeRun(runs_.back());
    if (file_ && std::fclose(file_.release()) != 0 && error_.empty())
        error_ = path_ + ": cannot write: " + std::strerror(errno);
    return error_.empty();
}

void ReplayRecorder::discard()
{
    finished_ = true;
    file_.reset();
    std::remove(path_.c_str());
}

int ReplayRecorder::frames() const
{
    int total = 0;
    for (const Run& run : runs_)
        total += run.frames;
    return total;
}

unsigned ReplayRecorder::keysAt(int frame) const
{
    for (const Run& run : runs_)
    {
        if (frame < run.frames)
            return frame >= 0 ? run.keys : 0u;
        frame -= run.frames;
    }
    return 0u;
}

void ReplayRecorder::writeRun(const Run& run)
{
    write(std::to_string(run.frames) + " " + Replay::keysToString(run.keys) + "\n");
}

// Flushed at once: what has been written survives the game.
void ReplayRecorder::write(const std::string& text)
{
    if (!file_ || !error_.empty())
        return;
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() || std::fflush(file_.get()) != 0)
        error_ = path_ + ": cannot write: " + std::strerror(errno);
}
