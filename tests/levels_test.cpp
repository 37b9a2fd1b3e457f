// The compiled level catalogue: every map's size, the telling values of the
// designed maps, and the rules, entrances and doors of each level.
#include "progress/goal.hpp"
#include "world/level.hpp"
#include "world/level_tables.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
    using PT = Palette::PaletteType;

    // One row describes what a single map must look like. The backgrounds, foregrounds and doors
    // are counts, so the test compares how many there are and not what they hold.
    struct MapSize
    {
        Level::LevelName level;
        int map;
        int width;
        int height;
        Palette::PaletteSet palette;
        std::size_t backgrounds;
        std::size_t foregrounds;
        // True expects a sprite grid as large as the block grid, so 224 * 16 = 3584 cells for the
        // first row; false expects no sprite cells.
        bool sprites;
        std::size_t doors;
    };

    const MapSize MAP_SIZES[] = {
        { Level::LV_CITY_1, 0, 224, 16, { PT::MIDNIGHT_BLUE, 4 }, 1, 0, true, 2 },
        { Level::LV_CITY_1, 1, 20, 9, { PT::SUNNY_YELLOW, 4 }, 0, 0, false, 2 },
        { Level::LV_SEWER_1, 0, 64, 64, { PT::MOUNTAIN_RED, 4 }, 0, 1, false, 0 },
        { Level::LV_WOODS_1, 0, 128, 10, { PT::CLASSIC_GREEN, 2 }, 2, 0, false, 0 },
        { Level::LV_MOUNTAIN_1, 0, 64, 12, { PT::DUSTY_BROWN, 2 }, 1, 0, false, 0 },
        { Level::LV_SAW, 0, 128, 10, { PT::ICY_BLUE, 5 }, 1, 0, true, 0 },
        { Level::LV_WOODS_2, 0, 256, 32, { PT::SUNNY_YELLOW, 2 }, 2, 0, false, 0 },
        { Level::LV_CITY_2, 0, 128, 16, { PT::MOUNTAIN_RED, 4 }, 1, 0, false, 0 },
        { Level::LV_CITY_3, 0, 64, 12, { PT::MIDNIGHT_BLUE, 4 }, 0, 0, false, 0 },
        { Level::LV_CITY_4, 0, 128, 32, { PT::GRAYSCALE, 7 }, 1, 1, true, 0 },
        { Level::LV_SNEAK, 0, 256, 20, { PT::POISON_PURPLE, 2 }, 0, 0, true, 0 },
    };

    // Tallies how often each block id occurs. Id 0 is an empty cell and gets no entry, so callers
    // must treat a missing id as a count of 0.
    std::map<int, int> idCounts(const Map& map)
    {
        std::map<int, int> counts;
        for (int i = 0; i < map.blocksSize(); ++i)
            if (map.block(i) != 0)
                ++counts[map.block(i)];
        return counts;
    }

    int nonEmpty(const Map& map)
    {
        int n = 0;
        for (const auto& [id, count] : idCounts(map))
            n += count;
        return n;
    }

    // Blocks are stored row by row: in the 20 wide cellar, column 2 of row 1 is index 22. The
    // column is not checked, and one at or past the width would read a cell of a later row.
    int blockAt(const Map& map, int column, int row) { return map.block(row * map.widthBlocks() + column); }

    // The ids used more than any other id, most used first.
    void expectMostUsed(const Map& map, const std::vector<std::pair<int, int>>& expected)
    {
        std::map<int, int> counts = idCounts(map);
        // The last listed count is the bound for the ids not listed, so the list must not be empty
        // and must end with its smallest count.
        int least_expected = expected.back().second;
        for (const auto& [id, count] : expected)
        {
            EXPECT_EQ(counts[id], count) << "id " << id;
            counts.erase(id);
        }
        // A tie fails too, so a list cannot omit an equally common id. For the cellar the listed
        // counts make 96 + 12 + 4 + 2 = 114 of 116 filled cells, and the bound of 2 means that the
        // other two cells hold two different ids.
        for (const auto& [id, count] : counts)
            EXPECT_LT(count, least_expected) << "id " << id << " is used as often as the listed ones";
    }
}

TEST(LevelCatalogue, EveryMapExistsWithItsSizePaletteLayersAndDoors)
{
    for (const MapSize& expected : MAP_SIZES)
    {
        SCOPED_TRACE(Level::NameOLevel(expected.level) + " map " + std::to_string(expected.map));
        Level level(expected.level);
        ASSERT_LT(static_cast<std::size_t>(expected.map), level.maps().size());
        const Map& map = level.maps()[static_cast<std::size_t>(expected.map)];
        EXPECT_EQ(map.widthBlocks(), expected.width);
        EXPECT_EQ(map.heightBlocks(), expected.height);
        EXPECT_EQ(map.blocksSize(), expected.width * expected.height);
        EXPECT_EQ(map.spritesSize(), expected.sprites ? expected.width * expected.height : 0);
        EXPECT_EQ(map.palette(), expected.palette);
        EXPECT_EQ(map.backgrounds().size(), expected.backgrounds);
        EXPECT_EQ(map.foregrounds().size(), expected.foregrounds);
        EXPECT_EQ(map.warps().size(), expected.doors);

        // The grid in LevelTables is checked as well as the built map, so a difference in size
        // between the two shows up here.
        const LevelTables::MapGrid* grid = LevelTables::find(expected.level, expected.map);
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->width, expected.width);
        EXPECT_EQ(grid->height, expected.height);
    }
    EXPECT_EQ(Level(Level::LV_CITY_1).maps().size(), 2u);
}

namespace
{
    struct Cell
    {
        int column;
        int row;
        int id;
    };

    // What the catalogue fixes of a designed map's grids: how many cells are
    // filled, the most used block ids with their counts (every other id is
    // used less than the last of them), the notable blocks, and every sprite.
    struct TellingValues
    {
        Level::LevelName level;
        int map;
        int non_empty;
        std::vector<std::pair<int, int>> most_used;
        std::vector<Cell> blocks;
        std::vector<Cell> sprites;
    };

    // The columns rise from left to right because the test compares sprites in the order of their
    // index; the same sprites in another order would fail.
    std::vector<Cell> row12Hydrants()
    {
        std::vector<Cell> hydrants;
        for (int column : { 27, 46, 87, 99, 133, 171, 212 })
            hydrants.push_back({ column, 12, 1 });
        return hydrants;
    }

    // The filled cells and the most used ids can together pin down the rest of a map. LV_SNEAK has
    // 256 * 20 - 223 = 4897 filled cells, 4896 of them id 91, so the one left is the id 4 at
    // column 7, row 12. LV_CITY_3 has 212 + 7 = 219, which leaves no room for another id.
    const TellingValues TELLING[] = {
        { Level::LV_CITY_1, 0, 1407, { { 66, 444 }, { 65, 212 }, { 72, 178 }, { 83, 79 }, { 1, 71 } },
          { { 36, 4, 4 }, { 152, 14, 97 }, { 153, 14, 97 }, { 180, 14, 97 }, { 181, 14, 97 } }, row12Hydrants() },
        { Level::LV_CITY_1, 1, 116, { { 94, 96 }, { 69, 12 }, { 1, 4 }, { 113, 2 } },
          { { 2, 0, 113 }, { 17, 0, 113 } }, {} },
        // Soupy Sewers
        { Level::LV_SEWER_1, 0, 3334, { { 96, 2935 }, { 1, 88 }, { 104, 74 }, { 105, 69 } }, { { 10, 3, 92 } }, {} },
        // Wasabi Woods
        { Level::LV_WOODS_1, 0, 522, { { 49, 211 }, { 33, 99 }, { 17, 86 }, { 1, 42 } }, { { 125, 3, 92 } }, {} },
        // Mustard Mountain
        { Level::LV_MOUNTAIN_1, 0, 264, { { 60, 172 }, { 55, 38 }, { 1, 14 } }, {}, {} },
        // Sawdust Crush
        { Level::LV_SAW, 0, 83, { { 109, 31 }, { 95, 16 }, { 69, 10 } }, {}, { { 0, 0, 64 } } },
        // Windy Woods
        { Level::LV_WOODS_2, 0, 520, { { 49, 236 }, { 50, 58 }, { 51, 56 }, { 33, 47 } }, { { 83, 7, 92 } }, {} },
        // Skyscraper Caper
        { Level::LV_CITY_2, 0, 603, { { 67, 184 }, { 83, 167 }, { 1, 65 }, { 81, 53 } }, { { 97, 9, 92 } }, {} },
        // Sum Demo
        { Level::LV_CITY_3, 0, 219, { { 91, 212 }, { 1, 7 } }, {}, {} },
        // The Streets o' Storms
        { Level::LV_CITY_4, 0, 559, { { 67, 138 }, { 66, 120 }, { 83, 102 }, { 65, 60 } }, { { 5, 2, 92 } }, { { 16, 28, 1 } } },
        // Golden Gear Solid
        { Level::LV_SNEAK, 0, 256 * 20 - 223, { { 91, 256 * 20 - 224 } }, { { 7, 12, 4 } }, { { 25, 15, 2 } } },
    };
}

TEST(LevelCatalogue, DesignedMapsHaveTheirTellingValues)
{
    for (const TellingValues& expected : TELLING)
    {
        SCOPED_TRACE(Level::NameOLevel(expected.level) + " map " + std::to_string(expected.map));
        Level level(expected.level);
        const Map& map = level.maps().at(static_cast<std::size_t>(expected.map));
        EXPECT_EQ(nonEmpty(map), expected.non_empty);
        expectMostUsed(map, expected.most_used);
        for (const Cell& cell : expected.blocks)
            EXPECT_EQ(blockAt(map, cell.column, cell.row), cell.id) << cell.column << "," << cell.row;

        // Every sprite cell that is not 0 is collected, so an extra sprite fails as well as a
        // missing one, whereas blocks are checked just at the listed cells. A map without a sprite
        // grid yields an empty list.
        std::vector<std::tuple<int, int, int>> sprites;
        for (int i = 0; i < map.spritesSize(); ++i)
            if (map.sprite(i) != 0)
                sprites.emplace_back(map.mapX(i), map.mapY(i), map.sprite(i));
        std::vector<std::tuple<int, int, int>> expected_sprites;
        for (const Cell& cell : expected.sprites)
            expected_sprites.emplace_back(cell.column, cell.row, cell.id);
        EXPECT_EQ(sprites, expected_sprites);
    }
}

TEST(LevelCatalogue, BlueberryBurroughsStreetHasWarpBlocksOnlyAtItsManholes)
{
    // TELLING places id 97 in columns 152, 153, 180 and 181 of row 14, so a count of 4 means that
    // the street has no others.
    EXPECT_EQ(idCounts(Level(Level::LV_CITY_1).maps()[0])[97], 4);
}

TEST(LevelCatalogue, BlueberryBurroughsOffersTheTenThousandOnlyThroughTheCellar)
{
    Level level(Level::LV_CITY_1);
    auto worth = [](const Map& map) {
        const std::map<int, int> counts = idCounts(map);
        auto count = [&](int id) { return counts.count(id) ? counts.at(id) : 0; };
        return count(1) * 100 + count(2) * 250 + count(3) * 500;
    };
    const int street = worth(level.maps()[0]);
    const int cellar = worth(level.maps()[1]);
    // The street alone must fall short of the goal, and both maps together must reach it. The
    // cellar has four blocks of id 1, worth 400, and two more filled cells with different ids,
    // worth 250 + 500 at most, so the street has to hold at least 10000 - 1150 = 8850. Changing
    // the gems on either map can break one of these bounds.
    EXPECT_LT(street, 10000);
    EXPECT_GE(street + cellar, 10000);
    EXPECT_GT(idCounts(level.maps()[0])[2], 0);
    EXPECT_GT(idCounts(level.maps()[0])[3], 0);
}

TEST(LevelCatalogue, StreetDoorsLeadIntoTheCellarAndBackBesideTheManholes)
{
    Level level(Level::LV_CITY_1);
    const Map& street = level.maps()[0];
    const Map& cellar = level.maps()[1];
    // getWarp() takes positions with 16000 units to a block, while the entrances use 16: column
    // 152 becomes 2432000 here, and an entranceX of 2448 is column 153.
    auto at = [](int column, int row) { return std::pair{ column * 16000, row * 16000 }; };

    struct DoorCase { const Map* map; int column; int row; int to; int x; int y; };
    // A street door covers an area and not one cell, so several cases share one: columns 140, 152
    // and 160 lead to the same place. Row 16 is just below the street's last row, 15, and must
    // still find the door.
    const DoorCase cases[] = {
        { &street, 152, 14, 1, 32, 32 },  { &street, 140, 0, 1, 32, 32 },   { &street, 160, 16, 1, 32, 32 },
        { &street, 180, 14, 1, 272, 32 }, { &street, 200, 16, 1, 272, 32 }, { &cellar, 2, 0, 0, 2448, 176 },
        { &cellar, 17, 0, 0, 2896, 176 },
    };
    for (const DoorCase& c : cases)
    {
        const auto [x, y] = at(c.column, c.row);
        const Warp* door = c.map->getWarp(x, y);
        ASSERT_NE(door, nullptr) << c.column << "," << c.row;
        EXPECT_EQ(door->mapNum(), c.to);
        EXPECT_EQ(door->entranceX(), c.x);
        EXPECT_EQ(door->entranceY(), c.y);
    }
    // Column 165 lies between the two door areas and 139 just left of the first, so both must find
    // nothing.
    EXPECT_EQ(street.getWarp(at(165, 14).first, at(165, 14).second), nullptr);
    EXPECT_EQ(street.getWarp(at(139, 14).first, at(139, 14).second), nullptr);

    // Arriving from the cellar lands beside a manhole on solid ground, not in
    // it; the manhole itself is open, its ladder (74) going down to the warp.
    constexpr int MANHOLE_LADDER = 74;
    // These are the arrival columns of the cellar's doors: 2448 / 16 = 153 and 2896 / 16 = 181, in
    // row 176 / 16 = 11. Rows 11 and 12 must be empty and row 13 filled.
    for (int column : { 153, 181 })
    {
        EXPECT_NE(blockAt(street, column, 13), 0) << column;
        EXPECT_EQ(blockAt(street, column - 1, 13), MANHOLE_LADDER) << column;
        EXPECT_EQ(blockAt(street, column - 1, 14), 97) << column;
        EXPECT_EQ(blockAt(street, column, 11), 0) << column;
        EXPECT_EQ(blockAt(street, column, 12), 0) << column;
    }
}

TEST(LevelCatalogue, RulesMessagesAndEntrances)
{
    using GT = Goal::GoalType;
    // The value goes with the goal type: 10000 for COLLECT, 60 for TIMED, -100 for WINDY and 0 for
    // the others. The entrance x and y have 16 to a block, so 192, 176 is column 12, row 11.
    struct Case { Level::LevelName id; GT type; int value; const char* goal_message; const char* message; int x; int y; };
    const Case cases[] = {
        { Level::LV_CITY_1, GT::COLLECT, 10000, "¡Collect 10,000\t!",
          "Gems o' average brightness are worth 100\t, particularly bright gems are worth 250\t, & particularly "
          "dark gems are worth 500\t.",
          192, 176 },
        { Level::LV_SEWER_1, GT::NORMAL, 0, "¡Get the key!", "", 48, 48 },
        { Level::LV_WOODS_1, GT::NORMAL, 0, "¡Get the key!", "", 16, 80 },
        { Level::LV_MOUNTAIN_1, GT::NORMAL, 0, "¡Get the key!", "", 32, 112 },
        { Level::LV_SAW, GT::NORMAL, 0, "¡Get 'way from the saw!", "", 224, 80 },
        { Level::LV_WOODS_2, GT::WINDY, -100, "O, fun: a lazy wind gimmick.", "", 80, 432 },
        { Level::LV_CITY_2, GT::TIMED, 60, "¡Don't let time run out!", "", 64, 144 },
        { Level::LV_CITY_3, GT::AVOID_WALLS, 0, "¡Don't bump into any walls!", "", 64, 112 },
        { Level::LV_CITY_4, GT::NORMAL, 0, "¡Get the key!", "", 16, 48 },
        { Level::LV_SNEAK, GT::NORMAL, 0, "!Don't let yourself be by the guards!",
          "Guards can see 'bout 8 blocks 'head & 2 blocks 'bove & below them.", 16, 224 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(Level::NameOLevel(c.id));
        Level level(c.id);
        EXPECT_EQ(level.id(), c.id);
        ASSERT_NE(level.goal(), nullptr);
        EXPECT_EQ(level.goal()->type(), c.type);
        EXPECT_EQ(level.goal()->value(), c.value);
        EXPECT_EQ(level.goal()->message(), c.goal_message);
        EXPECT_EQ(level.message(), c.message);
        EXPECT_EQ(level.entranceX(), c.x);
        EXPECT_EQ(level.entranceY(), c.y);
        EXPECT_EQ(level.cameraX(), c.id == Level::LV_CITY_1 ? 160 : 0);
        EXPECT_EQ(level.cameraY(), 0);
        EXPECT_EQ(level.currentMapIndex(), 0);
    }
}

TEST(LevelCatalogue, UnknownIdsBuildBlueberryBurroughsButKeepTheirNumber)
{
    // The ids -1 and 10 lie directly outside the valid range of 0 to 9, and 42 well beyond it. The
    // fallback is recognised by its two maps, its entrance and its COLLECT goal.
    for (int id : { -1, 10, 42 })
    {
        Level level(static_cast<Level::LevelName>(id));
        EXPECT_EQ(level.maps().size(), 2u) << id;
        EXPECT_EQ(level.entranceX(), 192);
        ASSERT_NE(level.goal(), nullptr);
        EXPECT_EQ(level.goal()->type(), Goal::GoalType::COLLECT);
        EXPECT_EQ(Level::NameOLevel(id), "MISSINGNAME");
    }
    const char* names[] = { "Blueberry Burroughs", "Soupy Sewers", "Wasabi Woods", "Mustard Mountain",
                            "Sawdust Crush", "Windy Woods", "Skyscraper Caper", "Sum Demo",
                            "The Streets o' Storms", "Golden Gear Solid" };
    // The names are indexed by level id, so their order must follow the enum, and raising LV_LIMIT
    // needs a name added or the loop reads past the array.
    for (int id = 0; id < Level::LV_LIMIT; ++id)
        EXPECT_EQ(Level::NameOLevel(id), names[id]);
}
