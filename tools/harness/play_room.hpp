#pragma once

#include "core/game.hpp"
#include "core/input.hpp"
#include "progress/event_system.hpp"
#include "progress/goal.hpp"
#include "progress/inventory.hpp"
#include "screens/level_state.hpp"
#include "sprites/player_sprite.hpp"
#include "world/level.hpp"
#include "world/map.hpp"

#include <SDL2/SDL_keycode.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// A small hand-drawn room played by a real level screen, so that its frames
// run exactly the level's frame order. Each row string is one row of cells:
// '#' solid, 'H' ladder, '$' a 100 gem, '.' empty; enemies are 'h' hydrant,
// 'g' guard, 'w' saw (their cells are empty of blocks). The tests of the
// heroine and the enemies use it, and so do the sprite room tool and the
// frame-of-play benchmark.
//
// The room holds its level screen itself, off the game's stack: whatever the
// screen pushes (the pause menu, a message) lands on the stack above it while
// the room goes on playing, as the heroine's tests expect. The room has no
// rule until a test sets one.
class PlayRoom
{
public:
    static constexpr int SOLID = 96;
    static constexpr int LADDER = 69;
    static constexpr int GEM_100 = 1;

    // A room with a game of its own.
    PlayRoom(const std::vector<std::string>& rows, int heroX, int heroY, int cameraX = 0, int cameraY = 0);
    // A room played in a game shared with other rooms.
    PlayRoom(Game& game, const std::vector<std::string>& rows, int heroX, int heroY, int cameraX = 0,
             int cameraY = 0);
    ~PlayRoom();
    PlayRoom(const PlayRoom&) = delete;
    PlayRoom& operator=(const PlayRoom&) = delete;

    // One frame of play, then the end-of-frame forgetting of presses.
    void frame();
    void frames(int n);
    // The room as the game area shows it, into the offscreen target.
    void draw();

    // A key goes down in this frame and stays down.
    void press(SDL_Keycode key)
    {
        input().keyPress(key);
        input().keyHold(key);
    }
    void release(SDL_Keycode key) { input().keyRelease(key); }

    Input& input() { return game_.input(); }
    Game& game() { return game_; }
    LevelState& state() { return *state_; }
    Map& map() { return state_->level().currentMap(); }
    Level& level() { return state_->level(); }
    Camera& camera() { return state_->camera(); }
    EventSystem& events() { return state_->events(); }
    Inventory& inventory() { return state_->inventory(); }
    BlockSystem& blocks() { return state_->blocks(); }
    SpriteSystem& sprites() { return state_->sprites(); }
    PlayerSprite& hero() { return state_->sprites().hero(); }
    Sprite& enemy(std::size_t i) { return *sprites().sprites().at(i); }
    template <typename T>
    T& enemyAs(std::size_t i) { return dynamic_cast<T&>(enemy(i)); }

    void setGoal(std::unique_ptr<Goal> goal) { level().changeGoal(std::move(goal)); }

    // The top of a floor row, in pixels.
    static constexpr int rowTop(int row) { return row * 16; }

private:
    std::unique_ptr<Game> own_game_;
    Game& game_;
    std::unique_ptr<LevelState> state_;

    static std::unique_ptr<LevelState> makeState(const std::vector<std::string>& rows, int heroX, int heroY,
                                                 int cameraX, int cameraY);
    static Map makeMap(const std::vector<std::string>& rows);
};
