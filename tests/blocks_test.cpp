#include "support/block_fixture.hpp"

#include "blocks/block_component_high_slope_left.hpp"
#include "blocks/block_component_high_slope_right.hpp"
#include "blocks/block_component_low_slope_left.hpp"
#include "blocks/block_component_low_slope_right.hpp"
#include "blocks/block_component_solid.hpp"
#include "blocks/block_condition_collide_bottom.hpp"
#include "blocks/block_condition_collide_top.hpp"
#include "blocks/block_condition_hero.hpp"
#include "support/draw_recorder.hpp"

#include <SDL2/SDL_rect.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
    constexpr int BLOCK = 16000;

    struct Live
    {
        int x;
        int y;
        int location;
        const BlockType* type;
        bool operator==(const Live&) const = default;
    };

    std::vector<Live> pool(const BlockSystem& system)
    {
        std::vector<Live> out;
        for (int i = 0; i < system.blocksUsed(); ++i)
        {
            const Block& b = system.block(i);
            out.push_back({ b.xSubPixels(), b.ySubPixels(), b.location(), b.type() });
        }
        return out;
    }

    // The plain rule: every cell of the map, in order, asked of the camera.
    std::vector<Live> wholeMapScan(const BlockSystem& system, const Map& map, const Camera& camera)
    {
        std::vector<Live> out;
        for (int i = 0; i < map.blocksSize() && static_cast<int>(out.size()) < BlockSystem::LIMIT; ++i)
        {
            const SDL_Rect square = { map.mapX(i) * BLOCK, map.mapY(i) * BLOCK, BLOCK, BLOCK };
            if (camera.onscreen(square, 16) && map.block(i) >= 1)
                out.push_back({ square.x, square.y, i, system.blockType(map.block(i) - 1) });
        }
        return out;
    }

    std::vector<int> filled(int cells, int id) { return std::vector<int>(static_cast<std::size_t>(cells), id); }

    // Every cell of the rectangle of columns and rows, in map order.
    std::vector<int> locations(int width, int first_col, int last_col, int first_row, int last_row)
    {
        std::vector<int> out;
        for (int row = first_row; row <= last_row; ++row)
            for (int col = first_col; col <= last_col; ++col)
                out.push_back(row * width + col);
        return out;
    }

    std::vector<int> poolLocations(const BlockSystem& system)
    {
        std::vector<int> out;
        for (const Live& l : pool(system))
            out.push_back(l.location);
        return out;
    }
}

// --- the pool -------------------------------------------------------------------

TEST(BlockSystemPool, FirstCellBecomesTheFirstLiveBlock)
{
    BlockWorld w(4, 4, { 1, 0, 0, 0 });
    w.build();
    ASSERT_EQ(w.system.blocksUsed(), 1);
    EXPECT_EQ(pool(w.system)[0], (Live{ 0, 0, 0, w.system.blockType(0) }));
    EXPECT_NE(w.system.blockType(0), nullptr);
}

TEST(BlockSystemPool, EmptyAndNegativeIdsMakeNoBlockWhileUntypedIdsMakeInertOnes)
{
    // Cells 0 to 5: empty, negative, no type, beyond the table, the last id, a gem.
    BlockWorld w(6, 1, { 0, -1, 6, 118, 117, 1 });
    w.build();
    const auto live = pool(w.system);
    ASSERT_EQ(live.size(), 4u);
    EXPECT_EQ(live[0], (Live{ 2 * BLOCK, 0, 2, nullptr }));
    EXPECT_EQ(live[1], (Live{ 3 * BLOCK, 0, 3, nullptr }));
    EXPECT_EQ(live[2].type, w.system.blockType(116));
    EXPECT_NE(live[2].type, nullptr);
    EXPECT_EQ(live[3].type, w.system.blockType(0));

    EXPECT_EQ(w.system.blockType(-1), nullptr);
    EXPECT_EQ(w.system.blockType(117), nullptr);

    // Inert blocks do nothing to a sprite that overlaps them.
    TestSprite s(0, 0, 16, 16);
    place(s, 2 * BLOCK, 2000, 0, 1000);
    w.interact(s);
    EXPECT_FALSE(s.onGround());
    EXPECT_EQ(s.ySubPixels(), 2000);
}

// A cell is live when its edge reaches the view grown by 16 pixels, touching
// included. Cameras at 64 and 63 put the outermost cells exactly 16 pixels from
// the view on one side each; 65 puts the left and top ones 17 pixels away.
TEST(BlockSystemPool, CellsWithinSixteenPixelsOfEveryEdgeAreLive)
{
    struct Case { int camera_x, camera_y, first_col, last_col, first_row, last_row; };
    const Case cases[] = {
        { 64, 64, 2, 25, 2, 14 },
        { 65, 65, 3, 25, 3, 14 },
        { 63, 63, 2, 24, 2, 13 },
    };
    const int width = 40;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "camera " << c.camera_x << "," << c.camera_y);
        BlockWorld w(width, 20, filled(width * 20, 20));
        Camera camera(c.camera_x, c.camera_y, 20, 9);
        w.system.blocksFromMap(w.map(), camera);
        EXPECT_EQ(poolLocations(w.system), locations(width, c.first_col, c.last_col, c.first_row, c.last_row));
    }
}

TEST(BlockSystemPool, CellsBeyondTheLimitAreLeftOut)
{
    // A 17 by 17 block view at the corner reaches 19 columns and 19 rows: 361 cells.
    const int width = 30;
    BlockWorld w(width, 30, filled(width * 30, 20));
    Camera camera(0, 0, 17, 17);
    w.system.blocksFromMap(w.map(), camera);
    ASSERT_EQ(w.system.blocksUsed(), BlockSystem::LIMIT);
    auto expected = locations(width, 0, 18, 0, 18);
    ASSERT_EQ(expected.size(), 361u);
    expected.pop_back();
    EXPECT_EQ(poolLocations(w.system), expected);

    // A full pool takes no more.
    w.system.addBlock(0, 0, nullptr, 999);
    EXPECT_EQ(w.system.blocksUsed(), BlockSystem::LIMIT);
}

TEST(BlockSystemPool, RebuildsOnlyOnAChangeButAlwaysMarksTheMapSeen)
{
    BlockWorld w(30, 12, filled(30 * 12, 20));
    w.build();
    const auto first = pool(w.system);
    EXPECT_FALSE(w.map().changed());
    EXPECT_FALSE(w.camera.changed());

    // Neither changed: a block added by hand survives the call.
    w.system.addBlock(0, 0, nullptr, 12345);
    w.build();
    EXPECT_EQ(w.system.blocksUsed(), static_cast<int>(first.size()) + 1);

    // The camera reports first; the map is not asked, yet is still marked seen.
    w.camera.moveRight(16);
    w.map().changeBlock(-1, 0);
    w.build();
    EXPECT_FALSE(w.map().changed());
    EXPECT_FALSE(w.camera.changed());
    EXPECT_NE(pool(w.system), first);

    // A change in the grid alone rebuilds too.
    const int moved = w.system.blocksUsed();
    w.map().deleteBlock(w.system.block(0).location());
    w.build();
    EXPECT_EQ(w.system.blocksUsed(), moved - 1);
}

// Each map keeps its own flag: one never built reports a change, one built
// before and left alone does not.
TEST(BlockSystemPool, SwitchingMapsRebuildsOnlyFromAMapThatReportsAChange)
{
    BlockWorld w(2, 1, { 20, 0 });
    Map other = BlockWorld::makeMap(2, 1, { 0, 20 });
    w.build();
    ASSERT_EQ(poolLocations(w.system), (std::vector<int>{ 0 }));

    w.system.blocksFromMap(other, w.camera);
    EXPECT_EQ(poolLocations(w.system), (std::vector<int>{ 1 }));

    // Back to the first map: neither it nor the camera changed, so the pool stays.
    w.build();
    EXPECT_EQ(poolLocations(w.system), (std::vector<int>{ 1 }));
}

TEST(BlockSystemPool, ClearingNeutralizesEveryLiveBlock)
{
    BlockWorld w(3, 1, { 20, 20, 20 });
    w.build();
    w.system.clearBlocks();
    EXPECT_EQ(w.system.blocksUsed(), 0);
    // The slots are parked, not freed.
    const Block& parked = w.system.block(0);
    EXPECT_FALSE(parked.used());
    EXPECT_EQ(parked.type(), nullptr);
    EXPECT_EQ(parked.xSubPixels(), Block::NULLVAL);
    EXPECT_EQ(parked.ySubPixels(), Block::NULLVAL);
    EXPECT_EQ(parked.location(), 0);
}

// The rebuild walks only the cells around the view; it must give exactly what a
// scan of the whole map gives, wherever the camera stands and whatever the map.
TEST(BlockSystemPool, MatchesAWholeMapScanEverywhere)
{
    struct Case { int width, height, stored, camera_w, camera_h, step_x, step_y; };
    const Case cases[] = {
        { 256, 32, 256 * 32, 20, 9, 37, 23 },
        { 7, 5, 35, 20, 9, 5, 3 },     // narrower and lower than the view
        { 1, 1, 1, 20, 9, 7, 7 },
        { 30, 3, 90, 20, 9, 5, 5 },
        { 3, 40, 120, 20, 9, 5, 9 },
        { 10, 10, 55, 20, 9, 3, 3 },   // a grid shorter than the map
        { 5, 4, 30, 20, 9, 3, 3 },     // a grid longer than the map
        { 40, 40, 1600, 17, 17, 13, 13 }, // enough cells to fill the pool
    };
    for (const Case& c : cases)
    {
        std::vector<int> blocks;
        for (int i = 0; i < c.stored; ++i)
            blocks.push_back((i * 37 + 5) % 125 - 3); // empty, negative, untyped and typed ids
        BlockWorld w(c.width, c.height, blocks);
        int compared = 0;
        for (int y = -150; y <= c.height * 16 + 150; y += c.step_y)
        {
            for (int x = -200; x <= c.width * 16 + 200; x += c.step_x)
            {
                Camera camera(x, y, c.camera_w, c.camera_h);
                w.system.blocksFromMap(w.map(), camera);
                const auto expected = wholeMapScan(w.system, w.map(), camera);
                ASSERT_EQ(pool(w.system), expected)
                    << "map " << c.width << "x" << c.height << " camera " << x << "," << y;
                compared += expected.empty() ? 0 : 1;
            }
        }
        EXPECT_GT(compared, 0) << "map " << c.width << "x" << c.height;
    }
}

// --- components and conditions ---------------------------------------------------

TEST(BlockConditions, CollideBottomAndTopToleratePreviousBottomOfOnePixel)
{
    // The block's top is at y 0. The collision is given; only the previous
    // bottom edge of the sprite moves.
    struct Case { const char* name; bool bottom_condition; bool overlap; int prev_bottom; bool expected; };
    const Case cases[] = {
        { "landed from 1000 below the top", true, true, 1000, true },
        { "landed from 1001 below the top", true, true, 1001, false },
        { "landed from above", true, true, -5000, true },
        { "no bottom overlap", true, false, 0, false },
        { "top: previous bottom 1000 above the top", false, true, -1000, true },
        { "top: previous bottom 1001 above the top", false, true, -1001, false },
        { "top: from below", false, true, 30000, true },
        { "top: no top overlap", false, false, 30000, false },
    };
    BlockWorld w(1, 1, { 20 });
    w.build();
    Block& block = w.system.block(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSprite s(0, 0, 16, 16);
        place(s, 0, 0, c.prev_bottom - 16000, 0);
        Collision collision(0, 0, c.overlap && !c.bottom_condition ? 500 : 0,
                            c.overlap && c.bottom_condition ? 500 : 0);
        BlockConditionCollideBottom bottom;
        BlockConditionCollideTop top;
        const bool got = c.bottom_condition ? bottom.condition(collision, s, block) : top.condition(collision, s, block);
        EXPECT_EQ(got, c.expected);
    }
}

TEST(BlockConditions, HeroIsTrueForTheHeroineOnly)
{
    BlockWorld w(1, 1, { 20 });
    w.build();
    Block& block = w.system.block(0);
    Collision none(0, 0, 0, 0);
    BlockConditionHero hero;
    TestSprite heroine(0, 0, 16, 16, Sprite::SpriteType::HERO);
    TestSprite enemy(0, 0, 16, 16, Sprite::SpriteType::ENEMY);
    EXPECT_TRUE(hero.condition(none, heroine, block));
    EXPECT_FALSE(hero.condition(none, enemy, block));
}

// Conditions are asked in order and the first false one stops the list; a
// component without a list always runs, and a missing component is skipped.
TEST(BlockTypeInteract, ConditionsGateTheirOwnComponentInListOrder)
{
    struct Probe : BlockComponent
    {
        explicit Probe(std::vector<int>& log, int n) : log_(log), n_(n) {}
        void interact(Collision&, Sprite&, Block&, Level&, EventSystem&, Inventory&, Camera&) override
        {
            log_.push_back(n_);
        }
        std::vector<int>& log_;
        int n_;
    };
    struct Answer : BlockCondition
    {
        Answer(std::vector<int>& asked, int n, bool answer) : asked_(asked), n_(n), answer_(answer) {}
        bool condition(Collision&, Sprite&, Block&) override
        {
            asked_.push_back(n_);
            return answer_;
        }
        std::vector<int>& asked_;
        int n_;
        bool answer_;
    };

    std::vector<int> ran, asked;
    BlockType::Components components;
    components.push_back(std::make_unique<Probe>(ran, 0));
    components.push_back(std::make_unique<Probe>(ran, 1));
    components.push_back(nullptr);
    components.push_back(std::make_unique<Probe>(ran, 3));
    components.push_back(std::make_unique<Probe>(ran, 4));
    BlockType::Conditions conditions(3);
    conditions[0].push_back(std::make_unique<Answer>(asked, 10, true));
    conditions[0].push_back(nullptr);
    conditions[1].push_back(std::make_unique<Answer>(asked, 11, false));
    conditions[1].push_back(std::make_unique<Answer>(asked, 12, true));
    conditions[2].push_back(std::make_unique<Answer>(asked, 13, true));
    // Component 3 has an empty list and component 4 none at all.
    conditions.emplace_back();
    BlockType type(nullptr, nullptr, nullptr, nullptr, std::move(components), std::move(conditions));

    BlockWorld w(1, 1, { 20 });
    w.build();
    TestSprite s(0, 0, 16, 16);
    Collision none(0, 0, 0, 0);
    type.interact(none, s, w.system.block(0), w.level, w.events, w.inventory, w.camera);
    EXPECT_EQ(ran, (std::vector<int>{ 0, 3, 4 }));
    EXPECT_EQ(asked, (std::vector<int>{ 10, 11, 13 }));
}

TEST(BlockComponents, SingleUseBlockStaysLiveUntilTheNextRebuild)
{
    BlockWorld w(3, 1, { 0, 1, 0 });
    w.build();
    TestSprite heroine(0, 0, 16, 16);
    place(heroine, BLOCK, 0, 0, 0);
    w.interact(heroine);
    EXPECT_EQ(w.inventory.funds(), 100);
    EXPECT_EQ(w.map().block(1), 0);
    EXPECT_TRUE(w.map().changed());

    // Still live this frame: a second touch pays again.
    ASSERT_EQ(w.system.blocksUsed(), 1);
    w.interact(heroine);
    EXPECT_EQ(w.inventory.funds(), 200);

    w.build();
    EXPECT_EQ(w.system.blocksUsed(), 0);
}

// --- slopes -----------------------------------------------------------------------

namespace
{
    enum class Slope { LOW_LEFT, HIGH_LEFT, LOW_RIGHT, HIGH_RIGHT };

    std::unique_ptr<BlockComponent> makeSlope(Slope s)
    {
        switch (s)
        {
            case Slope::LOW_LEFT: return std::make_unique<BlockComponentLowSlopeLeft>();
            case Slope::HIGH_LEFT: return std::make_unique<BlockComponentHighSlopeLeft>();
            case Slope::LOW_RIGHT: return std::make_unique<BlockComponentLowSlopeRight>();
            case Slope::HIGH_RIGHT: return std::make_unique<BlockComponentHighSlopeRight>();
        }
        return nullptr;
    }
}

// One slope block with its top-left corner at (0, 0); a 16 by 16 pixel sprite
// whose centre lies `cx` sub-pixels right of the block's left edge.
TEST(BlockComponentSlopes, PlaceTheSpriteOnTheSurfaceAndScaleItsSpeed)
{
    struct Case
    {
        const char* name;
        Slope slope;
        int cx, y, vy, vx;
        bool ducking;
        int expected_y, expected_vx;
        bool slides;
    };
    const Case cases[] = {
        // The surface lies d / 2 + K above the block's bottom edge (16000).
        { "worked example", Slope::LOW_LEFT, 6000, 0, 1000, 0, false, -4000, 0, false },
        { "d / 2 truncated", Slope::LOW_LEFT, 6001, 0, 1000, 0, false, -4000, 0, false },
        { "low left at its left edge", Slope::LOW_LEFT, 0, 0, 1000, 0, false, -1000, 0, false },
        { "high left at its right edge", Slope::HIGH_LEFT, 16000, 0, 1000, 0, false, -17000, 0, false },
        { "low right at its right edge", Slope::LOW_RIGHT, 16000, 0, 1000, 0, false, -5000, 0, false },
        { "high right at its left edge", Slope::HIGH_RIGHT, 0, 0, 1000, 0, false, -21000, 0, false },
        { "lifted from deep below", Slope::LOW_LEFT, 6000, 12000, 1000, 0, false, -4000, 0, false },
        { "never pulled down", Slope::LOW_LEFT, 6000, -6000, 1000, 0, false, -6000, 0, false },
        { "centre past the right edge", Slope::LOW_LEFT, 16001, 0, 1000, 0, false, 0, 0, false },
        { "centre before the left edge", Slope::HIGH_RIGHT, -1, 0, 1000, 0, false, 0, 0, false },
        // Left: uphill is to the right.
        { "left, uphill", Slope::LOW_LEFT, 8000, 0, 1000, 2000, false, -5000, 1818, false },
        { "left, downhill", Slope::LOW_LEFT, 8000, 0, 1000, -2000, false, -5000, -2200, false },
        { "left, ducking uphill keeps speed", Slope::LOW_LEFT, 8000, 0, 1000, 2000, true, -5000, 2000, true },
        { "left, ducking downhill", Slope::LOW_LEFT, 8000, 0, 1000, -2000, true, -5000, -2200, true },
        { "left, moving up", Slope::LOW_LEFT, 8000, 0, -1000, 2000, true, 0, 2000, false },
        // Right: uphill is to the left.
        { "right, uphill", Slope::LOW_RIGHT, 8000, 0, 1000, -2000, false, -9000, -1818, false },
        { "right, downhill", Slope::LOW_RIGHT, 8000, 0, 1000, 2000, false, -9000, 2200, false },
        { "right, ducking uphill keeps speed", Slope::LOW_RIGHT, 8000, 0, 1000, -2000, true, -9000, -2000, true },
        { "right, moving up while ducking", Slope::HIGH_RIGHT, 8000, 0, -1000, -2000, true, 0, -2000, true },
    };
    BlockWorld w(1, 1, { 20 });
    w.build();
    Block& block = w.system.block(0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestSprite s(0, 0, 16, 16);
        place(s, c.cx - 8000, c.y, c.y, c.vy);
        s.vx_ = c.vx;
        s.is_ducking_ = c.ducking;
        auto slope = makeSlope(c.slope);
        Collision collision = s.collide(&block);
        ASSERT_TRUE(collision.collideAny());
        slope->interact(collision, s, block, w.level, w.events, w.inventory, w.camera);
        EXPECT_EQ(s.ySubPixels(), c.expected_y);
        EXPECT_EQ(s.vx_, c.expected_vx);
        EXPECT_EQ(s.is_sliding_, c.slides);
        if (c.slides)
        {
            const bool left_form = c.slope == Slope::LOW_LEFT || c.slope == Slope::HIGH_LEFT;
            EXPECT_EQ(s.directionX(), left_form ? Direction::Horizontal::LEFT : Direction::Horizontal::RIGHT);
        }
    }
}

TEST(BlockComponentSlopes, OnlyOverlappingSpritesAreHandled)
{
    BlockWorld w(1, 1, { 20 });
    w.build();
    Block& block = w.system.block(0);
    TestSprite s(0, 0, 16, 16);
    // Resting exactly on the block's top: no overlap, nothing happens.
    place(s, -2000, -16000, -16000, 1000);
    s.vx_ = 2000;
    Collision collision = s.collide(&block);
    BlockComponentLowSlopeLeft slope;
    slope.interact(collision, s, block, w.level, w.events, w.inventory, w.camera);
    EXPECT_EQ(s.ySubPixels(), -16000);
    EXPECT_EQ(s.vx_, 2000);
    EXPECT_FALSE(s.onGround());
}

// Pairs of catalogue slopes side by side: a sprite falling onto them rests on
// one continuous surface; on the seam both blocks handle it.
TEST(BlockComponentSlopes, CatalogueSlopePairsMakeOneSurface)
{
    struct Case { const char* name; int left_id, right_id; int cx; int height; };
    const Case cases[] = {
        // 40 then 41: rising from 1 pixel to 17 over 32 pixels.
        { "40-41 left end", 40, 41, 0, 1000 },
        { "40-41 quarter", 40, 41, 8000, 5000 },
        { "40-41 seam", 40, 41, 16000, 9000 },
        { "40-41 three quarters", 40, 41, 24000, 13000 },
        { "40-41 right end", 40, 41, 32000, 17000 },
        // 42 then 43: the mirror image, 4 pixels higher: 21 down to 5.
        { "42-43 left end", 42, 43, 0, 21000 },
        { "42-43 quarter", 42, 43, 8000, 17000 },
        { "42-43 seam", 42, 43, 16000, 13000 },
        { "42-43 three quarters", 42, 43, 24000, 9000 },
        { "42-43 right end", 42, 43, 32000, 5000 },
        // On a seam where the surfaces differ, the higher one wins whichever runs first.
        { "low then high", 40, 42, 16000, 21000 },
        { "high then low", 42, 40, 16000, 13000 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        BlockWorld w(2, 1, { c.left_id, c.right_id });
        w.build();
        TestSprite s(0, 0, 16, 16);
        place(s, c.cx - 8000, 0, 0, 1000);
        w.interact(s);
        EXPECT_EQ(BLOCK - s.hitboxBottom(), c.height);
        EXPECT_TRUE(s.onGround());
    }
}

TEST(BlockComponentSlopes, SpeedIsScaledByBothBlocksOnASeam)
{
    BlockWorld w(2, 1, { 40, 41 });
    w.build();
    TestSprite s(0, 0, 16, 16);
    place(s, 8000, 0, 0, 1000);
    s.vx_ = 2000;
    w.interact(s);
    EXPECT_EQ(s.vx_, static_cast<int>(static_cast<int>(2000 / 1.1) / 1.1));
    EXPECT_EQ(s.vx_, 1652);
}

// --- drawing ----------------------------------------------------------------------

namespace
{
    using Drawn = std::tuple<int, int, int, int, SDL_RendererFlip, double>; // dest x, y, frame x, y, flip, rotation

    std::vector<Drawn> drawn(const DrawRecorder& r)
    {
        std::vector<Drawn> out;
        for (const auto& c : r.calls)
        {
            EXPECT_EQ(c.sheet, Graphics::SpriteSheet::LVTILESET_CITY);
            EXPECT_EQ(c.source.w, 8);
            EXPECT_EQ(c.source.h, 8);
            EXPECT_EQ(c.dest.w, 8);
            EXPECT_EQ(c.dest.h, 8);
            out.emplace_back(c.dest.x, c.dest.y, c.source.x, c.source.y, c.flip, c.rotation);
        }
        return out;
    }
}

// A block at map pixel (32, 16) seen by a camera at (16, 0) lands at screen (16, 16).
TEST(BlockTypeRender, EachMiniBlockIsDrawnInItsOwnPass)
{
    constexpr auto NONE = SDL_FLIP_NONE;
    constexpr auto MIRROR = SDL_FLIP_HORIZONTAL;
    struct Case { int id; bool priority; std::vector<Drawn> expected; };
    const std::vector<Case> cases = {
        { 17, false, {} },
        { 17, true, { { 16, 24, 128, 24, NONE, 0.0 }, { 24, 24, 128, 24, NONE, 0.0 } } },
        { 19, true, { { 16, 24, 168, 24, MIRROR, 0.0 }, { 24, 24, 128, 24, NONE, 0.0 } } },
        { 52, false, { { 16, 16, 184, 16, NONE, 0.0 }, { 24, 16, 192, 16, NONE, 0.0 } } },
        { 52, true, { { 16, 24, 184, 24, NONE, 0.0 }, { 24, 24, 192, 24, NONE, 0.0 } } },
        { 79, false, { { 16, 16, 56, 24, NONE, 90.0 }, { 24, 16, 56, 16, NONE, 90.0 },
                       { 16, 24, 64, 24, NONE, 90.0 }, { 24, 24, 64, 16, NONE, 90.0 } } },
        { 79, true, {} },
        { 97, false, {} },
    };
    BlockSystem system;
    Camera camera(16, 0, 20, 9);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "id " << c.id << (c.priority ? " front" : " back"));
        system.clearBlocks();
        system.addBlock(32000, 16000, system.blockType(c.id - 1), 0);
        DrawRecorder recorder;
        system.blockType(c.id - 1)->renderOn(recorder, camera, system.block(0), c.priority);
        EXPECT_EQ(drawn(recorder), c.expected);
    }
}

TEST(BlockTypeRender, MiniBlocksOutsideTheViewAreSkipped)
{
    BlockSystem system;
    Camera camera(0, 0, 20, 9);
    // Only the right column of this block reaches the view's left edge.
    system.addBlock(-16000, 0, system.blockType(19), 0);
    DrawRecorder recorder;
    system.blockType(19)->renderOn(recorder, camera, system.block(0), false);
    ASSERT_EQ(recorder.calls.size(), 2u);
    EXPECT_EQ(recorder.calls[0].dest.x, -8);
    EXPECT_EQ(recorder.calls[1].dest.x, -8);
}
