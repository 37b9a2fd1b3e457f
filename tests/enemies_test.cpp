#include "harness/play_room.hpp"

#include "sprites/guard_sprite.hpp"
#include "sprites/hydrant_sprite.hpp"
#include "sprites/saw_sprite.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace
{
    // An open room `width` cells wide and 9 high, floor top at pixel 128 (row 8).
    std::vector<std::string> openRoom(int width = 20)
    {
        std::vector<std::string> rows(8, std::string(static_cast<std::size_t>(width), '.'));
        rows.push_back(std::string(static_cast<std::size_t>(width), '#'));
        return rows;
    }
    constexpr int FLOOR_TOP = 128;

    void place(Sprite& sprite, int x, int y, int w, int h)
    {
        sprite.hit_box_ = { x, y, w, h };
    }
}

// --- hydrant -------------------------------------------------------------------

TEST(Hydrant, WakesOnlyWhenTheHeroineIsWithinFortyPixelsHorizontally)
{
    // The hydrant's box: x 200 to 214 px, y 100 to 114 px. No vertical test.
    struct Case { int hero_x; int hero_y; bool wakes; };
    const Case cases[] = {
        { 200 - 40 - 14, 100, false },     // her right edge exactly 40 px short
        { 200 - 40 - 14 + 1, 100, true },  // 1 px nearer
        { 214 + 40, 100, false },          // her left edge exactly 40 px past its right
        { 214 + 40 - 1, 100, true },
        { 190, 0, true },                  // far above
        { 190, 100 + 100, true },          // 100 px below
    };
    for (const Case& c : cases)
    {
        HydrantSprite hydrant(200, 100);
        PlayerSprite hero(0, 0);
        place(hero, c.hero_x * 1000, c.hero_y * 1000, 14000, 22000);
        hydrant.interact(hero);
        EXPECT_EQ(hydrant.awake(), c.wakes) << "hero at " << c.hero_x << ", " << c.hero_y;
    }
}

TEST(Hydrant, WakesWithBothOnScreenOneHundredPixelsApartVertically)
{
    // She stands on a ledge 100 px above the hydrant's floor, within 40 px sideways.
    std::vector<std::string> rows = openRoom();
    rows[1][9] = '#'; rows[1][10] = '#';
    rows[7][12] = 'h';
    PlayRoom r(rows, 150, 16 - 23);
    r.frames(10);
    ASSERT_TRUE(r.hero().onGround());
    EXPECT_TRUE(r.enemyAs<HydrantSprite>(0).awake());
}

TEST(Hydrant, IsSolidAndHarmlessWhileWakingThenHurtsOnTheSide)
{
    // She walks into it from the left and keeps pushing.
    std::vector<std::string> rows = openRoom();
    rows[7][10] = 'h';
    PlayRoom r(rows, 130, FLOOR_TOP - 23);
    r.press(SDLK_RIGHT);
    auto& hydrant = r.enemyAs<HydrantSprite>(0);
    int frame = 0;
    while (!hydrant.delay().done() && frame++ < 200)
    {
        r.frame();
        EXPECT_LE(r.hero().rightSubPixels(), hydrant.hitboxLeft() + 2000) << "blocked, frame " << frame;
        EXPECT_EQ(r.hero().hp(), 3) << "harmless while waking, frame " << frame;
    }
    ASSERT_TRUE(hydrant.awake());
    ASSERT_TRUE(hydrant.delay().done());
    r.frames(5);
    EXPECT_EQ(r.hero().hp(), 2);
    EXPECT_FALSE(hydrant.isDead());
}

TEST(Hydrant, ShakesWhileWakingAndHopsOnceAwake)
{
    std::vector<std::string> rows = openRoom();
    rows[7][10] = 'h';
    PlayRoom r(rows, 110, FLOOR_TOP - 23);
    auto& hydrant = r.enemyAs<HydrantSprite>(0);
    r.frame();
    ASSERT_TRUE(hydrant.awake());
    bool shook = false;
    int frame = 0;
    while (!hydrant.delay().done() && frame++ < 100)
    {
        r.frame();
        shook = shook || hydrant.graphics()->current_frame_y_ == 16;
    }
    EXPECT_EQ(frame, 33) << "the delay is done on its 33rd meeting";
    EXPECT_TRUE(shook);
    const int ground = hydrant.ySubPixels();
    int top = INT_MAX;
    for (int i = 0; i < 20; ++i)
    {
        r.frame();
        top = std::min(top, hydrant.ySubPixels());
    }
    EXPECT_EQ(ground - top, 10500) << "one frame of jump power: a 10.5 px hop";
    EXPECT_EQ(hydrant.graphics()->current_frame_x_, 32);
    EXPECT_EQ(hydrant.graphics()->current_frame_y_, 0);
}

TEST(Hydrant, LandingOnAnAwakeHydrantDefeatsItAndBouncesUnlessJumpIsHeld)
{
    for (const bool hold_jump : { false, true })
    {
        std::vector<std::string> rows = openRoom();
        rows[7][10] = 'h';
        // She drops onto the sleeping hydrant and stands on it while it wakes.
        PlayRoom r(rows, 160, 60);
        if (hold_jump)
            r.press(SDLK_z);
        auto& hydrant = r.enemyAs<HydrantSprite>(0);
        r.frames(20);
        ASSERT_TRUE(hydrant.awake());
        ASSERT_FALSE(hydrant.isDead());
        EXPECT_EQ(r.hero().hp(), 3);
        EXPECT_EQ(r.hero().bottomSubPixels(), hydrant.hitboxTop()) << "standing on its top";
        const int standing = r.hero().ySubPixels();

        int top = INT_MAX;
        for (int i = 0; i < 40; ++i)
        {
            r.frame();
            top = std::min(top, r.hero().ySubPixels());
        }
        EXPECT_TRUE(hydrant.isDead()) << "hold jump " << hold_jump;
        EXPECT_FALSE(hydrant.canInteract());
        EXPECT_EQ(r.hero().hp(), 3) << "hold jump " << hold_jump;
        // The defeated hydrant still hops once; with the jump held she only rides that hop.
        if (hold_jump)
        {
            EXPECT_EQ(standing - top, 10500) << "no bounce of her own";
        }
        else
        {
            EXPECT_GT(standing - top, 10500) << "bounced off";
        }
    }
}

// --- guard ---------------------------------------------------------------------

TEST(Guard, SeesAheadOneHundredTwentyFourPixelsAndThirtyTwoUpAndDownIncludingItsBody)
{
    // Guard box: x 100 to 116 px, y 100 to 124 px. Heroine 14 by 22.
    struct Case { Direction::Horizontal facing; int x; int y; bool seen; };
    using H = Direction::Horizontal;
    const Case cases[] = {
        { H::RIGHT, 101, 100, true },            // overlapping its body
        { H::RIGHT, 100, 100, false },           // her left edge on its left edge: behind
        { H::RIGHT, 90, 100, false },            // just behind
        { H::RIGHT, 116 + 124 - 1, 100, true },  // far end of the sight
        { H::RIGHT, 116 + 124, 100, false },
        { H::RIGHT, 150, 100 - 32 - 22 + 1, true },  // her bottom just below the top limit
        { H::RIGHT, 150, 100 - 32 - 22, false },
        { H::RIGHT, 150, 124 + 32 - 1, true },       // her top just above the bottom limit
        { H::RIGHT, 150, 124 + 32, false },
        { H::LEFT, 100 - 14 + 15, 100, true },   // her right edge inside its body
        { H::LEFT, 116 - 14, 100, false },       // her right edge on its right edge
        { H::LEFT, 100 - 124 - 14 + 1, 100, true },
        { H::LEFT, 100 - 124 - 14, 100, false },
        { H::LEFT, 130, 100, false },            // behind
    };
    for (const Case& c : cases)
    {
        GuardSprite guard(100, 100);
        guard.direction_x_ = c.facing;
        PlayerSprite hero(0, 0);
        place(hero, c.x * 1000, c.y * 1000, 14000, 22000);
        guard.interact(hero);
        EXPECT_EQ(hero.isDead(), c.seen) << "facing " << static_cast<int>(c.facing) << " hero at " << c.x << ", "
                                         << c.y;
    }
}

TEST(Guard, SeesThroughWallsAndInvincibilityDoesNotHelp)
{
    std::vector<std::string> rows = openRoom();
    rows[7][3] = 'g'; rows[7][7] = '#';
    rows[6][7] = '#';
    rows[5][7] = '#';
    PlayRoom r(rows, 140, FLOOR_TOP - 23);
    r.hero().hurt(1);
    ASSERT_TRUE(r.hero().isInvincible());
    r.frame();
    EXPECT_TRUE(r.hero().isDead());
}

TEST(Guard, WalksTurnsAtAWallAndIsBlindForNineFrames)
{
    // The guard walks right to the wall at column 12; she stands behind it,
    // then in front of it once it has turned.
    std::vector<std::string> rows = openRoom();
    rows[7][9] = 'g'; rows[7][12] = '#';
    PlayRoom r(rows, 120, FLOOR_TOP - 23);
    auto& guard = r.enemyAs<GuardSprite>(0);
    r.frames(3);
    ASSERT_TRUE(guard.onGround());
    EXPECT_EQ(guard.vx_, 1500) << "full speed at once";

    int frame = 0;
    while (guard.directionX() == Direction::Horizontal::RIGHT && frame++ < 100)
    {
        r.frame();
        ASSERT_FALSE(r.hero().isDead());
    }
    ASSERT_EQ(guard.directionX(), Direction::Horizontal::LEFT);
    ASSERT_TRUE(guard.inSight(r.hero()));
    for (int blind = 1; blind < 9; ++blind)
    {
        r.frame();
        EXPECT_FALSE(r.hero().isDead()) << blind << " frames after the turn";
    }
    r.frame();
    EXPECT_TRUE(r.hero().isDead());
    EXPECT_LT(guard.xSubPixels(), PlayRoom::rowTop(12) * 1000 - 16000) << "it walks back the other way";
}

// --- saw -----------------------------------------------------------------------

TEST(Saw, CrossesWallsBobsAndPushesTheView)
{
    // Two columns of wall in its way; the heroine far to the right.
    std::vector<std::string> rows(9, std::string(60, '.'));
    rows[0][2] = 'w';
    for (int r = 0; r < 9; ++r)
        rows[r][8] = rows[r][9] = '#';
    rows[8] = std::string(60, '#');
    PlayRoom r(rows, 200, FLOOR_TOP - 23);
    Sprite& saw = r.enemy(0);
    const int y = saw.ySubPixels();
    for (int frame = 1; frame <= 64; ++frame)
    {
        const int x = saw.xSubPixels();
        r.frame();
        const int phase = (frame - 1) % 32;
        const int bob = phase < 16 ? -(phase + 1) : -(31 - phase);
        ASSERT_EQ(saw.ySubPixels(), y + bob * 1000) << "frame " << frame;
        // Never in contact with the ground, it keeps the airborne share of its speed.
        ASSERT_EQ(saw.vx_, 1425) << "frame " << frame;
        ASSERT_EQ(saw.xSubPixels(), x + saw.vx_) << "frame " << frame;
        ASSERT_EQ(r.camera().x(), std::max(0, saw.xPrevPixels() + 4)) << "pushed before its move, frame " << frame;
    }
    EXPECT_GT(saw.rightPixels(), 10 * 16) << "past the far side of the wall";
}

TEST(Saw, HurtsAndCarriesHerOrCrushesHerAgainstAWallEvenWhileInvincible)
{
    struct Case { bool wall; bool invincible; bool dies; int hp; };
    const Case cases[] = {
        { false, false, false, 2 },
        { false, true, false, 2 },
        { true, true, true, 2 },
    };
    for (const Case& c : cases)
    {
        std::vector<std::string> rows(9, std::string(40, '.'));
        rows[0][5] = 'w'; // box from x 80 to 144
        rows[8] = std::string(40, '#');
        if (c.wall)
            rows[7][10] = rows[6][10] = '#'; // wall face at x 160
        PlayRoom r(rows, 146, FLOOR_TOP - 23, 0, 0);
        r.press(SDLK_RIGHT);
        if (c.invincible)
            r.hero().hurt(1);
        // Her speed is set to the saw's carrying speed when it touches her.
        Sprite& saw = r.enemy(0);
        bool touched = false;
        for (int frame = 0; frame < 60 && !touched && !r.hero().isDead(); ++frame)
        {
            const int hero_x = r.hero().xSubPixels();
            r.frame();
            touched = r.hero().vx_ == static_cast<int>(saw.vx_ * 0.2);
            if (touched && !c.wall)
            {
                EXPECT_GT(r.hero().xSubPixels(), hero_x) << "carried along";
            }
        }
        EXPECT_EQ(r.hero().isDead(), c.dies) << "wall " << c.wall << " invincible " << c.invincible;
        if (!c.dies)
        {
            EXPECT_TRUE(touched);
            EXPECT_EQ(r.hero().hp(), c.hp) << "wall " << c.wall << " invincible " << c.invincible;
        }
    }
}
