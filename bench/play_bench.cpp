// One frame of play on a 256 by 32 block map: the heroine running right along
// a corridor, hydrants and guards busy on the shelf above her, all on screen.
// Reports the time per frame and the heap allocations per frame (none are
// expected outside a rebuild of the map's sprites, which is not timed here).

#include "blocks/block_system.hpp"
#include "core/game.hpp"
#include "core/input.hpp"
#include "progress/clock.hpp"
#include "progress/event_system.hpp"
#include "progress/inventory.hpp"
#include "sprites/camera.hpp"
#include "sprites/sprite_system.hpp"
#include "world/level.hpp"
#include "world/map.hpp"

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
    constexpr int SOLID = 96;
    constexpr int GEM = 1;
    constexpr int FLOOR_ROW = 28;
    constexpr int SHELF_ROW = 24;

    Map benchMap()
    {
        std::vector<int> blocks(WIDTH * HEIGHT, 0);
        std::vector<int> sprites(WIDTH * HEIGHT, 0);
        for (int x = 0; x < WIDTH; ++x)
        {
            blocks[FLOOR_ROW * WIDTH + x] = SOLID;
            blocks[(FLOOR_ROW + 1) * WIDTH + x] = SOLID;
            blocks[SHELF_ROW * WIDTH + x] = SOLID;
            // Enemies every 8 columns on the shelf, two or three in view at a time.
            if (x % 8 == 4)
                sprites[(SHELF_ROW - 2) * WIDTH + x] = (x / 8) % 2 ? 1 : 2;
            if (x % 16 == 10)
                blocks[(FLOOR_ROW - 1) * WIDTH + x] = GEM;
        }
        return Map(std::move(blocks), std::move(sprites), WIDTH, HEIGHT, Palette::defaultPaletteSet(), {}, {}, {});
    }

    struct Play
    {
        Game& game;
        Level level { Level::LV_CITY_1, std::vector<Map> { benchMap() } };
        Camera camera { 0, (SHELF_ROW - 4) * 16, 20, 9 };
        EventSystem events;
        Inventory inventory { std::make_unique<Clock>(0, Direction::Vertical::UP, 599) };
        BlockSystem blocks;
        SpriteSystem sprites { 32, FLOOR_ROW * 16 - 23 };

        explicit Play(Game& g) : game(g)
        {
            sprites.reset(level.currentMap());
            game.input().keyHold(SDLK_RIGHT);
            game.input().keyHold(SDLK_x);
        }

        void frame()
        {
            Map& map = level.currentMap();
            blocks.blocksFromMap(map, camera);
            camera.adjust(sprites.hero(), map.widthPixels(), map.heightPixels());
            sprites.update(game.input(), camera, map, game, events);
            sprites.interact(blocks, level, events, inventory, camera);
            sprites.spriteInteraction(camera);
            inventory.update(game.marqueeRandom());
            game.input().update();
        }

        bool nearTheEnd() { return sprites.hero().xPixels() > (WIDTH - 24) * 16 || sprites.hero().isDead(); }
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
            for (const auto& sprite : play->sprites.sprites())
                onscreen += play->camera.onscreen(sprite->hit_box_, Camera::BORDER_PADDING);
            ++samples;
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
    state.counters["enemies"] = static_cast<double>(play->sprites.sprites().size());
    state.counters["on screen"] = samples ? static_cast<double>(onscreen) / static_cast<double>(samples) : 0.0;
}
BENCHMARK(BM_FrameOfPlay);

BENCHMARK_MAIN();
