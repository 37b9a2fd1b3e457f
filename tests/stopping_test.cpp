// Every program stops when asked: Ctrl+C or SIGTERM ends the game and the
// tools that play frames within a frame, whatever they are doing. The game
// ends as after any quit, with status 0 and its recording written; a tool
// says what it had done and ends by the signal, so whoever ran it sees it was
// stopped. And a game whose window is destroyed under it still writes its
// recording, and a killed game leaves the old file as it was and the runs it
// had finished beside it.
#include "replay/replay.hpp"

#include "support/program_run.hpp"
#include "support/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;
    using program_run::Program;
    using program_run::readFile;
    using program_run::waitFor;

    std::string built(const std::string& program) { return std::string(VELQUARRAN_RUNTIME_DIR) + "/" + program; }

    int framesIn(const std::string& text)
    {
        std::istringstream in(text);
        std::string error;
        const std::optional<Replay> replay = Replay::parse(in, &error);
        EXPECT_TRUE(replay) << error;
        return replay ? replay->frames() : -1;
    }

    // The file a recording is being written into, beside `path`, once it holds
    // a run of frames: the game is playing.
    std::optional<fs::path> recordingUnderWay(const fs::path& path)
    {
        for (const fs::directory_entry& entry : fs::directory_iterator(path.parent_path()))
            if (entry.path().filename().string().starts_with(path.filename().string() + ".recording-") &&
                readFile(entry.path().string()).find("\n1 Z\n") != std::string::npos)
                return entry.path();
        return std::nullopt;
    }

    const int SIGNALS[] = { SIGINT, SIGTERM };
}

TEST(Stopping, TheGameQuitsOnASignalAndWritesItsRecording)
{
    for (const int signal : SIGNALS)
    {
        SCOPED_TRACE(strsignal(signal));
        ScratchFolder scratch;
        const fs::path record = scratch / "played.txt";
        Program game({ built("VelquarranLand"), "--level", "0", "--record", record.string() },
                     { "SDL_VIDEODRIVER=dummy" }, scratch.file("out"), scratch.file("err"));
        ASSERT_TRUE(game.started());
        ASSERT_TRUE(waitFor([&] { return recordingUnderWay(record).has_value(); })) << readFile(scratch.file("err"));
        game.signal(signal);
        const std::optional<int> status = game.end();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << readFile(scratch.file("err"));
        const int frames = framesIn(readFile(record.string()));
        EXPECT_GT(frames, 1);
        EXPECT_EQ(readFile(scratch.file("out")), record.string() + ": " + std::to_string(frames) + " frames recorded\n");
        EXPECT_FALSE(recordingUnderWay(record)) << "nothing left beside it";
    }
}

// Killed, the game writes nothing more: the old file stays as it was, and
// every run of keys that had ended is in the file beside it.
TEST(Stopping, AKilledGameLeavesTheOldFileAndTheRunsItHadFinished)
{
    ScratchFolder scratch;
    const fs::path record = scratch / "played.txt";
    std::ofstream(record) << "an older recording\n";
    Program game({ built("VelquarranLand"), "--level", "0", "--record", record.string(), "--force" },
                 { "SDL_VIDEODRIVER=dummy" }, scratch.file("out"), scratch.file("err"));
    ASSERT_TRUE(waitFor([&] { return recordingUnderWay(record).has_value(); })) << readFile(scratch.file("err"));
    game.signal(SIGKILL);
    ASSERT_TRUE(game.end());
    EXPECT_EQ(readFile(record.string()), "an older recording\n");
    const std::optional<fs::path> left = recordingUnderWay(record);
    ASSERT_TRUE(left);
    EXPECT_GE(framesIn(readFile(left->string())), 1) << "the choice of the level, at least";
}

TEST(Stopping, ToolsThatPlayFramesStopOnASignalAndSaySo)
{
    ScratchFolder scratch;
    std::ofstream(scratch / "long.txt") << "10000000 R\n";
    struct Tool
    {
        std::vector<std::string> argv;
        const char* playing;  // in its output once it is under way
        const char* stopped;  // in its output once stopped
    };
    const Tool tools[] = {
        { { built("replay"), "0", scratch.file("long.txt"), "--every", "1" }, "     1 R", "replay: stopped after frame " },
        { { built("monkey"), "0", "--frames", "100000000" }, "playing 100000000 frames", "played " },
    };
    for (const Tool& tool : tools)
        for (const int signal : SIGNALS)
        {
            SCOPED_TRACE(tool.argv.front() + ", " + strsignal(signal));
            Program program(tool.argv, {}, scratch.file("out"), scratch.file("err"));
            ASSERT_TRUE(program.started());
            auto said = [&](const char* what) {
                return (readFile(scratch.file("out")) + readFile(scratch.file("err"))).find(what) != std::string::npos;
            };
            ASSERT_TRUE(waitFor([&] { return said(tool.playing); }));
            program.signal(signal);
            const std::optional<int> status = program.end();
            ASSERT_TRUE(status) << "still running";
            EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << readFile(scratch.file("err"));
            EXPECT_TRUE(said(tool.stopped)) << readFile(scratch.file("out")) << readFile(scratch.file("err"));
        }
}

namespace
{
    bool onPath(const std::string& program)
    {
        const char* path = std::getenv("PATH");
        std::istringstream folders(path ? path : "");
        for (std::string folder; std::getline(folders, folder, ':');)
            if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0)
                return true;
        return false;
    }
}

// Another program destroys the game's window while a level is recorded: X
// ends the game (with status 1, in Xlib's words), and the recording, the run
// of keys still going included, is written on the way out, over the old file.
TEST(Stopping, AGameWhoseWindowIsDestroyedStillWritesItsRecording)
{
    if (!onPath("Xvfb") || !onPath("xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    ScratchFolder scratch;
    Program xvfb({ "Xvfb", "-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp" }, {},
                 scratch.file("display"), scratch.file("xvfb_err"));
    ASSERT_TRUE(xvfb.started());
    ASSERT_TRUE(waitFor([&] { return readFile(scratch.file("display")).ends_with("\n"); }));
    std::string number = readFile(scratch.file("display"));
    number.pop_back();
    const std::string display = "DISPLAY=:" + number;

    const fs::path record = scratch / "played.txt";
    std::ofstream(record) << "an older recording\n";
    {
        Program game({ built("VelquarranLand"), "--window", "--level", "0", "--record", record.string(), "--force" },
                     { display, "SDL_VIDEODRIVER=x11" }, scratch.file("out"), scratch.file("err"));
        ASSERT_TRUE(waitFor([&] { return recordingUnderWay(record).has_value(); })) << readFile(scratch.file("err"));
        Program destroy({ "xdotool", "search", "--sync", "--name", "^Velquarran Land$", "windowclose" }, { display },
                        scratch.file("xdotool_out"), scratch.file("xdotool_err"));
        ASSERT_TRUE(destroy.end()) << readFile(scratch.file("xdotool_err"));
        const std::optional<int> status = game.end();
        ASSERT_TRUE(status) << "still running";
        EXPECT_TRUE(WIFEXITED(*status)) << "ended by X, not by a crash";
    }
    const int frames = framesIn(readFile(record.string()));
    EXPECT_GT(frames, 1);
    EXPECT_EQ(readFile(scratch.file("out")), record.string() + ": " + std::to_string(frames) + " frames recorded\n")
        << readFile(scratch.file("err"));
    EXPECT_FALSE(recordingUnderWay(record)) << "nothing left beside it";
    xvfb.signal(SIGTERM);
    xvfb.end();
}
