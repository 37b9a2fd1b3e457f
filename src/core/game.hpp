#pragma once

#include "core/game_state.hpp"
#include "core/input.hpp"
#include "render/graphics.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Owns the input tables, the graphics device and the stack of screens, and runs
// the frame loop.
class Game
{
public:
    static constexpr const char* TITLE = "Velquarran Land";

    // WINDOW opens the full-screen window; OFFSCREEN draws into a 320 by 176
    // software target so tests and tools can run frames without a display.
    // `picture_folder` is for tests and tools only (see Graphics).
    explicit Game(Graphics::Output output = Graphics::Output::WINDOW, std::string picture_folder = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool running() const { return running_; }
    void quit() { running_ = false; }

    // The frame loop: runs while running() is true.
    void execute();
    // One frame of work: the Escape test, drawing, the top screen's update,
    // the frame count and forgetting the frame's presses. No waiting, no polling.
    void runFrame();
    // The drawing of a frame: every screen, bottom first, between the canvas
    // and the bars, then presenting. `graphics` is the game's own device, or
    // another that a test or a benchmark draws the same frame on.
    void render(Graphics& graphics);
    // The rest of a frame, without drawing: the top screen's update, freeing
    // the screens it removed, noting the time, counting the frame and
    // forgetting its presses.
    void update();

    // Sleeps while a frame is not yet due, between two looks at the events:
    // straight to 15 ms after `frame_end`, then in short steps through the
    // last millisecond, where SDL's millisecond count reaches the deadline.
    static void waitForNextFrame(std::chrono::steady_clock::time_point frame_end);

    void pushState(std::unique_ptr<GameState> state);
    void popState();
    void changeState(std::unique_ptr<GameState> state);

    static constexpr std::uint32_t fpsMilliseconds() { return 16; }
    static bool nextFrame(int interval, int duration);
    static int frames() { return frames_; }

    Input& input() { return input_; }
    Graphics& graphics() { return *graphics_; }
    GameState* top() const { return states_.empty() ? nullptr : states_.back().get(); }
    std::size_t stateCount() const { return states_.size(); }

private:
    Input input_;
    std::uint32_t ticks_ = 0;
    // The end of the last frame on a finer clock, for the wait to sleep to.
    std::chrono::steady_clock::time_point frame_end_ {};
    static int frames_;
    bool running_ = true;
    std::vector<std::unique_ptr<GameState>> states_;
    // Screens removed from the stack during an update; freed once that update
    // has returned, never while their own code may still be running.
    std::vector<std::unique_ptr<GameState>> removed_states_;
    std::unique_ptr<Graphics> graphics_;

    bool initSDL();
    void firstState();
    void pollEvents();
    void freeRemovedStates();
};
