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
    // The far woods move at a quarter of the camera's horizontal movement and the near ones at
    // half, so the nearer trees pass faster. At a camera x of 1000 the far picture starts at
    // column 250 and the near one at 500. Both follow the camera fully up and down.
    Background farWoods() { return Background(Sheet::LVBG_WOODS, 256, 256, 0, 0, 0.25, 1.0, 0); }
    Background nearWoods() { return Background(Sheet::LVBG_WOODS2, 640, 256, 0, 0, 0.5, 1.0, 0); }
    // This picture repeats every 64 columns: a camera x of 200 gives 100 at half speed, and 100 %
    // 64 starts it at column 36.
    Background mountainLayer() { return Background(Sheet::LVBG_MOUNTAIN, 64, 192, 0, 0, 0.5, 1.0, 0); }
    // At twice the camera's movement the smog passes faster than the room itself, like something
    // in front of it.
    Background smogLayer() { return Background(Sheet::LVBG_SMOG, 16, 16, 0, 0, 2.0, 2.0, 0); }
    // Speed 0 pins the rain to the view wherever the camera goes. The last frame index of 1 means
    // two frames, the second starting 8 pixels to the right in the sheet.
    Background rainLayer() { return Background(Sheet::LVBG_RAIN, 8, 8, 0, 0, 0.0, 0.0, 1); }

    struct Point
    {
        int x = 0;
        int y = 0;
    };

    // A door of a map: the map it leads to, where she comes out there
    // (pixels), and the area of blocks of this map that leads through it
    // (columns and rows, every bound inclusive).
    struct DoorEntry
    {
        // Index into the maps list of the same level, counted from 0.
        int to_map;
        Point entrance;
        // In the first level the doors lead back into each other's areas. With blocks of 16
        // pixels, entrance x 32 is column 2 of map 1, inside the 0 to 5 of a door back; that
        // door's entrance x 2448 is column 153 of map 0, inside 140 to 160.
        int left;
        int right;
        int top;
        // A bound may lie past the edge of the map: 0 to 16 in a map 16 blocks high simply takes
        // in all its rows, 0 to 15.
        int bottom;

        Warp warp() const
        {
            return Warp(to_map, entrance.x, entrance.y, left, right, top, bottom, Warp::NO_CAMERA, Warp::NO_CAMERA);
        }
    };

    // The position of an entry in its level's list is its map number, used both by the doors and
    // to find its compiled grids. Reordering the list therefore means changing those too.
    struct MapEntry
    {
        // In blocks.
        int width;
        int height;
        Palette::PaletteSet palette;
        std::vector<Background> backgrounds = {};
        std::vector<Background> foregrounds = {};
        std::vector<DoorEntry> doors = {};
    };

    // The table names these fields in its initialisers, which must keep the order declared here
    // but may leave out those with a default. The goal is a function because a level owns its
    // goal: each level built calls it for a new one.
    struct LevelEntry
    {
        Level::LevelName level;
        // Where she starts and where the camera starts, in pixels.
        Point entrance;
        Point camera = {};
        // Null keeps the default goal.
        std::function<std::unique_ptr<Goal>()> goal = nullptr;
        // What the level's message blocks say.
        const char* message = "";
        std::vector<MapEntry> maps;
    };

    // Differs from the default goal in its message alone.
    std::unique_ptr<Goal> plainGoal(const char* message)
    {
        return std::make_unique<Goal>(message, Goal::GoalType::NORMAL, 0);
    }

    // Made at its first use, as the first level is built.
    const std::vector<LevelEntry>& catalogue()
    {
        // Being static, the list is built once and stays in place, so entryOf can hand out
        // references into it.
        static const std::vector<LevelEntry> levels = {
            {
                .level = Level::LV_CITY_1,
                .entrance = { 192, 176 },
                .camera = { 160, 0 },
                .goal = [] { return std::make_unique<CollectGoal>(10000); },
                .message = "Gems o' average brightness are worth 100\t, particularly bright gems are worth 250\t, "
                           "& particularly dark gems are worth 500\t.",
                .maps = {
                    {
                        .width = 224,
                        .height = 16,
                        .palette = { PT::MIDNIGHT_BLUE, 4 },
                        .backgrounds = { cityLayer() },
                        .doors = {
                            { .to_map = 1, .entrance = { 32, 32 }, .left = 140, .right = 160, .top = 0, .bottom = 16 },
                            { .to_map = 1, .entrance = { 272, 32 }, .left = 170, .right = 200, .top = 0, .bottom = 16 },
                        },
                    },
                    {
                        .width = 20,
                        .height = 9,
                        .palette = { PT::SUNNY_YELLOW, 4 },
                        .doors = {
                            { .to_map = 0, .entrance = { 2448, 176 }, .left = 0, .right = 5, .top = 0, .bottom = 16 },
                            { .to_map = 0, .entrance = { 2896, 176 }, .left = 15, .right = 20, .top = 0, .bottom = 16 },
                        },
                    },
                },
            },
            {
                .level = Level::LV_SEWER_1,
                .entrance = { 48, 48 },
                .maps = { { .width = 64, .height = 64, .palette = { PT::MOUNTAIN_RED, 4 },
                            .foregrounds = { smogLayer() } } },
            },
            {
                .level = Level::LV_WOODS_1,
                .entrance = { 16, 80 },
                .maps = { { .width = 128, .height = 10, .palette = { PT::CLASSIC_GREEN, 2 },
                            .backgrounds = { farWoods(), nearWoods() } } },
            },
            {
                .level = Level::LV_MOUNTAIN_1,
                .entrance = { 32, 112 },
                .maps = { { .width = 64, .height = 12, .palette = { PT::DUSTY_BROWN, 2 },
                            .backgrounds = { mountainLayer() } } },
            },
            {
                .level = Level::LV_SAW,
                .entrance = { 224, 80 },
                .goal = [] { return plainGoal("¡Get 'way from the saw!"); },
                .maps = { { .width = 128, .height = 10, .palette = { PT::ICY_BLUE, 5 },
                            .backgrounds = { cityLayer() } } },
            },
            {
                .level = Level::LV_WOODS_2,
                .entrance = { 80, 432 },
                .goal = [] { return std::make_unique<WindyGoal>(Direction::Horizontal::LEFT, 100u); },
                .maps = { { .width = 256, .height = 32, .palette = { PT::SUNNY_YELLOW, 2 },
                            .backgrounds = { farWoods(), nearWoods() } } },
            },
            {
                .level = Level::LV_CITY_2,
                .entrance = { 64, 144 },
                .goal = [] { return std::make_unique<TimedGoal>(60); },
                .maps = { { .width = 128, .height = 16, .palette = { PT::MOUNTAIN_RED, 4 },
                            .backgrounds = { cityLayer() } } },
            },
            {
                .level = Level::LV_CITY_3,
                .entrance = { 64, 112 },
                .goal = [] { return std::make_unique<AvoidWallsGoal>(); },
                .maps = { { .width = 64, .height = 12, .palette = { PT::MIDNIGHT_BLUE, 4 } } },
            },
            {
                .level = Level::LV_CITY_4,
                .entrance = { 16, 48 },
                .maps = { { .width = 128, .height = 32, .palette = { PT::GRAYSCALE, 7 },
                            .backgrounds = { cityLayer() }, .foregrounds = { rainLayer() } } },
            },
            {
                .level = Level::LV_SNEAK,
                .entrance = { 16, 224 },
                .goal = [] { return plainGoal("!Don't let yourself be by the guards!"); },
                .message = "Guards can see 'bout 8 blocks 'head & 2 blocks 'bove & below them.",
                .maps = { { .width = 256, .height = 20, .palette = { PT::POISON_PURPLE, 2 } } },
            },
        };
        return levels;
    }

    // An id outside the list builds the first level.
    const LevelEntry& entryOf(Level::LevelName id)
    {
        // The search goes by the level field, not by position. The first place in the list still
        // matters, as it is the fallback.
        for (const LevelEntry& entry : catalogue())
            if (entry.level == id)
                return entry;
        return catalogue().front();
    }

    // Applies the same fallback as entryOf to the compiled grids. An id of 12 gets the rooms of
    // LV_CITY_1 and, through this, its grids as well, so sizes and cells belong together.
    Level::LevelName gridLevel(Level::LevelName id)
    {
        return id >= Level::LV_SEWER_1 && id < Level::LV_LIMIT ? id : Level::LV_CITY_1;
    }

    std::vector<int> gridIds(const int* ids, int size)
    {
        // A null pointer, as for a map without sprites, becomes an empty grid.
        return ids ? std::vector<int>(ids, ids + size) : std::vector<int>{};
    }

    // Joins a table entry with its compiled grids. When none are found both id lists stay empty:
    // the map keeps its width and height but has no cells to read.
    Map buildMap(Level::LevelName level, int index, const MapEntry& entry)
    {
        std::vector<int> blocks;
        std::vector<int> sprites;
        if (const LevelTables::MapGrid* grid = LevelTables::find(level, index))
        {
            blocks = gridIds(grid->blocks, grid->blocks_size);
            sprites = gridIds(grid->sprites, grid->sprites_size);
        }
        std::vector<Warp> warps;
        for (const DoorEntry& door : entry.doors)
            warps.push_back(door.warp());
        // The local lists are moved in, while the layers are copied from the shared entry. Each
        // map thus animates layers of its own and the table stays unchanged.
        return Map(std::move(blocks), std::move(sprites), entry.width, entry.height, entry.palette, entry.backgrounds,
                   std::move(warps), entry.foregrounds);
    }
}

Level::Level(LevelName id) : id_(id)
{
    // Set first, so that an entry without a goal function leaves the level with this one.
    giveDefaultGoal();
    const LevelEntry& entry = entryOf(id);
    const LevelName grids = gridLevel(id);
    // The rooms come from the entry and the cells from the grid level, matched by the same index.
    for (std::size_t i = 0; i < entry.maps.size(); ++i)
        maps_.push_back(buildMap(grids, static_cast<int>(i), entry.maps[i]));
    entrance_x_ = entry.entrance.x;
    entrance_y_ = entry.entrance.y;
    camera_x_ = entry.camera.x;
    camera_y_ = entry.camera.y;
    if (entry.goal)
        changeGoal(entry.goal());
    // Copied into a std::string, so an entry's message may be empty but not null.
    message_ = entry.message;
    // Kept as the place reset() goes back to, so they are taken once the entrance is known.
    default_entrance_x_ = entrance_x_;
    default_entrance_y_ = entrance_y_;
}
