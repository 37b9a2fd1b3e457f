// The ten levels of the game: rooms, doors, picture layers, entrances, rules and
// messages. The block and sprite grids themselves are compiled from
// assets/levels/ into LevelTables.
#include "world/level.hpp"

#include "progress/avoid_walls_goal.hpp"
#include "progress/collect_goal.hpp"
#include "progress/timed_goal.hpp"
#include "progress/windy_goal.hpp"
#include "render/graphics.hpp"
#include "world/background.hpp"
#include "world/level_tables.hpp"
#include "world/warp.hpp"

#include <functional>

namespace
{
    using Sheet = Graphics::SpriteSheet;
    using PT = Palette::PaletteType;

    // The picture layers: sheet, frame size, offsets, parallax, last frame.
    Background cityLayer() { return Background(Sheet::LVBG_CITY, 264, 144, 0, 0, 0.5, 0.0, 0); }
    Background farWoods() { return Background(Sheet::LVBG_WOODS, 256, 256, 0, 0, 0.25, 1.0, 0); }
    Background nearWoods() { return Background(Sheet::LVBG_WOODS2, 640, 256, 0, 0, 0.5, 1.0, 0); }
    Background mountainLayer() { return Background(Sheet::LVBG_MOUNTAIN, 64, 192, 0, 0, 0.5, 1.0, 0); }
    Background smogLayer() { return Background(Sheet::LVBG_SMOG, 16, 16, 0, 0, 2.0, 2.0, 0); }
    Background rainLayer() { return Background(Sheet::LVBG_RAIN, 8, 8, 0, 0, 0.0, 0.0, 1); }

    // A door: destination map, entrance (pixels), door area (blocks, inclusive).
    Warp door(int map, int entrance_x, int entrance_y, int left, int right, int top, int bottom)
    {
        return Warp(map, entrance_x, entrance_y, left, right, top, bottom, -1, -1);
    }

    struct MapEntry
    {
        int width;
        int height;
        Palette::PaletteSet palette;
        std::vector<Background> backgrounds;
        std::vector<Background> foregrounds;
        std::vector<Warp> warps;
    };

    struct LevelEntry
    {
        int entrance_x;
        int entrance_y;
        int camera_x;
        int camera_y;
        // Null keeps the default goal.
        std::function<std::unique_ptr<Goal>()> goal;
        const char* message;
        std::vector<MapEntry> maps;
    };

    std::unique_ptr<Goal> plainGoal(const char* message)
    {
        return std::make_unique<Goal>(message, Goal::GoalType::NORMAL, 0);
    }

    LevelEntry catalogue(Level::LevelName id)
    {
        switch (id)
        {
            case Level::LV_SEWER_1:
                return { 48, 48, 0, 0, nullptr, "",
                         { { 64, 64, { PT::MOUNTAIN_RED, 4 }, {}, { smogLayer() }, {} } } };
            case Level::LV_WOODS_1:
                return { 16, 80, 0, 0, nullptr, "",
                         { { 128, 10, { PT::CLASSIC_GREEN, 2 }, { farWoods(), nearWoods() }, {}, {} } } };
            case Level::LV_MOUNTAIN_1:
                return { 32, 112, 0, 0, nullptr, "",
                         { { 64, 12, { PT::DUSTY_BROWN, 2 }, { mountainLayer() }, {}, {} } } };
            case Level::LV_SAW:
                return { 224, 80, 0, 0, [] { return plainGoal("¡Get 'way from the saw!"); }, "",
                         { { 128, 10, { PT::ICY_BLUE, 5 }, { cityLayer() }, {}, {} } } };
            case Level::LV_WOODS_2:
                return { 80, 432, 0, 0,
                         [] { return std::make_unique<WindyGoal>(Direction::Horizontal::LEFT, 100u); }, "",
                         { { 256, 32, { PT::SUNNY_YELLOW, 2 }, { farWoods(), nearWoods() }, {}, {} } } };
            case Level::LV_CITY_2:
                return { 64, 144, 0, 0, [] { return std::make_unique<TimedGoal>(60); }, "",
                         { { 128, 16, { PT::MOUNTAIN_RED, 4 }, { cityLayer() }, {}, {} } } };
            case Level::LV_CITY_3:
                return { 64, 112, 0, 0, [] { return std::make_unique<AvoidWallsGoal>(); }, "",
                         { { 64, 12, { PT::MIDNIGHT_BLUE, 4 }, {}, {}, {} } } };
            case Level::LV_CITY_4:
                return { 16, 48, 0, 0, nullptr, "",
                         { { 128, 32, { PT::GRAYSCALE, 7 }, { cityLayer() }, { rainLayer() }, {} } } };
            case Level::LV_SNEAK:
                return { 16, 224, 0, 0, [] { return plainGoal("!Don't let yourself be by the guards!"); },
                         "Guards can see 'bout 8 blocks 'head & 2 blocks 'bove & below them.",
                         { { 256, 20, { PT::POISON_PURPLE, 2 }, {}, {}, {} } } };
            default: // LV_CITY_1, and every id outside the list
                return { 192, 176, 160, 0, [] { return std::make_unique<CollectGoal>(10000); },
                         "Gems o' average brightness are worth 100\t, particularly bright gems are worth 250\t, "
                         "& particularly dark gems are worth 500\t.",
                         { { 224, 16, { PT::MIDNIGHT_BLUE, 4 }, { cityLayer() }, {},
                             { door(1, 32, 32, 140, 160, 0, 16), door(1, 272, 32, 170, 200, 0, 16) } },
                           { 20, 9, { PT::SUNNY_YELLOW, 4 }, {}, {},
                             { door(0, 2448, 176, 0, 5, 0, 16), door(0, 2896, 176, 15, 20, 0, 16) } } } };
        }
    }

    Level::LevelName gridLevel(Level::LevelName id)
    {
        return id >= Level::LV_SEWER_1 && id < Level::LV_LIMIT ? id : Level::LV_CITY_1;
    }

    std::vector<int> gridIds(const int* ids, int size)
    {
        return ids ? std::vector<int>(ids, ids + size) : std::vector<int>{};
    }

    Map buildMap(Level::LevelName level, int index, MapEntry entry)
    {
        std::vector<int> blocks;
        std::vector<int> sprites;
        if (const LevelTables::MapGrid* grid = LevelTables::find(level, index))
        {
            blocks = gridIds(grid->blocks, grid->blocks_size);
            sprites = gridIds(grid->sprites, grid->sprites_size);
        }
        return Map(std::move(blocks), std::move(sprites), entry.width, entry.height, entry.palette,
                   std::move(entry.backgrounds), std::move(entry.warps), std::move(entry.foregrounds));
    }
}

Level::Level(LevelName id) : id_(id)
{
    giveDefaultGoal();
    LevelEntry entry = catalogue(id);
    const LevelName grids = gridLevel(id);
    for (std::size_t i = 0; i < entry.maps.size(); ++i)
        maps_.push_back(buildMap(grids, static_cast<int>(i), std::move(entry.maps[i])));
    entrance_x_ = entry.entrance_x;
    entrance_y_ = entry.entrance_y;
    camera_x_ = entry.camera_x;
    camera_y_ = entry.camera_y;
    if (entry.goal)
        changeGoal(entry.goal());
    message_ = entry.message;
    default_entrance_x_ = entrance_x_;
    default_entrance_y_ = entrance_y_;
}
