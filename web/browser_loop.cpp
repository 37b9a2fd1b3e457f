#include "browser_loop.hpp"

#include "core/game.hpp"
#include "core/unit.hpp"
#include "harness/replay_index.hpp"
#include "harness/replay_player.hpp"
#include "page.hpp"
#include "screens/level_select_state.hpp"

#include <SDL2/SDL.h>
#include <emscripten/emscripten.h>

namespace
{
    // The page's canvas is the game area itself; the page magnifies it to fit.
    void fitCanvas(Graphics& graphics)
    {
        SDL_Window* window = graphics.window();
        SDL_SetWindowResizable(window, SDL_FALSE);
        SDL_SetWindowSize(window, Unit::WINDOW_WIDTH_PIXELS, Unit::WINDOW_HEIGHT_PIXELS);
        graphics.fitToWindow();
    }

    bool pagesOwnKey(const SDL_Keysym& key)
    {
        const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
        return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT));
    }
}

BrowserLoop::BrowserLoop(const Options& options) : options_(options) {}

BrowserLoop::~BrowserLoop() = default;

bool BrowserLoop::start()
{
    if (options_.replay)
    {
        const ProvingReplay* proving = ReplayIndex::of(*options_.replay);
        std::string error = "no replay proves " + Level::NameOLevel(*options_.replay);
        if (proving)
            replay_ = ReplayIndex::load(*proving, &error);
        if (!replay_)
        {
            Page::failed(error);
            return false;
        }
    }
    // Before SDL starts: setting a filter discards the events already queued,
    // among them the announcement of a controller plugged in before the page
    // loaded. SDL keeps the filter through its start and clears it as it quits.
    SDL_SetEventFilter(
        [](void* self, SDL_Event* event) { return static_cast<BrowserLoop*>(self)->reachesGame(*event) ? 1 : 0; },
        this);
    // SDL's software renderer: the very drawing the offscreen pictures of the
    // tools are made with, on a canvas of 320 by 176 pixels.
    game_ = std::make_unique<Game>(Graphics::Output::WINDOW, std::string(), Graphics::WindowMode::WINDOWED,
                                   "software");
    if (!game_->running() || !game_->graphics().window())
    {
        Page::failed(std::string("the game could not start: ") + SDL_GetError());
        return false;
    }
    fitCanvas(game_->graphics());
    if (options_.replay)
        game_->changeState(std::make_unique<LevelSelectState>(nullptr, nullptr, *options_.replay));
    // Zero frames a second: the browser's animation callback sets the pace.
    emscripten_set_main_loop_arg(animationFrame, this, 0, false);
    return true;
}

void BrowserLoop::animationFrame(void* self) { static_cast<BrowserLoop*>(self)->step(); }

void BrowserLoop::step()
{
    game_->pollEvents();
    if (game_->running() && game_->frameDue() && (!options_.on_request || requested_ > 0))
        runFrame();
    if (!game_->running())
    {
        stop();
        game_.reset();
        Page::gameEnded();
    }
}

void BrowserLoop::runFrame()
{
    if (replay_)
        replay_->feed(game_->input(), frames_);
    game_->runFrame();
    ++frames_;
    if (options_.on_request)
        --requested_;
    Page::frameRun(frames_);
    if (replay_)
        afterReplayFrame();
}

// The trace and the outcome as the replay tool prints them, so the page's play
// can be held to the desktop's.
void BrowserLoop::afterReplayFrame()
{
    const int frame = frames_ - 1;
    level_ = ReplayPlayer::levelAfterFrame(game_->top(), level_);
    Page::replayLine(ReplayPlayer::traceLine(frame, replay_->keysAt(frame), game_->top(), level_));
    if (frames_ < replay_->frames())
        return;
    stop();
    Page::replayDone(ReplayPlayer::outcome(game_->top(), *options_.replay));
}

void BrowserLoop::stop() { emscripten_cancel_main_loop(); }

// Escape ends the desktop game; a page is left by the browser's own means, so
// here it does nothing. F11 and Alt+Enter are the page's, which makes the
// whole page full screen. A replay plays its own keys alone: no key, no
// controller and no loss of focus reaches the game while it plays.
bool BrowserLoop::reachesGame(const SDL_Event& event) const
{
    switch (event.type)
    {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return !replay_ && event.key.keysym.sym != SDLK_ESCAPE && !pagesOwnKey(event.key.keysym);
        case SDL_WINDOWEVENT:
            return !replay_ || event.window.event != SDL_WINDOWEVENT_FOCUS_LOST;
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            return !replay_;
        default:
            return true;
    }
}
