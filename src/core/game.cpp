#include "core/game.hpp"

#include "screens/title_state.hpp"

#include <SDL2/SDL.h>

#include <thread>

namespace
{
    // Through the last millisecond of the wait: short enough that a frame
    // starts within a fraction of a millisecond of being due, long enough
    // that the loop looks at the events a handful of times, not hundreds.
    constexpr std::chrono::microseconds FINAL_STEP { 100 };
}

int Game::frames_ = 0;

Game::Game(Graphics::Output output, std::string picture_folder)
{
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
        if (SDL_GetTicks() - ticks_ < fpsMilliseconds())
        {
            if (running_)
                waitForNextFrame(frame_end_);
            continue;
        }
        runFrame();
    }
}

void Game::runFrame()
{
    if (input_.pressed(Input::Action::ESCAPE))
        running_ = false;
    render(*graphics_);
    update();
}

void Game::update()
{
    if (!states_.empty())
        states_.back()->update(*this, input_, *graphics_);
    freeRemovedStates();
    ticks_ = SDL_GetTicks();
    frame_end_ = std::chrono::steady_clock::now();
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
