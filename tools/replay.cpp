// Replay runner: plays a replay file through the real screens, headless, from
// the level select screen with the cursor on the chosen level, and prints the
// heroine's trace and the outcome (build/replay --help says how).
#include "cli/level_argument.hpp"
#include "core/game.hpp"
#include "harness/replay_index.hpp"
#include "harness/replay_player.hpp"
#include "harness/route_survey.hpp"
#include "harness/stop_signal.hpp"
#include "harness/tool_command_line.hpp"
#include "replay/replay.hpp"
#include "world/level.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <map>
#include <optional>
#include <string>

namespace
{
    // Turns the command line into one replay on one level, then either surveys its route or plays
    // it frame by frame. The option handlers fill every, shots and windows in main, which the
    // later steps read. The replay comes from read, by way of the path given or the one the index
    // names, and is lengthened when a shot lies past its end before anything plays it. Bad input
    // ends the run before the video driver is set.
    std::optional<Replay> read(const std::string& path, std::string& error)
    {
        std::ifstream file(path);
        std::optional<Replay> replay = Replay::parse(file, &error);
        // Looked at after parsing, since reaching the end of the file also clears good(). Neither
        // good nor at the end means the stream itself failed, as when the file did not open, and
        // that message replaces the parser's. Otherwise a null replay goes back with the parser's
        // own error.
        if (!file.good() && !file.eof())
        {
            error = "cannot read";
            return std::nullopt;
        }
        return replay;
    }
}

int main(int argc, char** argv)
{
    StopSignal::note();
    // The option's lower bound of 1 matters: this is the divisor in the test for trace lines.
    int every = 30;
    // Keyed by frame: naming a frame twice keeps the last path, and the highest frame is at
    // rbegin().
    std::map<int, std::string> shots;
    bool windows = false;
    ToolCommandLine command(
        "LEVEL [REPLAY.txt] [--every N] [--shot FRAME OUT.png]...\nLEVEL [REPLAY.txt] --windows",
        "Plays a replay (held keys, frame by frame) through the real screens, headless, from the level select "
        "screen with the cursor on LEVEL (" +
            LevelArgument::hint() +
            "), and prints the heroine's trace and the outcome. Without REPLAY.txt it plays the replay that proves "
            "LEVEL, as the replay index names it.",
        {
            { .name = "--every", .value = "N", .help = "print the trace of every Nth frame (30), and of the last",
              .apply = OptionTable::number(every, 1) },
            { .name = "--shot", .value = "FRAME OUT.png",
              .help = "save the picture FRAME shows (the state the frame before left) to OUT.png; a frame past the "
                      "replay's end stands idle, no key held, on its last screen",
              .apply =
                  [&shots](const std::vector<std::string_view>& values) {
                      // The bound keeps a replay lengthened for this frame within MAX_FRAMES. The
                      // text returned is the error, empty when the option was accepted.
                      const std::optional<int> frame =
                          OptionTable::readNumber(values[0], 0, Replay::MAX_FRAMES - 1);
                      if (!frame)
                          return "FRAME " + OptionTable::numberError(values[0], 0, Replay::MAX_FRAMES - 1);
                      shots[*frame] = values[1];
                      return std::string();
                  } },
            { .name = "--windows", .value = nullptr,
              .help = "print instead every take-off of the route, where it lands, whether that was in view, the "
                      "jumps' take-off windows and the goal's time in view",
              .apply = OptionTable::flag(windows) },
        });
    if (const std::optional<int> status = command.read(argc, argv, 1, 2))
        return *status;
    // Checked here: an unknown number would play Blueberry Burroughs under
    // another level's number and report that level's (empty) record.
    const std::optional<Level::LevelName> level = command.level(0);
    if (!level)
        return ToolCommandLine::WRONG;

    // A path on the command line wins; the index is asked only without one.
    std::string path;
    if (command.wordCount() > 1)
        path = command.words()[1];
    else if (const ProvingReplay* proving = ReplayIndex::of(*level))
        path = ReplayIndex::path(*proving);
    else
        return command.wrong("no replay proves " + Level::NameOLevel(*level) + ": give REPLAY.txt");
    std::string error;
    std::optional<Replay> replay = read(path, error);
    if (!replay)
    {
        std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
        return 1;
    }
    // Frames count from 0, so showing frame f takes f + 1 frames. With 100 frames and a shot at
    // 120, 21 idle ones are added, making 120 the last; a shot at 99 adds none.
    if (!shots.empty() && shots.rbegin()->first >= replay->frames())
        replay->addRun(shots.rbegin()->first + 1 - replay->frames(), 0u);

    // Must come before the survey or the player, as SDL reads this variable when its video starts.
    // The 1 replaces a value already set.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (windows)
    {
        const RouteSurvey::Route route = RouteSurvey::survey(*replay, *level);
        // A stop is looked at before the route's result, so that it is not taken for a route that
        // failed to play.
        if (StopSignal::asked())
            StopSignal::endAsAsked();
        if (!route.played)
            return 1;
        std::printf("%s", RouteSurvey::table(route).c_str());
        return 0;
    }
    ReplayPlayer player(*replay, *level);
    if (!player.ready())
        return 1;
    // A picture that cannot be written sets this to 1, but the replay still plays on to its
    // outcome.
    int status = 0;
    while (!player.done())
    {
        player.step();
        // The step has already moved the count on, so one less is the index of the frame just
        // played.
        const int frame = player.frame() - 1;
        // With 30 this prints frames 0, 30, 60 and so on. done() is asked again after the step to
        // catch the last frame, which prints once even if it is also a multiple.
        if (frame % every == 0 || player.done())
            std::printf("%s\n", player.traceLine().c_str());
        if (auto shot = shots.find(frame); shot != shots.end())
        {
            // The picture this frame drew (the state the previous frame left).
            if (!player.game().graphics().saveScreenshot(shot->second))
            {
                std::fprintf(stderr, "could not write %s\n", shot->second.c_str());
                status = 1;
            }
        }
    }
    if (StopSignal::asked())
    {
        // Sends out the buffered trace lines before the message on stderr and before the process
        // ends.
        std::fflush(stdout);
        std::fprintf(stderr, "replay: stopped after frame %d of %d\n", player.frame() - 1, replay->frames());
        StopSignal::endAsAsked();
    }
    std::printf("%s\n", player.outcome().c_str());
    return status;
}
