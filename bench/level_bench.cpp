// A frame of play on Blueberry Burroughs' street, measured three ways: the
// level screen's update alone, its drawing alone into the offscreen target, and
// the whole Game::runFrame (draw, update, forget presses).
//
// The heroine runs right at full speed (right arrow and X held), the goal
// message dismissed. From the entrance she meets the crates within two blocks,
// so she runs the street's longest flat stretch instead, from the spikes to the
// glass wall, where nothing is collected and no enemy reaches her. Before she
// gets to the wall she and the camera are moved back one lap, outside the timed
// part, so every timed frame is one of steady running with the view scrolling
// and the block pool rebuilt, as on the open street.
//
// Each benchmark also reports the heap allocations made inside its timed part,
// per frame, through operator new. SDL's own mallocs are not seen: its software
// renderer, the one behind the offscreen target, builds temporary surfaces for
// every mirrored copy.

#include "core/game.hpp"
#include "core/input.hpp"
#include "progress/clock.hpp"
#include "progress/event_system.hpp"
#include "progress/inventory.hpp"
#include "screens/level_state.hpp"
#include "sprites/player_sprite.hpp"
#include "world/level.hpp"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>

namespace
{
    std::atomic<bool> counting { false };
    std::atomic<long long> allocations { 0 };

    void* allocate(std::size_t size, std::size_t alignment)
    {
        if (counting.load(std::memory_order_relaxed))
            allocations.fetch_add(1, std::memory_order_relaxed);
        size = size ? size : 1;
        void* p = alignment > alignof(std::max_align_t)
                      ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                      : std::malloc(size);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
}

// Counting versions of the global allocation functions; the array and nothrow
// forms of the standard library call these.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace
{
    constexpr int BLOCK = 16;
    // Column 62, just past the spikes, to the glass wall at column 78: the
    // heroine's left edge turns back at column 75, well before she touches it.
    constexpr int START_X = 62 * BLOCK;
    constexpr int TURN_X = 75 * BLOCK;
    // A whole number of blocks, so the tiles land where they were.
    constexpr int LAP = 12 * BLOCK;
    // Running, she covers 4 pixels a frame; a lap taking twice as long means
    // she has stopped or slowed, and the figures would no longer be of running.
    constexpr int MAX_LAP_FRAMES = 2 * LAP / 4;
    // From standing to full speed with the camera scrolling, and a lap more.
    constexpr int WARM_UP_FRAMES = 120;

    // The game playing the level, the goal message dismissed and the heroine
    // running along the street.
    struct Street
    {
        Game game { Graphics::Output::OFFSCREEN };
        std::shared_ptr<Inventory> inventory =
            std::make_shared<Inventory>(std::make_unique<Clock>(0, Direction::Vertical::UP, LevelState::CLOCK_LIMIT));
        LevelState* level = nullptr;
        int lap_frames = 0;
        int start_hp = 0;
        int start_funds = 0;

        Street()
        {
            auto state = std::make_unique<LevelState>(EventSystem {}, inventory, Level::LV_CITY_1);
            level = state.get();
            game.changeState(std::move(state)); // pushes the goal message over the level
            game.runFrame();
            game.input().keyPress(SDLK_z);
            game.input().keyHold(SDLK_z);
            game.runFrame();
            game.input().keyRelease(SDLK_z);
            game.runFrame();

            hero().setPosition(START_X, hero().yPixels());
            game.input().keyHold(SDLK_RIGHT);
            game.input().keyHold(SDLK_x);
            start_hp = hero().hp();
            start_funds = inventory->funds();
            for (int i = 0; i < WARM_UP_FRAMES; ++i)
            {
                game.runFrame();
                if (lapDone())
                    nextLap();
            }
        }

        PlayerSprite& hero() { return level->sprites().hero(); }
        Graphics& graphics() { return game.graphics(); }

        // Cheap enough for every frame: whether the untimed step is due.
        bool lapDone() { return hero().xPixels() >= TURN_X || game.top() != level; }

        // Still on top, unhurt, on the ground, nothing collected, and not stuck.
        bool running()
        {
            return game.top() == level && hero().hp() == start_hp && hero().onGround() && hero().vx_ > 0 &&
                   inventory->funds() == start_funds && lap_frames <= MAX_LAP_FRAMES;
        }

        // Back one lap, with the camera, so the view keeps scrolling. Returns
        // false when she is no longer running as she should.
        bool nextLap()
        {
            if (hero().xPixels() >= TURN_X)
            {
                hero().setPosition(hero().xPixels() - LAP, hero().yPixels());
                level->camera().moveLeft(LAP);
                lap_frames = 0;
            }
            return running();
        }

        // The level's update as runFrame makes it, with the presses forgotten after.
        void update()
        {
            level->update(game, game.input(), graphics());
            game.input().update();
            ++lap_frames;
        }
    };

    void reportAllocations(benchmark::State& state, long long frames)
    {
        state.counters["allocs/frame"] =
            frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }

    void stopped(benchmark::State& state)
    {
        state.SkipWithError("the heroine is no longer running along the street");
    }

    void LevelUpdate(benchmark::State& state)
    {
        Street street;
        if (!street.running())
        {
            stopped(state);
            return;
        }
        long long frames = 0;
        allocations = 0;
        for (auto _ : state)
        {
            counting = true;
            street.update();
            counting = false;
            ++frames;
            if (street.lapDone())
            {
                // Once a lap, about 48 frames, so the pause's cost is spread thin.
                state.PauseTiming();
                const bool ok = street.nextLap();
                state.ResumeTiming();
                if (!ok)
                {
                    stopped(state);
                    break;
                }
            }
        }
        reportAllocations(state, frames);
    }
    BENCHMARK(LevelUpdate);

    // Each frame is played untimed (a whole runFrame, so the frame count and
    // the animations move on), then the level is drawn, timed, as it stands
    // after that frame's update. Pausing the timer around every frame would
    // cost near a microsecond each time, so the drawing is timed by hand; the
    // CPU column also counts the untimed frame.
    void LevelDraw(benchmark::State& state)
    {
        Street street;
        if (!street.running())
        {
            stopped(state);
            return;
        }
        long long frames = 0;
        allocations = 0;
        for (auto _ : state)
        {
            street.game.runFrame();
            ++street.lap_frames;
            if (street.lapDone() && !street.nextLap())
            {
                stopped(state);
                break;
            }

            const auto start = std::chrono::steady_clock::now();
            counting = true;
            street.level->stateRender(street.graphics());
            counting = false;
            const auto end = std::chrono::steady_clock::now();
            state.SetIterationTime(std::chrono::duration<double>(end - start).count());
            ++frames;
        }
        reportAllocations(state, frames);
    }
    BENCHMARK(LevelDraw)->UseManualTime();

    void LevelRunFrame(benchmark::State& state)
    {
        Street street;
        if (!street.running())
        {
            stopped(state);
            return;
        }
        long long frames = 0;
        allocations = 0;
        for (auto _ : state)
        {
            counting = true;
            street.game.runFrame();
            counting = false;
            ++street.lap_frames;
            ++frames;
            if (street.lapDone())
            {
                state.PauseTiming();
                const bool ok = street.nextLap();
                state.ResumeTiming();
                if (!ok)
                {
                    stopped(state);
                    break;
                }
            }
        }
        reportAllocations(state, frames);
    }
    BENCHMARK(LevelRunFrame);
}

int main(int argc, char** argv)
{
    // No display needed; the environment outlasts SDL_Quit, which clears hints.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
