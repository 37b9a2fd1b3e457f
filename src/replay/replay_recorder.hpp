#pragma once

#include "core/frame_watcher.hpp"
#include "replay/replay.hpp"
#include "world/level.hpp"

#include <cstdio>
#include <memory>
#include <string>

// Writes what the player does into a replay file while a level is played, so
// that the replay tool plays it back to the same game. Each frame is noted as
// the keys it saw held, plus a let-go mark for a key that went up since the
// previous frame without the held keys showing it (a tap between two frames,
// or a key let go and pressed again), because a release unlocks the jump.
//
// The frames are gathered into a Replay and written into a file of its own
// beside the recording's (FILE.recording-XXXXXX), each run of frames as it
// closes, flushed, so a game that dies mid-level still leaves all but the
// last run on disk. Recording stops when the level is over (the level select
// screen is back), with finish(), or when the replay holds as many frames as
// a replay may (Replay::MAX_FRAMES); the finished recording is then moved into
// place, so a file already there is replaced only by a whole recording.
class ReplayRecorder : public FrameWatcher
{
public:
    // Opens the file it writes into at once, so that a place that cannot be
    // written is known before play starts. A link is followed to what it
    // names. Something already there is refused unless `overwrite` (a
    // folder or a device always). Null, with `error` filled, when the
    // recording cannot be made.
    static std::unique_ptr<ReplayRecorder> open(const std::string& path, Level::LevelName level, bool overwrite,
                                                std::string& error);

    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // After every frame's update: the keys the frame saw, and the screen it
    // left on top (the level select screen ends the recording).
    void frameRun(Input& input, const GameState* top) override;

    // Writes the last run and moves the recording into place; a second call
    // does nothing. False when any write or the move failed (error() says
    // why, and where the recording was kept).
    bool finish();
    // Closes and removes what was written: for a game that never started.
    // A file already at the path stays as it was.
    void discard();

    bool finished() const { return finished_; }
    // What has been recorded so far, as the file reads back.
    const Replay& replay() const { return replay_; }
    int frames() const { return replay_.frames(); }
    const std::string& path() const { return path_; }
    // The file being written until the recording is finished.
    const std::string& writingTo() const { return writing_; }
    const std::string& error() const { return error_; }

    // The keys of one frame from the key tables as the frame sees them, given
    // the keys held in the frame before.
    static unsigned keysOf(Input& input, unsigned held_before);

private:
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    ReplayRecorder(std::string path, std::string target, std::string writing, bool overwrite, std::FILE* file,
                   Level::LevelName level);

    // As asked for; where it goes, links followed; where it is written first.
    std::string path_;
    std::string target_;
    std::string writing_;
    bool overwrite_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    Replay replay_;
    bool in_level_ = false;
    bool finished_ = false;
    std::string error_;

    void write(const std::string& text);
    void writeLastRun();
    // Closes the file, flushed to the disk, and moves it into place.
    void moveIntoPlace();
};
