/*
 * Checks block grids, parallax layers and levels without opening a window. Map tests build small
 * grids by hand and query them; Background tests render into a DrawRecorder and compare the source
 * and destination rectangles it collected. The LevelWarp tests put the heroine in a door, call
 * Level::warp and then look at map index, position, sprites and palette together. Three units meet
 * here: a block is 16 pixels and a pixel is 1000 sub-pixels, so a block is 16000 sub-pixels.
 */
#include "core/game.hpp"
#include "core/game_state.hpp"
#include "sprites/camera.hpp"
#include "sprites/sprite_system.hpp"
#include "support/draw_recorder.hpp"
#include "world/background.hpp"
#include "world/level.hpp"
#include "world/map.hpp"
#include "world/warp.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
    // The palette every gridMap() map carries and PaletteScreen starts with, so a switch to
    // another palette and back can be told apart.
    constexpr Palette::PaletteSet GREY = { Palette::PaletteType::GRAYSCALE, 1 };

    // Builds a map from only the parts a test cares about. The vectors are taken by value and
    // moved on, so callers can pass braced lists.
    Map gridMap(std::vector<int> blocks, std::vector<int> sprites, int w, int h, std::vector<Warp> warps = {})
    {
        return Map(std::move(blocks), std::move(sprites), w, h, GREY, {}, std::move(warps), {});
    }

    // SDL_Rect is a plain C struct without operator==, so the fields are compared one by one.
    bool same(const SDL_Rect& a, const SDL_Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }
}

TEST(Map, GridLayoutAndSizes)
{
    // Cells are stored row by row: with a width of 3, index 4 is column 4 % 3 = 1 of row 4 / 3 = 1
    // and holds the fifth value, 5.
    const Map map = gridMap({ 1, 2, 3, 4, 5, 6 }, {}, 3, 2);
    EXPECT_EQ(map.widthPixels(), 48);
    EXPECT_EQ(map.heightPixels(), 32);
    EXPECT_EQ(map.mapX(2), 2); // last column of row 0
    EXPECT_EQ(map.mapY(2), 0);
    EXPECT_EQ(map.mapX(3), 0); // first column of row 1
    EXPECT_EQ(map.mapY(3), 1);
    EXPECT_EQ(map.block(4), 5);
    EXPECT_EQ(map.spritesSize(), 0); // a map without sprites

    // Only width × height cells are read, however long the grid.
    EXPECT_EQ(gridMap({ 1, 2, 3, 4, 5, 6, 7, 8 }, { 0, 1, 0, 0, 0, 0, 9 }, 3, 2).blocksSize(), 6);
    // The sprite grid is capped in the same way: seven entries are given, and the trailing 9 lies
    // beyond the 3 x 2 = 6 cells.
    EXPECT_EQ(gridMap({ 1, 2, 3, 4, 5, 6, 7, 8 }, { 0, 1, 0, 0, 0, 0, 9 }, 3, 2).spritesSize(), 6);
    // A grid shorter than the map is not padded: two blocks stay two although the map has six
    // cells.
    EXPECT_EQ(gridMap({ 1, 2 }, { 1 }, 3, 2).blocksSize(), 2);
    EXPECT_EQ(gridMap({ 1, 2 }, { 1 }, 3, 2).spritesSize(), 1);
}

// changed() is raised by an edit and lowered by update(), so update() runs before each new edit;
// otherwise the flag of the previous edit would satisfy the check.
TEST(Map, BlockChangesMarkTheMapChanged)
{
    Map map = gridMap({ 1, 2, 3, 4, 5, 6 }, {}, 3, 2);
    EXPECT_TRUE(map.changed()); // a new map is always built
    map.update();
    EXPECT_FALSE(map.changed());

    map.changeBlock(1, 9);
    EXPECT_EQ(map.block(1), 9);
    EXPECT_TRUE(map.changed());
    map.update();

    // Deleting writes block 0 into the cell; the grid keeps its length and the other indices stay
    // where they are.
    map.deleteBlock(5);
    EXPECT_EQ(map.block(5), 0);
    EXPECT_TRUE(map.changed());

    // Indices below the grid, one past its end and far outside: the flag still goes up, but no
    // cell is written.
    for (int outside : { -1, 6, 100 })
    {
        map.update();
        map.changeBlock(outside, 7);
        EXPECT_TRUE(map.changed()) << outside;
    }
    // The sum of all edits so far: the 9 at index 1 and the erased index 5. A 7 anywhere would
    // mean an outside index had reached the grid.
    const std::vector<int> expected = { 1, 9, 3, 4, 5, 0 };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(map.block(i), expected[static_cast<std::size_t>(i)]);

    // A copy carries the erasure and its own flag.
    Map copy = map;
    copy.update();
    EXPECT_EQ(copy.block(5), 0);
    EXPECT_TRUE(map.changed());
}

// getWarp() takes sub-pixels, reduces them to a column and row, and returns the first door in list
// order that contains them, or null.
TEST(Map, GetWarpPicksTheFirstDoorWithInclusiveBounds)
{
    const int B = 16000; // one block in sub-pixels
    // The first number is the target map, the next two the arrival point. The four after that are
    // bounds in blocks: first and last column, then first and last row, both ends included. Doors
    // 1 and 2 share column 5 in rows 2 and 3.
    const Map map = gridMap({}, {}, 40, 10,
                            {
                                Warp(1, 10, 20, 5, 5, 0, 3, -1, -1),  // one column, rows 0..3
                                Warp(2, 30, 40, 4, 8, 2, 6, -1, -1),  // overlaps the first
                                Warp(3, 50, 60, 0, 1, 0, 0, -1, -1),
                            });
    struct Case
    {
        const char* name;
        int x, y;
        int map_num; // -1: no door
    };
    // Positions sit one sub-pixel either side of a bound: 6 * B - 1 is still column 5, while 6 * B
    // is column 6. For -15999, division by 16000 truncates to 0, where rounding down would give
    // column -1 and no door.
    const Case cases[] = {
        { "inside the single column", 5 * B + 8000, 1 * B, 1 },
        { "on the right and bottom bounds of the first door", 6 * B - 1, 4 * B - 1, 1 },
        { "the overlap goes to the earlier door", 5 * B, 3 * B, 1 },
        { "just right of the first door", 6 * B, 3 * B, 2 },
        { "inside the second only", 8 * B + 15999, 6 * B + 15999, 2 },
        { "below the second", 8 * B, 7 * B, -1 },
        { "left of the second", 4 * B - 1, 5 * B, -1 },
        { "a negative sub-pixel position truncates to column 0", -15999, 0, 3 },
        { "nowhere", 30 * B, 9 * B, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Warp* warp = map.getWarp(c.x, c.y);
        if (c.map_num < 0)
            EXPECT_EQ(warp, nullptr);
        else
        {
            // Stops here on null, since the next line dereferences the pointer.
            ASSERT_NE(warp, nullptr);
            EXPECT_EQ(warp->mapNum(), c.map_num);
        }
    }
    EXPECT_EQ(map.getWarp(5 * B, 0)->entranceX(), 10);
    EXPECT_EQ(map.getWarp(5 * B, 0)->entranceY(), 20);
    EXPECT_EQ(map.getWarp(5 * B, 0)->cameraX(), -1);
}

// A layer's source starts at camera times speed, modulo the picture size, plus the offset; pieces
// then follow until the 320 by 144 view is full.
TEST(Background, TilesAcrossTheViewWithParallax)
{
    struct Expected
    {
        SDL_Rect source;
        SDL_Rect dest;
    };
    struct Case
    {
        const char* name;
        Background layer;
        int camera_x, camera_y;
        std::vector<Expected> pieces;
    };
    const Graphics::SpriteSheet sheet = Graphics::SpriteSheet::LVBG_CITY;
    // In the first case 100 x 0.5 = 50, so the first piece has 264 - 50 = 214 columns and the
    // second fills the remaining 320 - 214 = 106 from column 0. With an offset of 14 the start
    // becomes 64 and the split 200 and 120. With camera x -120 the start is -60, which leaves 264
    // + 60 = 324 columns, enough for one piece of 320.
    const Case cases[] = {
        { "264-pixel layer at half speed, camera x 100",
          Background(sheet, 264, 144, 0, 0, 0.5, 0.0, 0), 100, 0,
          { { { 50, 0, 214, 144 }, { 0, 0, 214, 144 } }, { { 0, 0, 106, 144 }, { 214, 0, 106, 144 } } } },
        { "a picture as wide as the view, fixed, is one piece",
          Background(sheet, 320, 144, 0, 0, 0.0, 0.0, 0), 777, 0, { { { 0, 0, 320, 144 }, { 0, 0, 320, 144 } } } },
        { "vertical tiling starts inside the picture and repeats from its top",
          Background(sheet, 320, 100, 0, 0, 0.0, 1.0, 0), 0, 130,
          { { { 0, 30, 320, 70 }, { 0, 0, 320, 70 } }, { { 0, 0, 320, 74 }, { 0, 70, 320, 74 } } } },
        { "offsets shift the source window",
          Background(sheet, 264, 144, 14, 0, 0.5, 0.0, 0), 100, 0,
          { { { 64, 0, 200, 144 }, { 0, 0, 200, 144 } }, { { 0, 0, 120, 144 }, { 200, 0, 120, 144 } } } },
        { "a negative camera keeps the remainder's sign",
          Background(sheet, 264, 144, 0, 0, 0.5, 0.0, 0), -120, 0, { { { -60, 0, 320, 144 }, { 0, 0, 320, 144 } } } },
        { "twice the map's speed with truncation: 2.0 x 37 = 74 rem 64 = 10",
          Background(sheet, 64, 144, 0, 0, 2.0, 0.0, 0), 37, 0,
          { { { 10, 0, 54, 144 }, { 0, 0, 54, 144 } },
            { { 0, 0, 64, 144 }, { 54, 0, 64, 144 } },
            { { 0, 0, 64, 144 }, { 118, 0, 64, 144 } },
            { { 0, 0, 64, 144 }, { 182, 0, 64, 144 } },
            { { 0, 0, 64, 144 }, { 246, 0, 64, 144 } },
            { { 0, 0, 10, 144 }, { 310, 0, 10, 144 } } } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The table is const and drawing steps a layer's animation, so each case renders its own
        // copy.
        Background layer = c.layer;
        // 20 by 9 blocks of 16 pixels make the 320 by 144 view the expected pieces add up to.
        const Camera camera(c.camera_x, c.camera_y, 20, 9);
        DrawRecorder r;
        layer.render(r, camera);
        // The counts must agree before the loop, which indexes both lists with the same i.
        ASSERT_EQ(r.calls.size(), c.pieces.size());
        for (std::size_t i = 0; i < c.pieces.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_TRUE(same(r.calls[i].source, c.pieces[i].source));
            EXPECT_TRUE(same(r.calls[i].dest, c.pieces[i].dest));
        }
    }
}

TEST(Background, SmallTilesCoverTheWholeViewExactlyOnce)
{
    // At 16 by 16 the picture repeats in both directions, so errors at the seams of rows and
    // columns show up together.
    Background smog(Graphics::SpriteSheet::LVBG_SMOG, 16, 16, 0, 0, 2.0, 2.0, 0);
    const Camera camera(10, 5, 20, 9);
    DrawRecorder r;
    smog.render(r, camera);
    // Every screen pixel is drawn exactly once, and each piece's source lies in the picture.
    std::vector<int> covered(320 * 144, 0);
    for (const DrawRecorder::Call& p : r.calls)
    {
        EXPECT_GE(p.source.x, 0);
        EXPECT_LE(p.source.x + p.source.w, 16);
        EXPECT_GE(p.source.y, 0);
        EXPECT_LE(p.source.y + p.source.h, 16);
        // Equal sizes mean a piece is copied without scaling.
        EXPECT_EQ(p.source.w, p.dest.w);
        EXPECT_EQ(p.source.h, p.dest.h);
        for (int y = p.dest.y; y < p.dest.y + p.dest.h; ++y)
            for (int x = p.dest.x; x < p.dest.x + p.dest.w; ++x)
                ++covered[static_cast<std::size_t>(y * 320 + x)];
    }
    // A 0 would be a gap between pieces, a 2 an overlap.
    for (int n : covered)
        ASSERT_EQ(n, 1);
    // 2.0 x 10 = 20 rem 16 = 4 across, 2.0 x 5 = 10 down: the first piece starts there.
    ASSERT_FALSE(r.calls.empty());
    EXPECT_TRUE(same(r.calls[0].source, { 4, 10, 12, 6 }));
}

TEST(Background, OutOfRangeSheetDrawsNothing)
{
    // Size and speeds are ordinary values, so the sheet alone accounts for the empty call list.
    Background none(Graphics::SpriteSheet::LIMIT, 64, 64, 0, 0, 1.0, 1.0, 0);
    DrawRecorder r;
    none.render(r, Camera(0, 0, 20, 9));
    EXPECT_TRUE(r.calls.empty());
}

// Two layers share a sheet and differ only in the last argument, 1 for animated and 0 for still.
// The frame shown is read from the source column of the first piece.
TEST(Background, AnimatedLayersStepEveryEightGameFrames)
{
    Game game(Graphics::Output::OFFSCREEN);
    Background rain(Graphics::SpriteSheet::LVBG_RAIN, 8, 8, 0, 0, 0.0, 0.0, 1);
    Background still(Graphics::SpriteSheet::LVBG_RAIN, 8, 8, 0, 0, 0.0, 0.0, 0);
    const Camera camera(0, 0, 20, 9);

    std::vector<int> rain_columns;
    std::vector<int> changes; // game frames at which the shown frame changed
    // Each turn draws first and runs a game frame afterwards, so entry i is the picture seen after
    // i frames of this loop.
    for (int i = 0; i < 40; ++i)
    {
        DrawRecorder r;
        rain.render(r, camera);
        DrawRecorder s;
        still.render(s, camera);
        ASSERT_FALSE(r.calls.empty());
        rain_columns.push_back(r.calls[0].source.x);
        EXPECT_EQ(s.calls[0].source.x, 0);
        // The first turn has no predecessor to compare with.
        if (i > 0 && rain_columns[static_cast<std::size_t>(i)] != rain_columns[static_cast<std::size_t>(i - 1)])
            changes.push_back(i);
        game.runFrame();
    }
    // Frames sit side by side: the second one starts 8 columns in. Each shows for 8 game frames.
    for (int column : rain_columns)
        EXPECT_TRUE(column == 0 || column == 8) << column;
    // The first change may fall anywhere in turns 1 to 8, so only the distances between changes
    // are checked. Even a first change at turn 8 leaves four of them: 8, 16, 24 and 32.
    ASSERT_GE(changes.size(), 4u);
    for (std::size_t k = 1; k < changes.size(); ++k)
        EXPECT_EQ(changes[k] - changes[k - 1], 8);
    EXPECT_EQ(still.currentFrame(), 0);
}

TEST(Level, NamesOfTheLevels)
{
    EXPECT_EQ(Level::NameOLevel(0), "Blueberry Burroughs");
    EXPECT_EQ(Level::NameOLevel(4), "Sawdust Crush");
    EXPECT_EQ(Level::NameOLevel(8), "The Streets o' Storms");
    EXPECT_EQ(Level::NameOLevel(9), "Golden Gear Solid");
    // -1 and 10 lie just outside the named ids 0 to 9 and give the placeholder name instead of
    // failing.
    EXPECT_EQ(Level::NameOLevel(-1), "MISSINGNAME");
    EXPECT_EQ(Level::NameOLevel(10), "MISSINGNAME");
}

TEST(Level, HoldsExactlyOneGoal)
{
    // The maps are supplied by the test, yet the goal is already there: it comes with the level
    // id.
    Level level(Level::LV_SAW, { gridMap({ 0 }, {}, 1, 1) });
    ASSERT_NE(level.goal(), nullptr);
    EXPECT_EQ(level.goal()->message(), "¡Get the key!");
    EXPECT_EQ(level.goal()->type(), Goal::GoalType::NORMAL);
    EXPECT_EQ(level.goal()->value(), 0);

    // The level takes ownership of the new goal, which replaces the old one; after deleteGoal()
    // the pointer is null, so callers must check it.
    level.changeGoal(std::make_unique<Goal>("¡Get 'way from the saw!", Goal::GoalType::NORMAL, 0));
    EXPECT_EQ(level.goal()->message(), "¡Get 'way from the saw!");
    level.deleteGoal();
    EXPECT_EQ(level.goal(), nullptr);
    EXPECT_EQ(level.id(), Level::LV_SAW);
    EXPECT_EQ(level.entranceX(), 0);
    EXPECT_EQ(level.message(), "");
}

namespace
{
    // A screen that only carries a palette, for the map change to switch.
    struct PaletteScreen : GameState
    {
        PaletteScreen() : GameState(StateID::LEVEL_STATE, GREY) {}
        void update(Game&, Input&, Graphics&) override {}
        void stateRender(Graphics&) override {}
        void init(Game&, Graphics&) override {}
        void backFromPop(Game&, Graphics&) override {}
    };
}

// The Game is shared by the suite, while googletest builds a new fixture, and so a new screen_,
// for each test. The palette left in the shared graphics therefore carries over from one test to
// the next, but the screen's does not.
class LevelWarp : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { game_ = std::make_unique<Game>(Graphics::Output::OFFSCREEN); }
    // Ends the Game while the test program is still running, rather than during static destruction
    // at exit.
    static void TearDownTestSuite() { game_.reset(); }

    void warp(Level& level, SpriteSystem& sprites)
    {
        // A new camera for each call, so no scroll position carries over from an earlier warp.
        Camera camera(0, 0, 20, 9);
        level.warp(sprites, camera, &screen_, game_->graphics());
    }

    static std::unique_ptr<Game> game_;
    PaletteScreen screen_;
};

std::unique_ptr<Game> LevelWarp::game_;

// Two maps whose doors lead to each other, plus a door to map 7 of a level that has only two maps.
TEST_F(LevelWarp, ADoorChangesMapPositionSpritesAndPalette)
{
    const Palette::PaletteSet yellow = { Palette::PaletteType::SUNNY_YELLOW, 4 };
    std::vector<Map> maps;
    // Columns 10 to 12 over the full height lead to map 1, arriving at pixel (32, 48), which is
    // 32000 and 48000 in sub-pixels.
    maps.push_back(gridMap(std::vector<int>(40 * 10, 0), {}, 40, 10, { Warp(1, 32, 48, 10, 12, 0, 9, -1, -1) }));
    maps.push_back(Map(std::vector<int>(20 * 9, 0), { 0, 0, 1 }, 20, 9, yellow, {},
                       { Warp(0, 160, 16, 0, 3, 0, 9, -1, -1), Warp(7, 0, 0, 4, 4, 0, 9, -1, -1) }, {}));
    Level level(Level::LV_CITY_1, std::move(maps));
    SpriteSystem sprites(50, 50); // not in a door
    // An arbitrary speed, set so that a warp that touched more than the position would be noticed.
    sprites.hero().vx_ = 1234;

    warp(level, sprites);
    EXPECT_EQ(level.currentMapIndex(), 0);
    EXPECT_EQ(sprites.hero().xSubPixels(), 50000);

    // Pixel 165 is in column 10 and pixel 100 in row 6, inside the door.
    sprites.hero().setPosition(10 * 16 + 5, 100);
    warp(level, sprites);
    EXPECT_EQ(level.currentMapIndex(), 1);
    EXPECT_EQ(sprites.hero().xSubPixels(), 32000);
    EXPECT_EQ(sprites.hero().ySubPixels(), 48000);
    EXPECT_EQ(sprites.hero().vx_, 1234); // only the position changes
    // The sprite grid { 0, 0, 1 } has one cell that is not 0, hence one sprite.
    EXPECT_EQ(sprites.sprites().size(), 1u); // the new map's sprites
    EXPECT_EQ(screen_.palette(), yellow);
    // The palette must reach the shared graphics as well as the screen, or the two would disagree
    // about the colours.
    EXPECT_EQ(game_->graphics().palette().getColor(1).r,
              Palette(yellow).getColor(1).r);

    // The arrival point lies in the door back, but only a warp request moves her again.
    EXPECT_NE(level.currentMap().getWarp(sprites.hero().xSubPixels(), sprites.hero().ySubPixels()), nullptr);
    EXPECT_EQ(level.currentMapIndex(), 1);

    // A door to a map that does not exist falls back to the first map.
    sprites.hero().setPosition(4 * 16, 0);
    warp(level, sprites);
    // The width tells the maps apart, 40 blocks against 20, so this proves the map itself was
    // switched and not just the index.
    EXPECT_EQ(level.currentMap().widthBlocks(), 40);
    EXPECT_EQ(level.currentMapIndex(), 0);
    EXPECT_EQ(screen_.palette(), GREY);

    level.reset();
    EXPECT_EQ(level.currentMapIndex(), 0);
}

// Uses the level's own maps rather than hand-built ones, and goes through a door and back.
TEST_F(LevelWarp, TheFirstCityDoors)
{
    Level level(Level::LV_CITY_1);
    SpriteSystem sprites(level.entranceX(), level.entranceY());
    sprites.reset(level.currentMap());

    sprites.hero().setPosition(152 * 16, 14 * 16); // the warp block of the first door
    warp(level, sprites);
    EXPECT_EQ(level.currentMapIndex(), 1);
    EXPECT_EQ(sprites.hero().xPixels(), 32);
    EXPECT_EQ(sprites.hero().yPixels(), 32);
    EXPECT_EQ(screen_.palette().type, Palette::PaletteType::SUNNY_YELLOW);

    sprites.hero().setPosition(2 * 16, 0); // the warp ladder back
    warp(level, sprites);
    EXPECT_EQ(level.currentMapIndex(), 0);
    // 2448 / 16 = 153 and 176 / 16 = 11, so she returns one column right of and three rows above
    // the block she left from.
    EXPECT_EQ(sprites.hero().xPixels(), 2448);
    EXPECT_EQ(sprites.hero().yPixels(), 176);
    EXPECT_EQ(screen_.palette().type, Palette::PaletteType::MIDNIGHT_BLUE);
    EXPECT_EQ(sprites.sprites().size(), 7u); // the hydrants of map 0 again
}
