#pragma once

#include "blocks/block_system.hpp"
#include "core/game.hpp"
#include "core/input.hpp"
#include "progress/clock.hpp"
#include "progress/event_system.hpp"
#include "progress/goal.hpp"
#include "progress/inventory.hpp"
#include "sprites/camera.hpp"
#include "sprites/player_sprite.hpp"
#include "sprites/sprite_system.hpp"
#include "world/level.hpp"
#include "world/map.hpp"

#include <SDL2/SDL_keycode.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A small hand-drawn room played through the level's frame order, for the
// heroine, the enemies and the sprite system. Each row string is one row of
// cells: '#' solid, 'H' ladder, '$' a 100 gem, '.' empty; enemies are
// 'h' hydrant, 'g' guard, 'w' saw (their cells are empty of blocks).
class PlayRoom
{
public:
    static constexpr int SOLID = 96;
    static constexpr int LADDER = 69;
    static constexpr int GEM_100 = 1;

    PlayRoom(const std::vector<std::string>& rows, int heroX, int heroY, int cameraX = 0, int cameraY = 0)
        : level_(Level::LV_CITY_1, std::vector<Map>{ makeMap(rows) }),
          camera_(cameraX, cameraY, 20, 9),
          inventory_(std::make_unique<Clock>(0, Direction::Vertical::UP, 599)),
          sprites_(heroX, heroY)
    {
        sprites_.reset(map());
    }

    // One frame of play in the level screen's order, then the end-of-frame
    // forgetting of presses.
    void frame()
    {
        Map& m = map();
        blocks_.blocksFromMap(m, camera_);
        if (follow_camera_)
            camera_.adjust(hero(), m.widthPixels(), m.heightPixels());
        sprites_.update(input(), camera_, m, game_, events_);
        sprites_.interact(blocks_, level_, events_, inventory_, camera_);
        sprites_.spriteInteraction(camera_);
        inventory_.update(game_.marqueeRandom());
        if (goal_)
            goal_->update(hero(), inventory_, events_);
        input().update();
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }

    // A key goes down in this frame and stays down.
    void press(SDL_Keycode key)
    {
        input().keyPress(key);
        input().keyHold(key);
    }
    void release(SDL_Keycode key) { input().keyRelease(key); }

    Input& input() { return game_.input(); }
    Game& game() { return game_; }
    Map& map() { return level_.currentMap(); }
    Level& level() { return level_; }
    Camera& camera() { return camera_; }
    EventSystem& events() { return events_; }
    Inventory& inventory() { return inventory_; }
    BlockSystem& blocks() { return blocks_; }
    SpriteSystem& sprites() { return sprites_; }
    PlayerSprite& hero() { return sprites_.hero(); }
    Sprite& enemy(std::size_t i) { return *sprites_.sprites().at(i); }
    template <typename T>
    T& enemyAs(std::size_t i) { return dynamic_cast<T&>(enemy(i)); }

    void setGoal(std::unique_ptr<Goal> goal) { goal_ = std::move(goal); }
    // Off: the view stays where the test put it.
    bool follow_camera_ = true;

    // The top of a floor row, in pixels.
    static constexpr int rowTop(int row) { return row * 16; }

private:
    Game game_{ Graphics::Output::OFFSCREEN };
    Level level_;
    Camera camera_;
    EventSystem events_;
    Inventory inventory_;
    BlockSystem blocks_;
    SpriteSystem sprites_;
    std::unique_ptr<Goal> goal_;

    static Map makeMap(const std::vector<std::string>& rows)
    {
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows.front().size());
        std::vector<int> blocks;
        std::vector<int> sprites;
        for (const std::string& row : rows)
        {
            for (char c : row)
            {
                blocks.push_back(c == '#' ? SOLID : c == 'H' ? LADDER : c == '$' ? GEM_100 : 0);
                sprites.push_back(c == 'h' ? 1 : c == 'g' ? 2 : c == 'w' ? 64 : 0);
            }
        }
        return Map(std::move(blocks), std::move(sprites), width, height, Palette::defaultPaletteSet(), {}, {}, {});
    }
};
