// Replay runner: plays a replay file through the real screens, headless, from
// the level select screen with the cursor on the chosen level, and prints the
// heroine's trace and the outcome.
//
// Usage: replay LEVEL REPLAY.txt [--every N] [--shot FRAME OUT.png]...
//   LEVEL is a level number (0 to 9).
#include "core/game.hpp"
#include "core/replay.hpp"
#include "progress/inventory.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"
#include "sprites/player_sprite.hpp"

#include <SDL2/SDL.h>

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

namespace
{
    const char* screenName(GameState* state)
    {
        if (dynamic_cast<LevelState*>(state))
            return "level";
        if (state && state->id() == GameState::StateID::PAUSE_STATE)
            return "box";
        if (dynamic_cast<LevelSelectState*>(state))
            return "select";
        if (dynamic_cast<MessageState*>(state))
            return "message";
        return state ? "other" : "none";
    }

    void trace(int frame, unsigned keys, GameState* top, LevelState* level)
    {
        std::printf("%6d %-5s %-7s", frame, Replay::keysToString(keys).c_str(), screenName(top));
        if (level)
        {
            PlayerSprite& hero = level->sprites().hero();
            std::printf(" map %d x %7d y %7d vx %5d vy %5d hp %d funds %5d%s%s%s", level->level().currentMapIndex(),
                        hero.xSubPixels(), hero.ySubPixels(), hero.vx_, hero.vy_, hero.hp(), level->inventory().funds(),
                        hero.onGround() ? " ground" : "", level->events().won_ ? " WON" : "",
                        level->events().failed_ ? " FAILED" : "");
            // The enemies on this map: where each is, and whether it still lives.
            for (const auto& enemy : level->sprites().sprites())
                std::printf(" e%d:%d%s", enemy->xPixels(), enemy->yPixels(), enemy->isDead() ? "d" : "");
        }
        std::printf("\n");
    }
}

int main(int argc, char** argv)
{
    if (argc < 3)
    {
        std::fprintf(stderr, "usage: %s LEVEL REPLAY.txt [--every N] [--shot FRAME OUT.png]...\n", argv[0]);
        return 2;
    }
    // Checked here: an unknown number would play Blueberry Burroughs under
    // another level's number and report that level's (empty) record.
    int level_number = -1;
    const std::string_view level_text = argv[1];
    const auto parsed = std::from_chars(level_text.data(), level_text.data() + level_text.size(), level_number);
    if (parsed.ec != std::errc() || parsed.ptr != level_text.data() + level_text.size() || level_number < 0 ||
        level_number >= Level::LV_LIMIT)
    {
        std::fprintf(stderr, "LEVEL must be a level number from 0 to %d, not %s\n", Level::LV_LIMIT - 1, argv[1]);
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
    for (int i = 3; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--every" && i + 1 < argc)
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
    Game game(Graphics::Output::OFFSCREEN);
    if (!game.running())
        return 1;
    game.changeState(std::make_unique<LevelSelectState>(nullptr, nullptr, static_cast<Level::LevelName>(level_number)));

    LevelState* level = nullptr;
    for (int frame = 0; frame < replay->frames() && game.running(); ++frame)
    {
        replay->feed(game.input(), frame);
        game.runFrame();
        GameState* top = game.top();
        if (auto* playing = dynamic_cast<LevelState*>(top))
            level = playing;
        else if (!dynamic_cast<MessageState*>(top) && top && top->id() != GameState::StateID::PAUSE_STATE)
            level = nullptr; // the level screen is gone with the stack
        if (frame % every == 0 || frame + 1 == replay->frames())
            trace(frame, replay->keysAt(frame), top, level);
        if (auto shot = shots.find(frame); shot != shots.end())
        {
            // The picture this frame drew (the state the previous frame left).
            if (!game.graphics().saveScreenshot(shot->second))
                std::fprintf(stderr, "could not write %s\n", shot->second.c_str());
        }
    }

    GameState* top = game.top();
    std::printf("outcome: %s", screenName(top));
    if (auto* message = dynamic_cast<MessageState*>(top))
        std::printf(" \"%s\"", message->message().words().c_str());
    if (auto* select = dynamic_cast<LevelSelectState*>(top))
    {
        const Inventory& inventory = *select->inventory();
        std::printf(" victory %s gems %s time %s total %d", inventory.victory(level_number) ? "yes" : "no",
                    inventory.gemScore(level_number).c_str(), inventory.timeScore(level_number).c_str(),
                    inventory.totalFunds());
    }
    std::printf("\n");
    return 0;
}
