// Screenshots: plays named scenes headless, through the real screens and the
// same drawing code as the window, and writes what the game area shows as
// 320 by 176 PNG files.
//
// Usage: screenshot OUTDIR [SCENE...]   (no scene names: every scene)
//        screenshot --list
// (screenshot --help says more)
//
// Each scene starts from a fresh game on the title screen and drives it with
// key presses and frames. To add a scene, add a row to SCENES.
#include "core/game.hpp"
#include "harness/stop_signal.hpp"
#include "harness/tool_command_line.hpp"
#include "progress/clock.hpp"
#include "progress/event_system.hpp"
#include "progress/inventory.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace
{
    void runFrames(Game& game, int frames)
    {
        for (int i = 0; i < frames && game.running() && !StopSignal::asked(); ++i)
            game.runFrame();
    }

    // A key pressed for one frame and let go before the next, as a quick tap.
    [[maybe_unused]] void tap(Game& game, SDL_Keycode key)
    {
        game.input().keyPress(key);
        game.input().keyHold(key);
        game.runFrame();
        game.input().keyRelease(key);
    }

    // --- the screens of a game: level select, level play and what opens over it

    // From the title screen to the level select screen of a new game.
    void levelSelect(Game& game)
    {
        runFrames(game, 2);
        tap(game, SDLK_z);
        runFrames(game, 2);
    }

    // A game some way in: a few levels won with their best scores, the cursor
    // on the level just won, and the banked total still counting up.
    void levelSelectRecords(Game& game)
    {
        auto inventory = std::make_shared<Inventory>(std::make_unique<Clock>(0, Direction::Vertical::UP, 599));
        const struct { Level::LevelName level; int funds; int seconds; } wins[] = {
            { Level::LV_CITY_1, 10250, 174 }, { Level::LV_SEWER_1, 1300, 48 }, { Level::LV_WOODS_1, 2750, 95 },
        };
        EventSystem won;
        won.won_ = true;
        for (const auto& win : wins)
        {
            inventory->init(std::make_unique<Clock>(win.seconds, Direction::Vertical::UP, 599), game.marqueeRandom());
            inventory->setFunds(win.funds);
            game.changeState(std::make_unique<LevelSelectState>(&won, inventory, win.level));
            runFrames(game, 200);
        }
        runFrames(game, 30);
    }

    // The first level, under its goal message.
    void goalMessage(Game& game)
    {
        levelSelect(game);
        tap(game, SDLK_z);
        runFrames(game, 2);
    }

    LevelState* playing(Game& game) { return dynamic_cast<LevelState*>(game.top()); }

    void levelPlay(Game& game)
    {
        goalMessage(game);
        tap(game, SDLK_z);
        runFrames(game, 90);
    }

    // A flag raised as a block or a rule would raise it during play.
    void raise(Game& game, bool EventSystem::*flag)
    {
        levelPlay(game);
        if (LevelState* level = playing(game))
            level->events().*flag = true;
        runFrames(game, 2);
    }

    void pause(Game& game)
    {
        levelPlay(game);
        tap(game, SDLK_c);
        runFrames(game, 2);
    }

    struct Scene
    {
        const char* name;
        const char* what;
        void (*play)(Game& game);
    };

    const Scene SCENES[] = {
        // Two frames: what is drawn shows the previous frame's update, and the
        // blinking prompt starts black at its first update.
        { "title", "the title screen as it first appears", [](Game& game) { runFrames(game, 2); } },
        { "level_select", "the level select screen of a new game", levelSelect },
        { "level_select_records", "level select with three levels won", levelSelectRecords },
        { "goal_message", "the first level's goal before play", goalMessage },
        { "level_play", "a second and a half into the first level", levelPlay },
        { "level_message", "the first level's message box over play",
          [](Game& game) { raise(game, &EventSystem::message_); } },
        { "pause", "the pause menu over play", pause },
        { "pause_quit", "the pause menu with its second option lit",
          [](Game& game) { pause(game); tap(game, SDLK_DOWN); runFrames(game, 1); } },
        { "success", "the screen of a won level", [](Game& game) { raise(game, &EventSystem::won_); } },
        { "failure", "the screen of a failed level", [](Game& game) { raise(game, &EventSystem::failed_); } },
    };
}

int main(int argc, char** argv)
{
    StopSignal::note();
    bool list = false;
    ToolCommandLine command("OUTDIR [SCENE...]\n--list",
                            "Plays named scenes through the real screens and writes what the game shows into "
                            "OUTDIR as 320 by 176 PNG files, SCENE.png; without SCENE, every scene.",
                            { { .name = "--list", .value = nullptr, .help = "name the scenes and exit",
                                .apply = OptionTable::flag(list) } });
    if (const std::optional<int> status = command.read(argc, argv, 0, std::numeric_limits<std::size_t>::max()))
        return *status;
    if (list)
    {
        for (const Scene& scene : SCENES)
            std::printf("%-20s %s\n", scene.name, scene.what);
        return 0;
    }
    if (command.wordCount() == 0)
        return command.wrong("OUTDIR is missing", true);
    const std::vector<std::string_view> wanted_scenes(command.words().begin() + 1, command.words().end());
    for (const std::string_view name : wanted_scenes)
        if (std::none_of(std::begin(SCENES), std::end(SCENES), [&](const Scene& scene) { return scene.name == name; }))
            return command.wrong("no scene named " + std::string(name) + " (see --list)");

    // No display needed. The environment, not a hint, because every game ends
    // with SDL_Quit, which clears hints.
    setenv("SDL_VIDEODRIVER", "dummy", 1);

    const std::filesystem::path out = command.words().front();
    std::error_code error;
    std::filesystem::create_directories(out, error);
    if (error)
    {
        std::fprintf(stderr, "cannot create %s: %s\n", out.c_str(), error.message().c_str());
        return 1;
    }

    int failures = 0;
    int shots = 0;
    for (const Scene& scene : SCENES)
    {
        if (!wanted_scenes.empty() &&
            std::find(wanted_scenes.begin(), wanted_scenes.end(), scene.name) == wanted_scenes.end())
            continue;
        Game game(Graphics::Output::OFFSCREEN);
        if (!game.running())
        {
            std::fprintf(stderr, "%s: the game did not start\n", scene.name);
            ++failures;
            continue;
        }
        scene.play(game);
        if (StopSignal::asked())
        {
            std::fflush(stdout);
            std::fprintf(stderr, "screenshot: stopped in scene %s\n", scene.name);
            StopSignal::endAsAsked();
        }
        const std::string path = (out / (std::string(scene.name) + ".png")).string();
        if (game.graphics().saveScreenshot(path))
        {
            std::printf("%s\n", path.c_str());
            ++shots;
        }
        else
        {
            std::fprintf(stderr, "%s: cannot write %s: %s\n", scene.name, path.c_str(), SDL_GetError());
            ++failures;
        }
    }
    return failures == 0 && shots > 0 ? 0 : 1;
}
