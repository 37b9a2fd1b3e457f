#include "cli/command_line.hpp"
#include "core/game.hpp"
#include "core/game_title.hpp"
#include "replay/replay_recorder.hpp"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace
{
    const char* program = "VelquarranLand";
    // The recording of this run while it is open. A library may end the
    // program with exit() from under the game (Xlib does when another program
    // destroys the window): the recording is finished on the way out all the
    // same.
    ReplayRecorder* open_recording = nullptr;

    // Finishes the recording and says how it went: the exit status.
    int endRecording(ReplayRecorder& recorder)
    {
        open_recording = nullptr;
        if (!recorder.finish())
        {
            std::fprintf(stderr, "%s: %s\n", program, recorder.error().c_str());
            return 1;
        }
        std::printf("%s: %d frames recorded\n", recorder.path().c_str(), recorder.frames());
        return 0;
    }

    void endRecordingOnExit()
    {
        if (open_recording)
            endRecording(*open_recording);
        std::fflush(stdout);
    }
}

int main(int argc, char** argv)
{
    if (argc > 0)
        program = argv[0];
    const CommandLine command = CommandLine::parse(argc, argv);
    if (!command.error.empty())
    {
        std::fprintf(stderr, "%s: %s\n", program, command.error.c_str());
        if (command.show_usage)
            std::fprintf(stderr, "%s", CommandLine::usage(program).c_str());
        return 2;
    }
    if (command.help)
    {
        std::printf("%s", CommandLine::usage(program).c_str());
        return 0;
    }
    if (command.version)
    {
        std::printf("%s %s\n", GAME_TITLE, CommandLine::versionText());
        return 0;
    }

    // Opened before the window, so a file that cannot be written is told
    // before anything is played into it. Declared before the game, which
    // holds on to it.
    std::unique_ptr<ReplayRecorder> recorder;
    if (!command.record.empty())
    {
        std::string error;
        recorder = ReplayRecorder::open(command.record, *command.level, command.force, error);
        if (!recorder)
        {
            std::fprintf(stderr, "%s: %s\n", program, error.c_str());
            return 2;
        }
        open_recording = recorder.get();
        std::atexit(endRecordingOnExit);
    }

    Game game(Graphics::Output::WINDOW, {},
              command.window ? Graphics::WindowMode::WINDOWED : Graphics::WindowMode::FULL_SCREEN, command.renderer);
    if (!game.running())
    {
        if (recorder)
            recorder->discard();
        open_recording = nullptr;
        return 1;
    }
    if (command.level)
        game.startInLevel(*command.level);
    game.record(recorder.get());
    while (game.running())
        game.execute();

    return recorder ? endRecording(*recorder) : 0;
}
