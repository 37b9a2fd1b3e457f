#include "replay/replay_recorder.hpp"

#include "core/input.hpp"
#include "replay/replay.hpp"
#include "screens/level_select_state.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

namespace
{
    namespace fs = std::filesystem;

    // Links followed before giving up, as the system itself gives up.
    constexpr int MAX_LINKS = 40;

    std::string cannotWrite(int error) { return std::string("cannot write: ") + std::strerror(error); }

    // Where a recording asked for at `path` goes, links followed, into
    // `target`; or why it cannot go there.
    std::string placeFor(const std::string& path, bool overwrite, std::string& target)
    {
        std::error_code error;
        fs::path place = path;
        for (int links = 0; fs::is_symlink(fs::symlink_status(place, error)); ++links)
        {
            if (links == MAX_LINKS)
                return cannotWrite(ELOOP);
            const fs::path next = fs::read_symlink(place, error);
            if (error)
                return cannotWrite(error.value());
            place = next.is_absolute() ? next : place.parent_path() / next;
        }
        const fs::file_status status = fs::symlink_status(place, error);
        if (fs::is_directory(status))
            return "a folder, not a file";
        if (fs::exists(status) && !fs::is_regular_file(status))
            return "not a regular file";
        if (!overwrite && fs::exists(status))
            return "already exists (--force overwrites it)";
        if (!overwrite && place != fs::path(path))
            return "a link to " + fs::read_symlink(path, error).string() +
                   ", which does not exist (--force records there)";
        target = place.string();
        return {};
    }

    // A new file gets the permissions the user's mask leaves; one replaced
    // keeps its own.
    mode_t modeFor(const std::string& target)
    {
        struct stat existing {};
        if (stat(target.c_str(), &existing) == 0)
            return existing.st_mode & 07777;
        const mode_t mask = umask(0);
        umask(mask);
        return 0666 & ~mask;
    }
}

std::unique_ptr<ReplayRecorder> ReplayRecorder::open(const std::string& path, Level::LevelName level,
                                                     bool overwrite, std::string& error)
{
    std::string target;
    if (const std::string why = placeFor(path, overwrite, target); !why.empty())
    {
        error = path + ": " + why;
        return nullptr;
    }
    std::string writing = target + ".recording-XXXXXX";
    const int descriptor = mkstemp(writing.data());
    std::FILE* file = descriptor < 0 ? nullptr : fdopen(descriptor, "w");
    if (!file)
    {
        error = path + ": " + cannotWrite(errno);
        if (descriptor >= 0)
        {
            close(descriptor);
            std::remove(writing.c_str());
        }
        return nullptr;
    }
    fchmod(descriptor, modeFor(target));
    auto recorder = std::unique_ptr<ReplayRecorder>(
        new ReplayRecorder(path, std::move(target), std::move(writing), overwrite, file, level));
    if (!recorder->error_.empty())
    {
        error = recorder->error_;
        recorder->discard();
        return nullptr;
    }
    return recorder;
}

ReplayRecorder::ReplayRecorder(std::string path, std::string target, std::string writing, bool overwrite,
                               std::FILE* file, Level::LevelName level)
    : path_(std::move(path)), target_(std::move(target)), writing_(std::move(writing)), overwrite_(overwrite),
      file_(file)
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
    // A replay holds no more: the recording ends there, readable as it is.
    if (replay_.frames() == Replay::MAX_FRAMES)
    {
        finish();
        return;
    }
    const unsigned before = replay_.keysAt(replay_.frames() - 1);
    const unsigned keys = keysOf(input, before & Replay::HELD);
    if (replay_.frames() > 0 && keys != before)
        writeLastRun();
    replay_.addRun(1, keys);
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
    if (replay_.frames() > 0)
        writeLastRun();
    moveIntoPlace();
    return error_.empty();
}

// Without overwriting, the recording is linked into place, which fails if
// anything has appeared there meanwhile (on a disk without links, it is moved
// if nothing is there). Whatever goes wrong, the recording stays where it was
// written, and the error says so.
void ReplayRecorder::moveIntoPlace()
{
    if (!file_)
        return;
    std::FILE* file = file_.release();
    if ((std::fflush(file) != 0 || fsync(fileno(file)) != 0) && error_.empty())
        error_ = path_ + ": " + cannotWrite(errno);
    if (std::fclose(file) != 0 && error_.empty())
        error_ = path_ + ": " + cannotWrite(errno);
    std::error_code unknown;
    if (error_.empty())
    {
        if (overwrite_)
        {
            if (std::rename(writing_.c_str(), target_.c_str()) != 0)
                error_ = path_ + ": " + cannotWrite(errno);
        }
        else if (link(writing_.c_str(), target_.c_str()) == 0)
            unlink(writing_.c_str());
        else if (errno == EEXIST)
            error_ = path_ + ": already exists (--force overwrites it)";
        else if (const int refused = errno;
                 (refused == EPERM || refused == EOPNOTSUPP) && !fs::exists(fs::symlink_status(target_, unknown)))
        {
            if (std::rename(writing_.c_str(), target_.c_str()) != 0)
                error_ = path_ + ": " + cannotWrite(errno);
        }
        else
            error_ = path_ + ": " + cannotWrite(refused);
    }
    if (!error_.empty())
        error_ += "; the recording is kept in " + writing_;
}

void ReplayRecorder::discard()
{
    finished_ = true;
    file_.reset();
    std::remove(writing_.c_str());
}

void ReplayRecorder::writeLastRun()
{
    write(Replay::runLine(replay_.lastRunFrames(), replay_.keysAt(replay_.frames() - 1)));
}

// Flushed at once: what has been written survives the game.
void ReplayRecorder::write(const std::string& text)
{
    if (!file_ || !error_.empty())
        return;
    if (std::fwrite(text.data(), 1, text.size(), file_.get()) != text.size() || std::fflush(file_.get()) != 0)
        error_ = path_ + ": cannot write: " + std::strerror(errno);
}
