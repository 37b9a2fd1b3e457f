#pragma once

#include "blocks/block_system.hpp"
#include "core/direction.hpp"
#include "progress/clock.hpp"
#include "progress/event_system.hpp"
#include "progress/inventory.hpp"
#include "sprites/camera.hpp"
#include "support/test_sprite.hpp"
#include "world/level.hpp"
#include "world/map.hpp"

#include <memory>
#include <utility>
#include <vector>

// A one-map level with everything a block may touch: the flags, the purse and
// a camera of the play size at the map's top-left corner.
struct BlockWorld
{
    static Map makeMap(int width, int height, std::vector<int> blocks)
    {
        return Map(std::move(blocks), {}, width, height, Palette::defaultPaletteSet(), {}, {}, {});
    }

    BlockWorld(int width, int height, std::vector<int> blocks)
        : level(Level::LV_CITY_1, std::vector<Map>{ makeMap(width, height, std::move(blocks)) })
    {
    }

    Map& map() { return level.currentMap(); }
    void build() { system.blocksFromMap(map(), camera); }
    void interact(Sprite& sprite) { system.interact(sprite, level, events, inventory, camera); }

    Level level;
    EventSystem events;
    Inventory inventory{ std::make_unique<Clock>(0, Direction::Vertical::UP, 999) };
    Camera camera{ 0, 0, 20, 9 };
    BlockSystem system;
};

// Puts a sprite's hit box at (x, y) sub-pixels, as if it had moved there from
// (x, y_prev) at vertical speed vy.
inline void place(Sprite& s, int x, int y, int y_prev, int vy)
{
    s.hit_box_.x = x;
    s.hit_box_.y = y;
    s.x_prev_ = x;
    s.y_prev_ = y_prev;
    s.vy_ = vy;
}
