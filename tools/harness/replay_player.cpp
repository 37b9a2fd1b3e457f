/*
 * Runs a game frame by frame on a replay's keys and describes the result as text. The constructor
 * opens the level select screen, and step() then feeds the keys, runs the frame, counts it and
 * works out which level screen is still there. The trace reads what the last step left behind,
 * while the outcome looks at the top screen.
 */
#include "harness/replay_player.hpp"

#include "core/game.hpp"
#include "harness/screen_name.hpp"
#include "harness/stop_signal.hpp"
#include "progress/inventory.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"
#include "sprites/player_sprite.hpp"

#include <cstdio>
#include <utility>

namespace
{
    // A piece longer than 159 characters is cut short, so long lines are built from several calls.
    // The arguments go to a C format: pass numbers and char pointers, not std::string.
    template <typename... Args> void append(std::string& text, const char* format, Args... args)
    {
        char buffer[160];
        std::snprintf(buffer, sizeof buffer, format, args...);
        text += buffer;
    }
}

ReplayPlayer::ReplayPlayer(Replay replay, Level::LevelName level)
    : replay_(std::move(replay)), level_number_(level), game_(std::make_unique<Game>(Graphics::Output::OFFSCREEN))
{
    if (game_->running())
        game_->changeState(std::make_unique<LevelSelectState>(nullptr, nullptr, level));
}

ReplayPlayer::~ReplayPlayer() = default;

// The frame count keeps this true after a replay that ends by quitting the game.
bool ReplayPlayer::ready() const { return game_->running() || frame_ > 0; }

bool ReplayPlayer::done() const
{
    return frame_ >= replay_.frames() || !game_->running() || StopSignal::asked();
}

GameState* ReplayPlayer::top() const { return game_->top(); }

void ReplayPlayer::step()
{
    if (done())
        return;
    // Keys go in before the frame runs, under its number counted from 0; frame_ moves on only
    // afterwards.
    replay_.feed(game_->input(), frame_);
    if (drawing_)
        game_->runFrame();
    else
        game_->update();
    ++frame_;
    level_ = levelAfterFrame(game_->top(), level_);
}

// The result is a borrowed pointer. Null replaces it once neither a level nor a screen covering
// one is on top, so that traceLine() does not read a level screen that is gone.
LevelState* ReplayPlayer::levelAfterFrame(GameState* top, LevelState* before)
{
    if (auto* playing = dynamic_cast<LevelState*>(top))
        return playing;
    if (coversLevel(screenOf(top)))
        return before;
    return nullptr; // the level screen went with the stack
}

void ReplayPlayer::playToEnd()
{
    while (!done())
        step();
}

std::string ReplayPlayer::traceLine() const
{
    // Needs at least one step: after three, frame_ is 3 and the line describes frame 2.
    return traceLine(frame_ - 1, replay_.keysAt(frame_ - 1), top(), level_);
}

// The heroine's position is in subpixels, the enemies' in pixels. The number after "e" is x, not
// an index: a dead enemy at x 40, y 96 prints as "e40:96d".
std::string ReplayPlayer::traceLine(int frame, unsigned keys, const GameState* top, LevelState* level)
{
    std::string line;
    append(line, "%6d %-5s %-7s", frame, Replay::keysToString(keys).c_str(), screenName(top));
    if (level)
    {
        PlayerSprite& hero = level->sprites().hero();
        append(line, " map %d x %7d y %7d vx %5d vy %5d hp %d funds %5d%s%s%s", level->level().currentMapIndex(),
               hero.xSubPixels(), hero.ySubPixels(), hero.vx_, hero.vy_, hero.hp(), level->inventory().funds(),
               hero.onGround() ? " ground" : "", level->events().won_ ? " WON" : "",
               level->events().failed_ ? " FAILED" : "");
        // The enemies on this map: where each is, and whether it still lives.
        for (const auto& enemy : level->sprites().sprites())
            append(line, " e%d:%d%s", enemy->xPixels(), enemy->yPixels(), enemy->isDead() ? "d" : "");
    }
    return line;
}

std::string ReplayPlayer::outcome() const { return outcome(top(), level_number_); }

std::string ReplayPlayer::outcome(GameState* state, Level::LevelName level)
{
    std::string text = "outcome: ";
    text += screenName(state);
    if (auto* message = dynamic_cast<MessageState*>(state))
        text += " \"" + message->message().words() + "\"";
    if (auto* select = dynamic_cast<LevelSelectState*>(state))
    {
        const Inventory& inventory = *select->inventory();
        append(text, " victory %s gems %s time %s total %d", inventory.victory(level) ? "yes" : "no",
               inventory.gemScore(level).c_str(), inventory.timeScore(level).c_str(),
               inventory.totalFunds());
    }
    return text;
}
