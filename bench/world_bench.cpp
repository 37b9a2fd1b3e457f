// The block system's two costs in a frame of play: rebuilding the live blocks
// around the view, and testing one sprite against them.

#include "blocks/block_system.hpp"
#include "core/direction.hpp"
#include "progress/clock.hpp"
#include "progress/event_system.hpp"
#include "progress/inventory.hpp"
#include "sprites/camera.hpp"
#include "sprites/player_sprite.hpp"
#include "world/level.hpp"
#include "world/map.hpp"

#include <SDL2/SDL_rect.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
    constexpr int VIEW_W = 20;
    constexpr int VIEW_H = 9;

    // A street: ground in the bottom four rows, walls, slopes and scenery above,
    // a few empty and untyped cells. Gems are left out so nothing is collected.
    Map street(int width, int height)
    {
        std::vector<int> blocks(static_cast<std::size_t>(width * height), 0);
        for (int i = 0; i < width * height; ++i)
        {
            const int col = i % width, row = i / width;
            if (row >= height - 4)
                blocks[static_cast<std::size_t>(i)] = 20;
            else if (row == height - 5)
                blocks[static_cast<std::size_t>(i)] = col % 9 == 0 ? 40 : col % 9 == 1 ? 41 : col % 5 == 0 ? 17 : 0;
            else if (col % 13 == 0 && row > height - 12)
                blocks[static_cast<std::size_t>(i)] = 72;
            else if ((col * 7 + row * 3) % 17 == 0)
                blocks[static_cast<std::size_t>(i)] = (col + row) % 2 ? 70 : 6;
        }
        return Map(std::move(blocks), {}, width, height, Palette::defaultPaletteSet(), {}, {}, {});
    }

    // A forced rebuild each time: the map reports a change without changing.
    void rebuild(benchmark::State& state, int width, int height)
    {
        Map map = street(width, height);
        Camera camera(width * 8, (height - VIEW_H) * 16, VIEW_W, VIEW_H);
        BlockSystem blocks;
        for (auto _ : state)
        {
            map.changeBlock(-1, 0);
            blocks.blocksFromMap(map, camera);
            benchmark::DoNotOptimize(blocks.blocksUsed());
        }
        state.counters["live_blocks"] = blocks.blocksUsed();
        state.counters["cells"] = width * height;
    }

    void BM_BlocksFromMap(benchmark::State& state)
    {
        rebuild(state, 256, 32);
    }
    BENCHMARK(BM_BlocksFromMap);

    void BM_BlocksFromMapSizes(benchmark::State& state)
    {
        rebuild(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    }
    BENCHMARK(BM_BlocksFromMapSizes)->Args({ 24, 13 })->Args({ 64, 16 })->Args({ 256, 32 })->Args({ 1024, 64 })->Args({ 4096, 128 });

    // For comparison: the same pool found by asking the camera about every cell.
    void BM_WholeMapScanSizes(benchmark::State& state)
    {
        const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
        Map map = street(width, height);
        const Camera camera(width * 8, (height - VIEW_H) * 16, VIEW_W, VIEW_H);
        BlockSystem blocks;
        for (auto _ : state)
        {
            blocks.clearBlocks();
            for (int i = 0; i < map.blocksSize(); ++i)
            {
                const SDL_Rect square = { map.mapX(i) * 16000, map.mapY(i) * 16000, 16000, 16000 };
                if (camera.onscreen(square, BlockSystem::VIEW_MARGIN) && map.block(i) >= 1)
                    blocks.addBlock(square.x, square.y, blocks.blockType(map.block(i) - 1), i);
            }
            benchmark::DoNotOptimize(blocks.blocksUsed());
        }
        state.counters["live_blocks"] = blocks.blocksUsed();
    }
    BENCHMARK(BM_WholeMapScanSizes)->Args({ 24, 13 })->Args({ 256, 32 })->Args({ 4096, 128 });

    // The view sits on the bottom of the map, over the street.

    // The heroine standing on the street in the middle of the view, tested
    // against every live block; her position is put back after each test.
    void BM_Interact(benchmark::State& state)
    {
        const int width = 256, height = 32;
        Level level(Level::LV_CITY_1, std::vector<Map>{ street(width, height) });
        Camera camera(width * 8, (height - VIEW_H) * 16, VIEW_W, VIEW_H);
        EventSystem events;
        Inventory inventory(std::make_unique<Clock>(0, Direction::Vertical::UP, 999));
        BlockSystem blocks;
        blocks.blocksFromMap(level.currentMap(), camera);

        PlayerSprite hero(camera.x() + 150, (height - 4) * 16 - 22);
        const SDL_Rect start = hero.hit_box_;
        for (auto _ : state)
        {
            hero.hit_box_ = start;
            hero.hit_box_.y += 2000;
            hero.y_prev_ = start.y;
            hero.vy_ = 2000;
            hero.on_ground_ = false;
            blocks.interact(hero, level, events, inventory, camera);
            benchmark::DoNotOptimize(hero.hit_box_.y);
        }
        state.counters["live_blocks"] = blocks.blocksUsed();
    }
    BENCHMARK(BM_Interact);
}

BENCHMARK_MAIN();
