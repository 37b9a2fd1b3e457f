// Replay runner: plays a replay file through the real screens, headless, from
// the level select screen with the cursor on the chosen level, and prints the
// heroine's trace and the outcome.
//
// Usage: replay LEVEL REPLAY.txt [--every N] [--shot FRAME OUT.png]...
//        replay LEVEL REPLAY.txt --windows
//   LEVEL is a level number (0 to 9) or its name (LV_WOODS_1). --windows
//   prints instead every take-off of the route, where it lands, whether that
//   was in view, the jumps' take-off windows and the goal's time in view.
#include "cli/command_line.hpp"
#include "core/game.hpp"
#include "harness/replay_player.hpp"
#include "harness/route_survey.hpp"
#include "replay/replay.hpp"
#include "world/level.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <optional>

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s LEVEL REPLAY.txt [--every N] [--shot FRAME OUT.png]... | --windows\n",
                     argv[0]);
        return 2;
    }
    // Checked here: an unknown number would play Blueberry Burroughs under
    // another level's number and report that level's (empty) record.
    const std::optional<Level::LevelName> level = CommandLine::parseLevel(argv[1]);
    if (!level)
    {
        std::fprintf(stderr, "LEVEL must be %s, not %s\n", CommandLine::levelChoices().c_str(), argv[1]);
        return 2;
    }
    std::ifstream file(argv[2]);
    std::string error;
    const std::optional<Replay> replay = Replay::parse(file, &error);
    if (!file.good() && !file.eof())
    {
        std::fprintf(stderr, "%s: cannot read\n", argv[2]);
        return 1;
    }
    if (!replay)
    {
        std::fprintf(stderr, "%s: %s\n", argv[2], error.c_str());
        return 1;
    }
    int every = 30;
    std::map<int, std::string> shots;
    bool windows = false;
    for (int i = 3; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--windows")
            windows = true;
        else if (option == "--every" && i + 1 < argc)
            every = std::max(1, std::atoi(argv[++i]));
        else if (option == "--shot" && i + 2 < argc)
        {
            const int frame = std::atoi(argv[i + 1]);
            shots[frame] = argv[i + 2];
            i += 2;
        }
        else
        {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (windows)
    {
        const RouteSurvey::Route route = RouteSurvey::survey(*replay, *level);
        if (!route.played)
            return 1;
        std::printf("%s", RouteSurvey::table(route).c_str());
        return 0;
    }
    ReplayPlayer player(*replay, *level);
    if (!player.ready())
        return 1;
    while (!player.done())
    {
        player.step();
        const int frame = player.frame() - 1;
        if (frame % every == 0 || player.done())
            std::printf("%s\n", player.traceLine().c_str());
        if (auto shot = shots.find(frame); shot != shots.end())
        {
            // The picture this frame drew (the state the previous frame left).
            if (!player.game().graphics().saveScreenshot(shot->second))
                std::fprintf(stderr, "could not write %s\n", shot->second.c_str());
        }
    }
    std::printf("%s\n", player.outcome().c_str());
    return 0;
}
