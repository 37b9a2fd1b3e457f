#include "core/game.hpp"

#include "core/controls.hpp"
#include "core/frame_count.hpp"
#include "core/frame_watcher.hpp"
#include "progress/inventory.hpp"
#include "screens/level_select_state.hpp"
#include "screens/title_state.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace
{
    // Through the last millisecond of the wait: short enough that a frame
    // starts within a fraction of a millisecond of being due, long enough
    // that the loop looks at the events a handful of times, not hundreds.
    constexpr std::chrono::microseconds FINAL_STEP { 100 };

    // SDL's drivers that draw into memory only.
    constexpr std::string_view UNSEEN_DRIVERS[] = { "offscreen", "dummy", "evdev" };

    bool sameName(std::string_view a, std::string_view b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    }

    // Whether Wayland's client library has anywhere to look for a display,
    // as it looks: a socket handed over, an absolute socket path, or the
    // runtime folder the socket's name is taken in.
    bool waylandReachable()
    {
        if (std::getenv("WAYLAND_SOCKET"))
            return true;
        const char* socket = std::getenv("WAYLAND_DISPLAY");
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        return (socket && socket[0] == '/') || (runtime && runtime[0] == '/');
    }

    // SDL's video drivers in its own order, but `left_out`, as a driver hint.
    std::string driversBut(std::string_view left_out)
    {
        std::string drivers;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
        {
            const std::string_view driver = SDL_GetVideoDriver(i);
            if (sameName(driver, left_out))
                continue;
            if (!drivers.empty())
                drivers += ',';
            drivers += driver;
        }
        return drivers;
    }
}

Game::Game(Graphics::Output output, std::string picture_folder, Graphics::WindowMode window_mode,
           const std::string& renderer)
    : marquee_random_(std::make_unique<MarqueeRandom>())
{
    FrameCount::setFrames(0);
    if (!initSDL())
        running_ = false;
    else if (output == Graphics::Output::WINDOW && !displayFound())
    {
        running_ = false;
        // Nothing is opened: the game ends before its first frame.
        output = Graphics::Output::OFFSCREEN;
    }
    else
        initControllers();
    graphics_ = std::make_unique<Graphics>(output, std::move(picture_folder), window_mode, renderer);
    firstState();
}

// Screens first, then the graphics device, then SDL itself.
Game::~Game()
{
    for (auto& state : states_)
        state.reset();
    states_.clear();
    freeRemovedStates();
    graphics_.reset();
    controllers_.closeAll();
    SDL_Quit();
}

bool Game::initSDL()
{
    // Without a place to look (no XDG_RUNTIME_DIR: under sudo, a bare SSH
    // login, a chroot) Wayland's client library prints an error of its own
    // before SDL goes on to its next driver, so SDL is not offered Wayland
    // then, unless a driver was asked for. The hint is taken back at once:
    // what was asked for stays what the player asked.
    const bool without_wayland = !SDL_GetHint(SDL_HINT_VIDEODRIVER) && !waylandReachable();
    if (without_wayland)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, driversBut("wayland").c_str());
    const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (without_wayland)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started)
    {
        SDL_Log("SDL_Initialization failed: %s", SDL_GetError());
        return false;
    }
    return true;
}

bool Game::displayFound()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if (!driver || !unseenDriver(driver, asked ? asked : ""))
        return true;
    std::fprintf(stderr,
                 "no display: found no X11 or Wayland display to open the window on "
                 "(SDL offers only its \"%s\" driver, which shows nothing)\n",
                 driver);
    return false;
}

bool Game::unseenDriver(std::string_view driver, std::string_view asked)
{
    if (std::none_of(std::begin(UNSEEN_DRIVERS), std::end(UNSEEN_DRIVERS),
                     [&](std::string_view unseen) { return sameName(driver, unseen); }))
        return false;
    while (!asked.empty())
    {
        const std::size_t comma = asked.find(',');
        if (sameName(asked.substr(0, comma), driver))
            return false;
        asked = comma == std::string_view::npos ? std::string_view {} : asked.substr(comma + 1);
    }
    return true;
}

// Without controllers the game still plays on the keyboard. SDL reads the
// user's own controller mappings (SDL_GAMECONTROLLERCONFIG and
// SDL_GAMECONTROLLERCONFIG_FILE) here, over its own database, and then
// announces every controller already plugged in.
void Game::initControllers()
{
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        SDL_Log("SDL_InitSubSystem failed: %s", SDL_GetError());
}

void Game::firstState()
{
    changeState(std::make_unique<TitleState>());
}

void Game::execute()
{
    while (running_)
    {
        pollEvents();
        if (!frameDue())
        {
            if (running_)
                waitForNextFrame(frame_end_);
            continue;
        }
        runFrame();
    }
}

bool Game::frameDue() const { return SDL_GetTicks() - ticks_ >= fpsMilliseconds(); }

void Game::runFrame()
{
    if (input_.pressed(Input::Action::ESCAPE))
        running_ = false;
    if (drawing_)
        render(*graphics_);
    else
        for (const auto& state : states_)
            state->notDrawn();
    update();
}

void Game::update()
{
    if (!states_.empty())
        states_.back()->update(*this, input_, *graphics_);
    freeRemovedStates();
    if (recorder_)
        recorder_->frameRun(input_, top());
    ticks_ = SDL_GetTicks();
    frame_end_ = std::chrono::steady_clock::now();
    FrameCount::countFrame();
    input_.update();
    if (release_confirm_)
    {
        input_.keyRelease(Controls::keyOf(Input::Action::CONFIRM));
        release_confirm_ = false;
    }
    if (pause_after_focus_loss_ && top() && top()->id() == GameState::StateID::LEVEL_STATE)
        input_.press(Input::Action::MENU);
    pause_after_focus_loss_ = false;
}

void Game::startInLevel(Level::LevelName level)
{
    changeState(std::make_unique<LevelSelectState>(nullptr, nullptr, level));
    const SDL_Keycode confirm = Controls::keyOf(Input::Action::CONFIRM);
    input_.keyPress(confirm);
    input_.keyHold(confirm);
    release_confirm_ = true;
}

void Game::pollEvents()
{
    SDL_Event event;
    while (SDL_PollEvent(&event))
    {
        switch (event.type)
        {
            case SDL_QUIT:
                quit();
                break;
            case SDL_KEYDOWN:
                handleKeyDown(event.key);
                break;
            case SDL_KEYUP:
                input_.keyRelease(SDL_GetKeyFromScancode(event.key.keysym.scancode));
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(event.window);
                break;
            default:
                controllers_.handleEvent(event, input_);
                break;
        }
    }
}

// Key repeats pass too; Input keeps them from counting as new presses. The
// window's own keys reach Input like any other: no action reads them.
void Game::handleKeyDown(const SDL_KeyboardEvent& event)
{
    const SDL_Keycode key = SDL_GetKeyFromScancode(event.keysym.scancode);
    const bool alt_enter = (key == SDLK_RETURN || key == SDLK_KP_ENTER) && (event.keysym.mod & KMOD_ALT);
    if (!event.repeat && (key == Controls::FULL_SCREEN_KEY || alt_enter))
        graphics_->toggleFullScreen();
    input_.keyPress(key);
    input_.keyHold(key);
}

// A minimised or hidden window shows nothing, so drawing it would only burn
// time; the game itself runs on unchanged.
void Game::handleWindowEvent(const SDL_WindowEvent& event)
{
    switch (event.event)
    {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            graphics_->fitToWindow();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            drawing_ = false;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
            drawing_ = true;
            break;
        default:
            break;
    }
}

// Nothing stays held while the player is away. During play it is then as if C
// were pressed, and the heroine opens the pause menu; on any other screen C
// would quit, go back or close something, so there it is not pressed. The
// press comes a frame after the releases: in the same frame, the release of a
// held jump key would free the jump lock the pause has just set, and she would
// jump as the pause closes.
void Game::focusLost()
{
    input_.releaseAll();
    pause_after_focus_loss_ = true;
}

// The frame is due once SDL's count reaches the one taken at the end of the
// last frame plus 16. That count was read within its millisecond, so the
// moment lies somewhere in the last millisecond before `frame_end` + 16 ms.
void Game::waitForNextFrame(std::chrono::steady_clock::time_point frame_end)
{
    const auto last_millisecond = frame_end + std::chrono::milliseconds(fpsMilliseconds() - 1);
    if (std::chrono::steady_clock::now() < last_millisecond)
        std::this_thread::sleep_until(last_millisecond);
    else
        std::this_thread::sleep_for(FINAL_STEP);
}

void Game::render(Graphics& graphics)
{
    graphics.clearScreen();
    graphics.colorCanvas();
    for (const auto& state : states_)
        state->render(graphics);
    graphics.screenBorders();
    graphics.presentScreen();
}

void Game::pushState(std::unique_ptr<GameState> state)
{
    // The raw pointer stays valid if `init` pushes again and the stack grows.
    GameState* pushed = state.get();
    states_.push_back(std::move(state));
    pushed->changePalette(*graphics_);
    pushed->init(*this, *graphics_);
}

void Game::popState()
{
    if (!states_.empty())
    {
        removed_states_.push_back(std::move(states_.back()));
        states_.pop_back();
    }
    if (states_.empty())
        return;
    GameState* top_state = states_.back().get();
    top_state->backFromPop(*this, *graphics_);
    top_state->changePalette(*graphics_);
}

void Game::changeState(std::unique_ptr<GameState> state)
{
    for (auto& old : states_)
        removed_states_.push_back(std::move(old));
    states_.clear();
    pushState(std::move(state));
}

// Removed screens are freed bottom first, once no code of theirs can still be running.
void Game::freeRemovedStates()
{
    for (auto& state : removed_states_)
        state.reset();
    removed_states_.clear();
}
