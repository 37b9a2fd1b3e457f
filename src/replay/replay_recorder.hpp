#pragma once

#include "core/frame_watcher.hpp"
#include "world/level.hpp"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Writes what the player does into a replay file while a level is played, so
// that the replay tool plays it back to the same game. Each frame is noted as
// the keys it saw held, plus a let-go mark for a key that went up since the
// previous frame without the held keys showing it (a tap between two frames,
// or a key let go and pressed again), because a release unlocks the jump.
//
// Runs of frames are written as they close, so a game that dies mid-level
// still leaves all but the last run on disk. Recording stops when the level
// is over (the level select screen is back) or with finish().
class ReplayRecorder : public FrameWatcher
{
public:
    // Opens `path` at once, so that a file that cannot be written is known
    // before play starts. An existing file is refused unless `overwrite`.
    // Null, with `error` filled, when the file cannot be had.
    static std::unique_ptr<ReplayRecorder> open(const std::string& path, Level::LevelName level, bool overwrite,
                                                std::string& error);

    ~ReplayRecorder() override;
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    // After every frame's update: the keys the frame saw, and the screen it
    // left on top (the level select screen ends the recording).
    void frameRun(Input& input, const GameState* top) override;

    // Writes the last run and closes the file; a second call does nothing.
    // False when any write failed (error() says why).
    bool finish();
    // Closes and removes the file: for a game that never started.
    void discard();

    bool finished() const { return finished_; }
    int frames() const;
    // The keys of a recorded frame, as Replay::keysAt reads them back.
    unsigned keysAt(int frame) const;
    const std::string& path() const { return path_; }
    const std::string& error() const { return error_; }

    // The keys of one frame from the key tables as the frame sees them, given
    // the keys held in the frame before.
    static unsigned keysOf(Input& input, unsigned held_before);

private:
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    struct Run
    {
        int frames;
        unsigned keys;
    };

    ReplayRecorder(std::string path, std::FILE* file, Level::LevelName level);

    std::string path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::vector<Run> runs_;
    bool in_level_ = false;
    bool finished_ = false;
    std::string error_;

    void write(const std::string& text);
    void writeRun(const Run& run);
};
