#pragma once

#include "replay/replay.hpp"
#include "world/level.hpp"

#include <memory>
#include <string>

class Game;
class GameState;
class LevelState;

// Plays a replay through the real screens, headless, from the level select
// screen with the cursor on a level. The replay tool and the replay tests
// share it, so both see exactly the same game and the same trace.
class ReplayPlayer
{
public:
    // Starts a game on the offscreen target (the caller sets SDL's dummy video
    // driver first when there is no display).
    ReplayPlayer(Replay replay, Level::LevelName level);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // False when SDL could not be started.
    bool ready() const;
    // True once every frame of the replay has run, the game has quit, or the
    // tool was asked to stop (StopSignal).
    bool done() const;
    // Feeds the next frame's keys and runs that frame.
    void step();
    // Without drawing, frames run the game alone, many times faster; nothing
    // the game does depends on what it draws.
    void setDrawing(bool drawing) { drawing_ = drawing; }
    // Steps until done.
    void playToEnd();

    // The number of frames run so far; the frame just run is frame() - 1.
    int frame() const { return frame_; }
    const Replay& replay() const { return replay_; }
    Game& game() { return *game_; }
    GameState* top() const;
    // The level screen while one is on the stack (also under a box or the
    // pause menu), else null.
    LevelState* level() const { return level_; }

    // One line about the frame just run: its number, the keys held, the top
    // screen and, during play, the heroine and the enemies.
    std::string traceLine() const;
    // How the replay left the game: the top screen, a message's words, and on
    // the level select screen the record of the level.
    std::string outcome() const;

    // The same trace line for a game driven some other way (a recording made
    // from live play): `frame` and its `keys`, the top screen, the level screen.
    static std::string traceLine(int frame, unsigned keys, const GameState* top, LevelState* level);
    // The level screen once a frame has left `top` on top, given the level
    // screen before that frame: a box or a message over it keeps it.
    static LevelState* levelAfterFrame(GameState* top, LevelState* before);
    static std::string outcome(GameState* top, Level::LevelName level);

private:
    Replay replay_;
    Level::LevelName level_number_;
    std::unique_ptr<Game> game_;
    LevelState* level_ = nullptr;
    int frame_ = 0;
    bool drawing_ = true;
};
