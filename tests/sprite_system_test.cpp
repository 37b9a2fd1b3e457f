/*
 * Checks how SpriteSystem builds enemies from a map's sprite ids, then updates, collides and draws
 * them together with the heroine. Apart from the first test, each lays out a room as text for
 * PlayRoom; several then write hit boxes directly and call a single step, so the result can be
 * traced to that step. PlayRoom takes start positions in pixels, while hit boxes count sub-pixels,
 * 1000 to a pixel. Enemies are reached by their index in map order, and the heroine is kept apart
 * from that list.
 */
#include "harness/play_room.hpp"

#include "sprites/guard_sprite.hpp"
#include "sprites/hydrant_sprite.hpp"
#include "sprites/saw_sprite.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <typeinfo>
#include <vector>

namespace
{
    // 40 by 9 cells: open, floor top at pixel 128.
    std::vector<std::string> openRoom(int width = 40)
    {
        // Eight open rows of 16 pixels put the floor's top at 8 * 16 = 128. Tests overwrite single
        // cells to place things: 'h' a hydrant, 'g' a guard, 'H' a ladder.
        std::vector<std::string> rows(8, std::string(static_cast<std::size_t>(width), '.'));
        rows.push_back(std::string(static_cast<std::size_t>(width), '#'));
        return rows;
    }

    std::vector<std::uint32_t> pixels(Graphics& graphics)
    {
        // Presented before reading, since SDL may hold draw commands in a queue until then.
        graphics.presentScreen();
        SDL_Surface* target = graphics.target();
        std::vector<std::uint32_t> out(static_cast<std::size_t>(target->w * target->h));
        // Copied row by row because pitch, the byte length of a row, may include padding. Four
        // bytes are taken per pixel, so the target has to be a 32-bit surface.
        for (int y = 0; y < target->h; ++y)
            std::memcpy(&out[static_cast<std::size_t>(y * target->w)],
                        static_cast<const std::uint8_t*>(target->pixels) + y * target->pitch,
                        static_cast<std::size_t>(target->w) * sizeof(std::uint32_t));
        return out;
    }
}

TEST(SpriteSystem, BuildsEnemiesFromTheSpriteIdsAtTheirCells)
{
    // 4 by 3 cells; ids in row-major order.
    const std::vector<int> ids = { 0, 1, 2, 3,
                                   64, -1, 65, 7,
                                   0, 0, 0, 2 };
    // Id 2 gives a guard and 64 a saw, 0 and -1 give nothing, and 1, 3, 7 and 65 each give a
    // hydrant. The index sets the place: the last id, index 11 in a map 4 wide, is column 3, row
    // 2, hence pixel (48, 32).
    Map map(std::vector<int>(12, 0), ids, 4, 3, Palette::defaultPaletteSet(), {}, {}, {});
    SpriteSystem sprites(5, 6);
    sprites.reset(map);

    struct Expected { const std::type_info& type; int x; int y; };
    const Expected expected[] = {
        { typeid(HydrantSprite), 16, 0 },
        { typeid(GuardSprite), 32, 0 },
        { typeid(HydrantSprite), 48, 0 },
        { typeid(SawSprite), 0, 16 },
        { typeid(HydrantSprite), 32, 16 },
        { typeid(HydrantSprite), 48, 16 },
        { typeid(GuardSprite), 48, 32 },
    };
    // Fatal on purpose: the loop indexes both lists with the same i.
    ASSERT_EQ(sprites.sprites().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        const Sprite& s = *sprites.sprites()[i];
        // typeid on a reference to a polymorphic class gives the object's real type, which tells
        // the enemies apart behind Sprite.
        EXPECT_EQ(typeid(s), expected[i].type) << "sprite " << i;
        EXPECT_EQ(s.xSubPixels(), expected[i].x * 1000) << "sprite " << i;
        EXPECT_EQ(s.ySubPixels(), expected[i].y * 1000) << "sprite " << i;
    }
    // The heroine's place comes from the constructor's (5, 6), not from an id in the map.
    EXPECT_EQ(sprites.hero().xSubPixels(), 5000);
    EXPECT_EQ(sprites.hero().ySubPixels(), 6000);
}

TEST(SpriteSystem, WithoutEnemiesTheHeroineStillMovesAndLands)
{
    PlayRoom r(openRoom(), 100, 60);
    EXPECT_TRUE(r.sprites().sprites().empty());
    r.frames(40);
    EXPECT_TRUE(r.hero().onGround());
    EXPECT_EQ(r.hero().bottomSubPixels(), 128000);
}

TEST(SpriteSystem, OnlyEnemiesTouchingTheViewUpdate)
{
    // A hydrant in mid-air falls only if some part of its box is in the view (x 0 to 320).
    struct Case { int x; bool moves; };
    const Case cases[] = {
        { 320000, true },     // left edge on the right edge of the view
        { 320001, false },
        { -14000, true },     // right edge on the left edge
        { -14001, false },
        { -7000, true },      // half in
        { 100000, true },
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> rows = openRoom();
        rows[1][5] = 'h';
        PlayRoom r(rows, 100, 105);
        Sprite& hydrant = r.enemy(0);
        // Set after the room is built, because a cell places the hydrant only at multiples of 16
        // pixels and these cases differ by one sub-pixel. The box is 14 pixels wide, so x -14000
        // puts its right edge at exactly 0.
        hydrant.hit_box_.x = c.x;
        const int y = hydrant.ySubPixels();
        r.sprites().update(r.input(), r.camera(), r.map(), r.game(), r.events());
        EXPECT_EQ(hydrant.ySubPixels() != y, c.moves) << "x " << c.x;
    }
}

TEST(SpriteSystem, FrozenEnemiesStillTouchTheLiveBlocks)
{
    // A ladder just beyond the right edge of the view is live; the hydrant in it is off screen.
    std::vector<std::string> rows = openRoom();
    rows[3][20] = 'H';
    rows[3][21] = 'h';
    PlayRoom r(rows, 100, 105);
    Sprite& hydrant = r.enemy(0);
    // The ladder cell spans x 320 to 336 and the 14-pixel box now spans 321 to 335, wholly on the
    // ladder yet past the view's edge at 320.
    hydrant.hit_box_.x = 321000;
    // The live blocks have to be gathered first, since interact tests the enemies against that
    // set.
    r.blocks().blocksFromMap(r.map(), r.camera());
    ASSERT_FALSE(r.camera().onscreen(hydrant.hit_box_, Camera::BORDER_PADDING));
    r.sprites().interact(r.blocks(), r.level(), r.events(), r.inventory(), r.camera());
    EXPECT_TRUE(hydrant.touchingLadder());
}

TEST(SpriteSystem, OnlyOnScreenEnemiesMeetTheHeroineWhereverSheIs)
{
    // A guard facing left at x 330 with the heroine in its sight.
    struct Case { int camera_x; int hero_x; bool killed; };
    // The view is 320 wide: camera 16 shows x 16 to 336 and takes in the guard, while camera 300
    // shows 300 to 620 and leaves out the heroine at 250.
    const Case cases[] = {
        { 0, 300, false },  // guard beyond the view's right edge
        { 16, 300, true },
        { 300, 250, true }, // she is off screen, it is not
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> rows = openRoom();
        rows[6][20] = 'g';
        PlayRoom room(rows, c.hero_x, 105, c.camera_x, 0);
        auto& guard = room.enemyAs<GuardSprite>(0);
        guard.hit_box_.x = 330000;
        guard.direction_x_ = Direction::Horizontal::LEFT;
        // Sight holds in every case, so only the camera can explain why the heroine survives the
        // first one.
        ASSERT_TRUE(guard.inSight(room.hero()));
        room.sprites().spriteInteraction(room.camera());
        EXPECT_EQ(room.hero().isDead(), c.killed) << "camera " << c.camera_x << " hero " << c.hero_x;
    }
}

TEST(SpriteSystem, EachOrderedPairMeetsOncePerFrame)
{
    std::vector<std::string> rows = openRoom();
    rows[7][6] = 'h';
    rows[7][12] = 'h';
    // With 14-pixel boxes the gaps are 149 - 110 = 39 and 192 - 163 = 29 pixels.
    PlayRoom r(rows, 149, 105); // within 40 px of both
    auto& a = r.enemyAs<HydrantSprite>(0);
    auto& b = r.enemyAs<HydrantSprite>(1);
    // This call only wakes the hydrants; their delay counters advance from the next one, which is
    // why counter() equals i below.
    r.sprites().spriteInteraction(r.camera());
    ASSERT_TRUE(a.awake());
    ASSERT_TRUE(b.awake());
    for (int i = 1; i <= 5; ++i)
    {
        r.sprites().spriteInteraction(r.camera());
        EXPECT_EQ(a.delay().counter(), i);
        EXPECT_EQ(b.delay().counter(), i);
    }

    // Two enemies running into each other are each stopped by the other.
    a.hit_box_.x = 200000;
    // The boxes now overlap by 4000 sub-pixels, as a reaches 214000. One call moves each back by
    // 1000, to 199000 and 211000, and turns its speed around.
    b.hit_box_.x = 210000;
    a.vx_ = 1000;
    b.vx_ = -1000;
    r.sprites().spriteInteraction(r.camera());
    EXPECT_EQ(a.vx_, -200);
    EXPECT_EQ(b.vx_, 200);
    EXPECT_EQ(a.xSubPixels(), 199000);
    EXPECT_EQ(b.xSubPixels(), 211000);
}

TEST(SpriteSystem, RebuildingBringsEnemiesBackFreshAndCalmsTheWind)
{
    std::vector<std::string> rows = openRoom();
    rows[7][12] = 'h';
    PlayRoom r(rows, 100, 105);
    r.enemy(0).kill();
    r.enemy(0).hit_box_.x += 50000;
    // resistance_x_ is static and so shared by every sprite; wind left on would carry over into
    // later rooms if reset did not clear it.
    Sprite::resistance_x_ = Sprite::RESISTANCE_X_WINDY;
    const int hero_x = r.hero().xSubPixels();

    r.sprites().reset(r.map());
    // enemy(0) is looked up afresh below, as reset rebuilds the list and an earlier reference
    // might not refer to the new hydrant.
    ASSERT_EQ(r.sprites().sprites().size(), 1u);
    EXPECT_FALSE(r.enemy(0).isDead());
    EXPECT_EQ(r.enemy(0).xSubPixels(), 12 * 16 * 1000);
    EXPECT_FALSE(r.enemyAs<HydrantSprite>(0).awake());
    EXPECT_EQ(Sprite::resistance_x_, 0);
    EXPECT_EQ(r.hero().xSubPixels(), hero_x);
}

TEST(SpriteSystem, DrawsEveryEnemyAndTheHeroineOnTop)
{
    // The heroine overlaps the hydrant's picture.
    std::vector<std::string> rows = openRoom();
    rows[4][6] = 'h';
    // The hydrant's picture covers x 95 to 111 and the heroine's 99 to 115, so they overlap but a
    // strip of hydrant stays clear of her.
    PlayRoom r(rows, 100, 60);
    Graphics& g = r.game().graphics();
    Sprite& hydrant = r.enemy(0);

    // A backdrop colour no palette has, so black outlines count as drawn.
    auto clear = [&g] {
        // Presented before the fill, so that draws still queued cannot land on the fresh backdrop.
        g.presentScreen();
        SDL_FillRect(g.target(), nullptr, SDL_MapRGB(g.target()->format, 255, 0, 255));
    };
    clear();
    // The same backdrop is drawn on four ways: everything, heroine alone, hydrant alone, nothing.
    // Comparing them pixel by pixel shows who owns each pixel of the full picture.
    r.sprites().render(g, r.camera());
    const auto both = pixels(g);
    clear();
    r.hero().render(g, r.camera(), false);
    const auto hero = pixels(g);
    clear();
    hydrant.render(g, r.camera(), false);
    const auto enemy = pixels(g);
    clear();
    const auto blank = pixels(g);

    int covered = 0;
    int enemy_only = 0;
    for (std::size_t i = 0; i < both.size(); ++i)
    {
        if (hero[i] != blank[i])
        {
            ASSERT_EQ(both[i], hero[i]) << "pixel " << i;
            // Where both pictures have the same colour the order cannot be told, so only differing
            // pixels count as covered.
            covered += enemy[i] != blank[i] && enemy[i] != hero[i];
        }
        else if (enemy[i] != blank[i])
        {
            ASSERT_EQ(both[i], enemy[i]) << "pixel " << i;
            ++enemy_only;
        }
    }
    EXPECT_GT(covered, 0) << "the heroine hides part of the hydrant";
    EXPECT_GT(enemy_only, 0);
}
