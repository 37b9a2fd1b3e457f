#pragma once

#include "controllers/controllers.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "render/graphics.hpp"
#include "world/level.hpp"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class FrameWatcher;
class MarqueeRandom;

// Owns the input tables, the graphics device and the stack of screens, and runs
// the frame loop.
class Game
{
public:
    // WINDOW opens the window, full screen or not as `window_mode` says;
    // OFFSCREEN draws into a 320 by 176 software target so tests and tools can
    // run frames without a display. A window with no display to show it on is
    // refused: one line on standard error, and the game does not run.
    // `picture_folder` is for tests and tools only, `renderer` the SDL renderer
    // the player named (see Graphics).
    explicit Game(Graphics::Output output = Graphics::Output::WINDOW, std::string picture_folder = {},
                  Graphics::WindowMode window_mode = Graphics::WindowMode::FULL_SCREEN,
                  const std::string& renderer = {});
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    bool running() const { return running_; }
    void quit() { running_ = false; }

    // The frame loop: runs while running() is true.
    void execute();
    // Whether the next frame is due: 16 ms have passed since the last one ended.
    // The loop asks it, and so does any other driver of frames (the browser's
    // animation callback).
    bool frameDue() const;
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

    // Drains SDL's event queue into the input, the controllers and the window.
    void pollEvents();
    // False while the window is minimised or hidden: frames still run at the
    // same rate, but nothing is drawn or presented; what drawing steps (the
    // picture layers' animation) is stepped all the same.
    bool drawing() const { return drawing_; }

    // Leaves the title screen for the level select screen's entry for `level`
    // and chooses it, as if the player had pressed confirm there: the first
    // frame sees the confirm key pressed, the next one sees it let go.
    void startInLevel(Level::LevelName level);
    // Every frame's keys go to `recorder` from now on; it must outlive the game.
    void record(FrameWatcher* recorder) { recorder_ = recorder; }

    void pushState(std::unique_ptr<GameState> state);
    void popState();
    void changeState(std::unique_ptr<GameState> state);

    static constexpr std::uint32_t fpsMilliseconds() { return 16; }

    // True when `driver`, the video driver SDL chose, shows nothing (SDL falls
    // back to its offscreen or dummy driver when it finds no display) and is
    // not named in `asked`, the comma-separated list SDL_VIDEODRIVER holds.
    static bool unseenDriver(std::string_view driver, std::string_view asked);

    Input& input() { return input_; }
    Graphics& graphics() { return *graphics_; }
    // The news line's generator, started afresh with every Game.
    MarqueeRandom& marqueeRandom() { return *marquee_random_; }
    GameState* top() const { return states_.empty() ? nullptr : states_.back().get(); }
    std::size_t stateCount() const { return states_.size(); }
    const Controllers& controllers() const { return controllers_; }

private:
    Input input_;
    std::uint32_t ticks_ = 0;
    // The end of the last frame on a finer clock, for the wait to sleep to.
    std::chrono::steady_clock::time_point frame_end_ {};
    bool running_ = true;
    bool drawing_ = true;
    std::vector<std::unique_ptr<GameState>> states_;
    // Screens removed from the stack during an update; freed once that update
    // has returned, never while their own code may still be running.
    std::vector<std::unique_ptr<GameState>> removed_states_;
    std::unique_ptr<Graphics> graphics_;
    std::unique_ptr<MarqueeRandom> marquee_random_;
    FrameWatcher* recorder_ = nullptr;
    bool release_confirm_ = false;
    // The window lost its focus: the frame after the releases, a pause.
    bool pause_after_focus_loss_ = false;
    Controllers controllers_;

    bool initSDL();
    bool displayFound();
    void initControllers();
    void firstState();
    void handleKeyDown(const SDL_KeyboardEvent& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    void focusLost();
    void freeRemovedStates();
};
