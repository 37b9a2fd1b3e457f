#pragma once

#include "replay/replay.hpp"
#include "world/level.hpp"

#include <SDL2/SDL_events.h>

#include <memory>
#include <optional>

class Game;
class LevelState;

// Runs the game in a browser: one frame at most from each of the browser's
// animation callbacks, when the game's own rule says one is due, so the page's
// thread is never held. The game draws at 1x on the page's canvas, which the
// page magnifies.
//
// The page's own keys (full screen) and Escape, which would end the game,
// never reach it. Two ways of running it are for tests: frames on request
// only, and a level's proving replay played in place of the player.
class BrowserLoop
{
public:
    struct Options
    {
        // Play the replay that proves this level, from the level select screen
        // as the replay tool does, and stop after its last frame.
        std::optional<Level::LevelName> replay;
        // Run a frame only when the page has asked for one (runFrames).
        bool on_request = false;
    };

    explicit BrowserLoop(const Options& options);
    ~BrowserLoop();
    BrowserLoop(const BrowserLoop&) = delete;
    BrowserLoop& operator=(const BrowserLoop&) = delete;

    // False, with the page told why, when the game cannot start.
    bool start();
    // With `on_request`: `frames` more frames may run, each when it is due.
    void runFrames(int frames) { requested_ += frames; }

private:
    Options options_;
    std::unique_ptr<Game> game_;
    std::optional<Replay> replay_;
    LevelState* level_ = nullptr;
    int frames_ = 0;
    int requested_ = 0;

    static void animationFrame(void* self);
    void step();
    void runFrame();
    void afterReplayFrame();
    void stop();
    // SDL's event filter: false drops the event before the game sees it.
    bool reachesGame(const SDL_Event& event) const;
};
