#include "core/game.hpp"

#include "screens/title_state.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace
{
    // While waiting for the next frame the loop sleeps a millisecond at a time,
    // and only spins for the last couple of milliseconds, where a sleep could
    // overshoot the frame.
    constexpr std::uint32_t SPIN_MILLISECONDS = 2;

    // SDL's drivers that draw into memory only.
    constexpr std::string_view UNSEEN_DRIVERS[] = { "offscreen", "dummy", "evdev" };

    bool sameName(std::string_view a, std::string_view b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
            return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
        });
    }
}

int Game::frames_ = 0;

Game::Game(Graphics::Output output, std::string picture_folder)
{
    if (!initSDL())
        running_ = false;
    else if (output == Graphics::Output::WINDOW && !displayFound())
    {
        running_ = false;
        // Nothing is opened: the game ends before its first frame.
        output = Graphics::Output::OFFSCREEN;
    }
    graphics_ = std::make_unique<Graphics>(output, std::move(picture_folder));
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
    SDL_Quit();
}

bool Game::initSDL()
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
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

void Game::firstState()
{
    changeState(std::make_unique<TitleState>());
}

void Game::execute()
{
    while (running_)
    {
        pollEvents();
        const std::uint32_t elapsed = SDL_GetTicks() - ticks_;
        if (elapsed < fpsMilliseconds())
        {
            waitForNextFrame(elapsed);
            continue;
        }
        runFrame();
    }
}

void Game::runFrame()
{
    if (input_.pressed(Input::Action::ESCAPE))
        running_ = false;
    render();
    if (!states_.empty())
        states_.back()->update(*this, input_, *graphics_);
    freeRemovedStates();
    ticks_ = SDL_GetTicks();
    ++frames_;
    input_.update();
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
            {
                // Key repeats pass too; Input keeps them from counting as new presses.
                const SDL_Keycode key = SDL_GetKeyFromScancode(event.key.keysym.scancode);
                input_.keyPress(key);
                input_.keyHold(key);
                break;
            }
            case SDL_KEYUP:
                input_.keyRelease(SDL_GetKeyFromScancode(event.key.keysym.scancode));
                break;
            default:
                break;
        }
    }
}

void Game::waitForNextFrame(std::uint32_t elapsed)
{
    if (fpsMilliseconds() - elapsed > SPIN_MILLISECONDS)
        SDL_Delay(1);
}

void Game::render()
{
    graphics_->clearScreen();
    graphics_->colorCanvas();
    for (const auto& state : states_)
        state->render(*graphics_);
    graphics_->screenBorders();
    graphics_->presentScreen();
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

bool Game::nextFrame(int interval, int duration)
{
    return frames_ % interval < duration;
}

// Removed screens are freed bottom first, once no code of theirs can still be running.
void Game::freeRemovedStates()
{
    for (auto& state : removed_states_)
        state.reset();
    removed_states_.clear();
}
