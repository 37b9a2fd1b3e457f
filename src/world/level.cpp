/*
 * Keeps track of which map of a level is being played, takes the heroine through doors and owns
 * the level's goal. The current map is reached through currentMap, which first turns an index
 * outside the list into 0, so a door with such a map number leads to the first map.
 */
#include "world/level.hpp"

#include "core/game_state.hpp"
#include "sprites/sprite_system.hpp"

#include <utility>

namespace
{
    const char* const DEFAULT_GOAL_MESSAGE = "¡Get the key!";
    const char* const MISSING_NAME = "MISSINGNAME";
    const char* const NAMES[Level::LV_LIMIT] = {
        "Blueberry Burroughs",
        "Soupy Sewers",
        "Wasabi Woods",
        "Mustard Mountain",
        "Sawdust Crush",
        "Windy Woods",
        "Skyscraper Caper",
        "Sum Demo",
        "The Streets o' Storms",
        "Golden Gear Solid",
    };
}

Level::Level(LevelName id, std::vector<Map> maps, int entrance_x, int entrance_y, int camera_x, int camera_y)
    : id_(id), maps_(std::move(maps)), default_entrance_x_(entrance_x), default_entrance_y_(entrance_y),
      entrance_x_(entrance_x), entrance_y_(entrance_y), camera_x_(camera_x), camera_y_(camera_y)
{
    giveDefaultGoal();
}

Level::~Level()
{
    deleteGoal();
}

void Level::giveDefaultGoal()
{
    changeGoal(std::make_unique<Goal>(DEFAULT_GOAL_MESSAGE, Goal::GoalType::NORMAL, 0));
}

void Level::changeGoal(std::unique_ptr<Goal> goal)
{
    // The old goal is destroyed before the new one moves in. Passing null leaves the level without
    // a goal.
    deleteGoal();
    goal_ = std::move(goal);
}

Map& Level::currentMap()
{
    testCurrentMap();
    // Index 0 is the fallback and is not checked itself, so the level must hold at least one map.
    return maps_[static_cast<std::size_t>(current_map_)];
}

void Level::testCurrentMap()
{
    if (current_map_ < 0 || static_cast<std::size_t>(current_map_) >= maps_.size())
        current_map_ = 0;
}

void Level::warp(SpriteSystem& sprites, Camera&, GameState* state, Graphics& graphics)
{
    PlayerSprite& hero = sprites.hero();
    const Warp* door = currentMap().getWarp(hero.xSubPixels(), hero.ySubPixels());
    if (door == nullptr)
        return;
    // Copied before the map changes: the door belongs to the map being left.
    const Warp through = *door;
    current_map_ = through.mapNum();
    hero.setPosition(through.entranceX(), through.entranceY());
    // Looked up after the index has changed, so the enemies and the palette come from the map she
    // arrives in.
    Map& arrival = currentMap();
    sprites.reset(arrival);
    if (state != nullptr)
        state->newPalette(graphics, arrival.palette());
}

// Puts back the map index and the entrance; the goal and the blocks changed in the maps stay as
// they are.
void Level::reset()
{
    current_map_ = 0;
    entrance_x_ = default_entrance_x_;
    entrance_y_ = default_entrance_y_;
}

std::string Level::NameOLevel(int n)
{
    if (n < 0 || n >= LV_LIMIT)
        return MISSING_NAME;
    return NAMES[n];
}
