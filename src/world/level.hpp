#pragma once

#include "progress/goal.hpp"
#include "world/map.hpp"

#include <memory>
#include <string>
#include <vector>

class Camera;
class GameState;
class Graphics;
class SpriteSystem;

// One playable level: its maps, the map being played, the entrance, the camera
// start, its rule and the text its message blocks show. Built fresh from the
// compiled catalogue every time the level is entered.
class Level
{
public:
    enum LevelName
    {
        LV_CITY_1 = 0,
        LV_SEWER_1 = 1,
        LV_WOODS_1 = 2,
        LV_MOUNTAIN_1 = 3,
        LV_SAW = 4,
        LV_WOODS_2 = 5,
        LV_CITY_2 = 6,
        LV_CITY_3 = 7,
        LV_CITY_4 = 8,
        LV_SNEAK = 9,
        LV_LIMIT = 10,
    };

    // Builds level `id` from the catalogue; an id outside the list builds
    // LV_CITY_1 but keeps its own number.
    explicit Level(LevelName id);
    // A level made of the given maps, with the default goal, the given
    // entrance and camera start (pixels): for tests and tools that need a
    // hand-made room.
    Level(LevelName id, std::vector<Map> maps, int entrance_x = 0, int entrance_y = 0, int camera_x = 0,
          int camera_y = 0);
    ~Level();
    Level(const Level&) = delete;
    Level& operator=(const Level&) = delete;

    Map& currentMap();
    void testCurrentMap();
    int currentMapIndex() const { return current_map_; }
    int entranceX() const { return entrance_x_; }
    int entranceY() const { return entrance_y_; }
    int cameraX() const { return camera_x_; }
    int cameraY() const { return camera_y_; }

    // The map change through the door under the heroine; the camera is not used.
    void warp(SpriteSystem& sprites, Camera& camera, GameState* state, Graphics& graphics);
    void reset();

    Goal* goal() const { return goal_.get(); }
    void changeGoal(std::unique_ptr<Goal> goal);
    void deleteGoal() { goal_.reset(); }
    std::string message() const { return message_; }
    LevelName id() const { return id_; }
    const std::vector<Map>& maps() const { return maps_; }

    static std::string NameOLevel(int n);

private:
    LevelName id_;
    std::vector<Map> maps_;
    std::unique_ptr<Goal> goal_;
    int current_map_ = 0;
    int default_entrance_x_ = 0;
    int default_entrance_y_ = 0;
    int entrance_x_ = 0;
    int entrance_y_ = 0;
    int camera_x_ = 0;
    int camera_y_ = 0;
    std::string message_;

    void giveDefaultGoal();
};
