#include "core/game.hpp"

#include "progress/inventory.hpp"
#include "screens/title_state.hpp"

#include <SDL2/SDL.h>

namespace
{
    // While waiting for the next frame the loop sleeps a millisecond at a time,
    // and only spins for the last couple of milliseconds, where a sleep could
    // overshoot the frame.
    constexpr std::uint32_t SPIN_MILLISECONDS = 2;
}

std::uint64_t Game::frames_ = 0;

Game::Game(Graphics::Output output, std::string picture_folder)
    : marquee_random_(std::make_unique<MarqueeRandom>())
{
    frames_ = 0;
    if (!initSDL())
        running_ = false;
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
    if (drawing_)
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
            case SDL_WINDOWEVENT:
                windowEvent(event.window);
                break;
            default:
                break;
        }
    }
}

// A minimised or hidden window shows nothing, so drawing it would only burn
// time; the game itself runs on unchanged.
void Game::windowEvent(const SDL_WindowEvent& event)
{
    switch (event.event)
    {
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
    if (interval <= 0 || duration <= 0)
        return false;
    return frames_ % static_cast<std::uint64_t>(interval) < static_cast<std::uint64_t>(duration);
}

// Removed screens are freed bottom first, once no code of theirs can still be running.
void Game::freeRemovedStates()
{
    for (auto& state : removed_states_)
        state.reset();
    removed_states_.clear();
}
