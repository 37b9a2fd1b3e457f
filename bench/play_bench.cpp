// One frame of play on a 256 by 32 block map: the heroine running right along
// a corridor, hydrants and guards busy on the shelf above her, all on screen.
// Reports the time per frame and the heap allocations per frame (none are
// expected outside a rebuild of the map's sprites, which is not timed here).

// The map is played by a real level screen, through the tests' hand-made room.
#include "core/game.hpp"
#include "harness/play_room.hpp"
#include "sprites/camera.hpp"

#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace
{
    std::atomic<bool> counting { false };
    std::atomic<long long> allocations { 0 };
}

// Counts every allocation made while a timed frame runs.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace
{
    constexpr int WIDTH = 256;
    constexpr int HEIGHT = 32;
    constexpr int FLOOR_ROW = 28;
    constexpr int SHELF_ROW = 24;

    std::vector<std::string> benchRows()
    {
        std::vector<std::string> rows(HEIGHT, std::string(WIDTH, '.'));
        for (int x = 0; x < WIDTH; ++x)
        {
            const auto column = static_cast<std::size_t>(x);
            rows[FLOOR_ROW][column] = rows[FLOOR_ROW + 1][column] = rows[SHELF_ROW][column] = '#';
            // Enemies every 8 columns on the shelf, two or three in view at a time.
            if (x % 8 == 4)
                rows[SHELF_ROW - 2][column] = (x / 8) % 2 ? 'h' : 'g';
            if (x % 16 == 10)
                rows[FLOOR_ROW - 1][column] = '$';
        }
        return rows;
    }

    struct Play
    {
        PlayRoom room;

        explicit Play(Game& game) : room(game, benchRows(), 32, FLOOR_ROW * 16 - 23, 0, (SHELF_ROW - 4) * 16)
        {
            game.input().keyHold(SDLK_RIGHT);
            game.input().keyHold(SDLK_x);
        }

        void frame() { room.frame(); }

        bool nearTheEnd() { return room.hero().xPixels() > (WIDTH - 24) * 16 || room.hero().isDead(); }
    };
}

static void BM_FrameOfPlay(benchmark::State& state)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Game game(Graphics::Output::OFFSCREEN);
    auto play = std::make_unique<Play>(game);
    long long frames = 0;
    long long onscreen = 0;
    long long samples = 0;
    allocations = 0;
    for (auto _ : state)
    {
        if (play->nearTheEnd())
        {
            state.PauseTiming();
            play = std::make_unique<Play>(game);
            state.ResumeTiming();
        }
        counting = true;
        play->frame();
        counting = false;
        if (++frames % 64 == 0)
        {
            state.PauseTiming();
            for (const auto& sprite : play->room.sprites().sprites())
                onscreen += play->room.camera().onscreen(sprite->hit_box_, Camera::BORDER_PADDING);
            ++samples;
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["enemies"] = static_cast<double>(play->room.sprites().sprites().size());
    state.counters["on screen"] = samples ? static_cast<double>(onscreen) / static_cast<double>(samples) : 0.0;
}
BENCHMARK(BM_FrameOfPlay);

BENCHMARK_MAIN();
