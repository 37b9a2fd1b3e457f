#include "sprites/collision.hpp"
#include "sprites/object.hpp"

#include <gtest/gtest.h>

namespace
{
    // A bare object whose box is given in sub-pixels.
    struct Box : Object
    {
        Box(int x, int y, int w, int h) : Object(0, 0, 0, 0) { hit_box_ = { x, y, w, h }; }
        void render(Graphics&, Camera&, bool) override {}
    };

    struct Overlaps
    {
        int left;
        int right;
        int top;
        int bottom;
    };

    struct CollideCase
    {
        const char* name;
        SDL_Rect a;
        SDL_Rect b;
        Overlaps expected;
    };

    constexpr int B = 16000; // one block

    // B is always the block at (0, 0), 16 by 16 pixels, unless the case says otherwise.
    const CollideCase CASES[] = {
        { "identical boxes: floor contact, no side (equal centres)", { 0, 0, B, B }, { 0, 0, B, B }, { 0, 0, 0, B } },
        { "standing exactly on top is no contact", { 0, -B, B, B }, { 0, 0, B, B }, { 0, 0, 0, 0 } },
        { "one sub-pixel into the top lands", { 0, -B + 1, B, B }, { 0, 0, B, B }, { 0, 0, 0, 1 } },
        { "touching side by side is no contact", { -B, 0, B, B }, { 0, 0, B, B }, { 0, 0, 0, 0 } },
        { "hanging below the block gives a ceiling contact", { 0, 10000, B, B }, { 0, 0, B, B }, { 0, 0, 6000, 0 } },
        // Left edge over the block's right edge by 999 / 1001 sub-pixels, 1 sub-pixel sunk.
        { "landing: left edge 999 over the ledge misses", { B - 999, -B + 1, B, B }, { 0, 0, B, B }, { 0, 0, 0, 0 } },
        { "landing: left edge 1001 over the ledge lands", { B - 1001, -B + 1, B, B }, { 0, 0, B, B }, { 0, 0, 0, 1 } },
        // Right edge over the block's left edge by 2999 / 3001 sub-pixels.
        { "landing: right edge 2999 over the ledge misses", { -B + 2999, -B + 1, B, B }, { 0, 0, B, B }, { 0, 0, 0, 0 } },
        { "landing: right edge 3001 over the ledge lands", { -B + 3001, -B + 1, B, B }, { 0, 0, B, B }, { 0, 0, 0, 1 } },
        // Beside the block, 500 sub-pixels into it, the block's top 4 px (or 4 px + 1) above the sprite's bottom.
        { "side: block top 4 px above the bottom does not stop", { -B + 500, -B + 4000, B, B }, { 0, 0, B, B }, { 0, 0, 0, 0 } },
        { "side: block top 4 px + 1 above the bottom stops", { -B + 500, -B + 4001, B, B }, { 0, 0, B, B }, { 0, 500, 0, 0 } },
        { "side: from the right", { B - 500, -B + 4001, B, B }, { 0, 0, B, B }, { 500, 0, 0, 0 } },
        // Below the block, grazing its right corner by 4 px or a little more.
        { "ceiling: a 4 px graze of the corner is no bump", { B - 4000, 10000, B, B }, { 0, 0, B, B }, { 4000, 0, 0, 0 } },
        { "ceiling: a 4 px + 1 graze bumps", { B - 4001, 10000, B, B }, { 0, 0, B, B }, { 4001, 0, 6000, 0 } },
        { "a small box inside a large one, centred, only lands", { 4000, 4000, 8000, 8000 }, { 0, 0, B, B }, { 0, 0, 0, 12000 } },
    };
}

TEST(Collision, InsetsDecideWhichSidesTouch)
{
    for (const CollideCase& c : CASES)
    {
        SCOPED_TRACE(c.name);
        const Box a(c.a.x, c.a.y, c.a.w, c.a.h);
        const Box b(c.b.x, c.b.y, c.b.w, c.b.h);
        const Collision got = a.collide(&b);
        EXPECT_EQ(got.overlapXLeft(), c.expected.left);
        EXPECT_EQ(got.overlapXRight(), c.expected.right);
        EXPECT_EQ(got.overlapYTop(), c.expected.top);
        EXPECT_EQ(got.overlapYBottom(), c.expected.bottom);
        const bool any = c.expected.left || c.expected.right || c.expected.top || c.expected.bottom;
        EXPECT_EQ(got.collideAny(), any);
    }
}

TEST(Collision, EachSideSeesItsOwnView)
{
    // A sprite sunk 2 px into a block seen from both sides.
    const Box sprite(0, -B + 2000, B, B);
    const Box block(0, 0, B, B);
    const Collision mine = sprite.collide(&block);
    const Collision theirs = block.collide(&sprite);
    EXPECT_TRUE(mine.collideBottom());
    EXPECT_FALSE(mine.collideTop());
    EXPECT_EQ(theirs.overlapYTop(), 2000);
    EXPECT_FALSE(theirs.collideBottom());
}

TEST(Collision, TestsFollowTheirOverlaps)
{
    const Collision c(0, 3, -1, 1);
    EXPECT_FALSE(c.collideLeft());
    EXPECT_TRUE(c.collideRight());
    EXPECT_FALSE(c.collideTop()); // negative depth is no contact
    EXPECT_TRUE(c.collideBottom());
    EXPECT_FALSE(Collision(0, 0, -5, 0).collideAny());
}

TEST(Object, ConstructorAndAccessors)
{
    struct Thing : Object
    {
        using Object::Object;
        void render(Graphics&, Camera&, bool) override {}
    } thing(3, -2, 15, 9);

    EXPECT_EQ(thing.xSubPixels(), 3000);
    EXPECT_EQ(thing.ySubPixels(), -2000);
    EXPECT_EQ(thing.hitboxRight(), 18000);
    EXPECT_EQ(thing.hitboxBottom(), 7000);
    EXPECT_EQ(thing.hitboxHalfWidth(), 7500);
    EXPECT_EQ(thing.hitboxCenterY(), -2000 + 4500);
    EXPECT_EQ(thing.xPrevSubPixels(), -123456789);
    EXPECT_EQ(thing.yPrevSubPixels(), -123456789);
    EXPECT_EQ(thing.originalWidth(), 15);

    thing.hit_box_ = { -1500, -999, 3999, 1 };
    EXPECT_EQ(thing.xPixels(), -1); // truncates toward zero
    EXPECT_EQ(thing.yPixels(), 0);
    EXPECT_EQ(thing.rightPixels(), 2);
    thing.boundBox().w = 5;
    EXPECT_EQ(thing.hitboxHalfWidth(), 2);
    thing.boundBox().w = -5;
    EXPECT_EQ(thing.hitboxHalfWidth(), -2);
}
