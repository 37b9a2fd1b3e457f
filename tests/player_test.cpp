#include "harness/play_room.hpp"

#include "core/game_state.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

namespace
{
    // 20 by 9 cells: an open room on a floor whose top is at pixel 128.
    const std::vector<std::string> FLAT_ROOM = {
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "....................",
        "####################",
    };
    constexpr int FLOOR_TOP = 128;
    constexpr int START_X = 100;
    constexpr int START_Y = FLOOR_TOP - 23;

    // Larger than the view: 40 by 20 cells, floor top at pixel 192.
    const std::vector<std::string> TALL_ROOM = [] {
        std::vector<std::string> rows(20, std::string(40, '.'));
        rows[12] = std::string(40, '#');
        return rows;
    }();
    constexpr int TALL_FLOOR = 192;

    // The room with the heroine standing still on its floor.
    struct Standing : PlayRoom
    {
        explicit Standing(const std::vector<std::string>& rows = FLAT_ROOM, int x = START_X, int y = START_Y,
                          int cameraX = 0, int cameraY = 0)
            : PlayRoom(rows, x, y, cameraX, cameraY)
        {
            frames(5);
        }

        // Plays `frames` frames and returns the highest point of her box's top (sub-pixels).
        int highestTop(int n)
        {
            int top = INT_MAX;
            for (int i = 0; i < n; ++i)
            {
                frame();
                top = std::min(top, hero().ySubPixels());
            }
            return top;
        }
    };
}

TEST(Player, StandsWithAShortenedBoxOnTheFloor)
{
    Standing room;
    EXPECT_TRUE(room.hero().onGround());
    EXPECT_EQ(room.hero().heightPixels(), 22);
    EXPECT_EQ(room.hero().bottomSubPixels(), FLOOR_TOP * 1000);
}

TEST(Player, HeldJumpRisesSeventyTwoPixelsAndATapOneAndAHalf)
{
    struct Case { int held_frames; int rise; };
    for (const Case c : { Case{ 60, 72000 }, Case{ 1, 1500 } })
    {
        Standing room;
        const int ground = room.hero().ySubPixels();
        room.press(SDLK_z);
        int top = INT_MAX;
        for (int i = 0; i < 60; ++i)
        {
            if (i == c.held_frames)
                room.release(SDLK_z);
            room.frame();
            top = std::min(top, room.hero().ySubPixels());
        }
        EXPECT_EQ(ground - top, c.rise) << "held for " << c.held_frames << " frames";
        EXPECT_TRUE(room.hero().onGround());
        EXPECT_EQ(room.hero().ySubPixels(), ground);
    }
}

TEST(Player, AJumpKeyHeldOnLandingDoesNotJumpAgainUntilPressedAfresh)
{
    Standing room;
    const int ground = room.hero().ySubPixels();
    room.press(SDLK_z);
    room.frames(50); // up and back down, key still held
    ASSERT_TRUE(room.hero().onGround());
    EXPECT_EQ(room.highestTop(30), ground);

    room.release(SDLK_z);
    room.frame();
    room.press(SDLK_z);
    EXPECT_LT(room.highestTop(10), ground);
}

TEST(Player, TheMenuKeyOpensThePauseScreenAndLocksTheJump)
{
    Standing room;
    const std::size_t screens = room.game().stateCount();
    const int ground = room.hero().ySubPixels();
    room.press(SDLK_c);
    room.frame();
    ASSERT_EQ(room.game().stateCount(), screens + 1);
    EXPECT_EQ(room.game().top()->id(), GameState::StateID::PAUSE_STATE);
    room.release(SDLK_c);

    // The first jump press after the pause does not jump: only a release unlocks.
    room.press(SDLK_z);
    EXPECT_EQ(room.highestTop(20), ground);
    room.release(SDLK_z);
    room.frame();
    room.press(SDLK_z);
    EXPECT_LT(room.highestTop(10), ground);
}

TEST(Player, WalkingAndRunningSpeeds)
{
    struct Case { std::vector<SDL_Keycode> keys; int vx; };
    const Case cases[] = {
        { { SDLK_RIGHT }, 2000 },
        { { SDLK_LEFT }, -2000 },
        { { SDLK_RIGHT, SDLK_x }, 4000 },
        { { SDLK_RIGHT, SDLK_LEFT }, 0 },
        { {}, 0 },
    };
    for (const Case& c : cases)
    {
        Standing room;
        for (SDL_Keycode key : c.keys)
            room.press(key);
        room.frames(30);
        EXPECT_EQ(room.hero().vx_, c.vx) << "case with " << c.keys.size() << " keys, first "
                                         << (c.keys.empty() ? 0 : c.keys.front());
    }
}

TEST(Player, BothArrowsHeldKeepHerAccelerationAndReleasingSlowsHer)
{
    Standing room;
    room.press(SDLK_RIGHT);
    room.frames(3);
    const int walking = room.hero().vx_;
    room.press(SDLK_LEFT);
    room.frames(3);
    const int both = room.hero().vx_;
    EXPECT_GT(both, walking) << "still accelerating right";
    room.release(SDLK_LEFT);
    room.release(SDLK_RIGHT);
    room.frames(3);
    EXPECT_LT(room.hero().vx_, both) << "friction slows her once nothing is held";
}

TEST(Player, DuckingOnTheGroundKeepsHerBottomAndStopsHerWalking)
{
    Standing room;
    const int bottom = room.hero().bottomSubPixels();
    const int x = room.hero().xSubPixels();
    room.press(SDLK_DOWN);
    room.press(SDLK_RIGHT);
    room.frames(10);
    EXPECT_TRUE(room.hero().isDucking());
    EXPECT_EQ(room.hero().heightPixels(), 12);
    EXPECT_EQ(room.hero().bottomSubPixels(), bottom);
    EXPECT_EQ(room.hero().xSubPixels(), x);

    room.release(SDLK_DOWN);
    room.frame();
    EXPECT_FALSE(room.hero().isDucking());
    EXPECT_EQ(room.hero().heightPixels(), 22);
    EXPECT_GT(room.hero().xSubPixels(), x) << "standing up, she walks again";
}

TEST(Player, DuckedInTheAirSheSteersWithAThirdOfTheAcceleration)
{
    // The same jump twice, once ducked: the first steering frame's speed.
    int vx[2] = {};
    for (int ducked = 0; ducked < 2; ++ducked)
    {
        Standing room;
        if (ducked)
        {
            room.press(SDLK_DOWN);
            room.frame();
        }
        room.press(SDLK_z);
        room.frames(3);
        ASSERT_FALSE(room.hero().onGround());
        ASSERT_EQ(room.hero().isDucking(), ducked == 1);
        room.press(SDLK_RIGHT);
        room.frame();
        vx[ducked] = room.hero().vx_;
    }
    EXPECT_EQ(vx[0], 120); // 160 x 0.75 while the jump is powered
    EXPECT_EQ(vx[1], 40);
}

TEST(Player, ManualCameraKeysPanOnePixelAFrame)
{
    struct Case { SDL_Keycode key; int dx; int dy; };
    const Case cases[] = {
        { SDLK_a, -10, 0 },
        { SDLK_s, 10, 0 },
        { SDLK_UP, 0, -10 },
        { SDLK_DOWN, 0, 10 },
    };
    for (const Case& c : cases)
    {
        Standing room(TALL_ROOM, 230, TALL_FLOOR - 23, 80, 100);
        const int x = room.camera().x();
        const int y = room.camera().y();
        room.press(c.key);
        room.frames(10);
        EXPECT_EQ(room.camera().x() - x, c.dx) << "key " << c.key;
        EXPECT_EQ(room.camera().y() - y, c.dy) << "key " << c.key;
    }
}

TEST(Player, LookingUpWhileWalkingDoesNotScroll)
{
    Standing room(TALL_ROOM, 230, TALL_FLOOR - 23, 80, 100);
    room.press(SDLK_RIGHT);
    room.frames(3);
    const int y = room.camera().y();
    room.press(SDLK_UP);
    room.frames(10);
    EXPECT_EQ(room.camera().y(), y);
}

TEST(Player, LookingUpShowsWhileUpIsHeldAndEndsOnRelease)
{
    Standing room;
    room.press(SDLK_UP);
    room.frame();
    EXPECT_TRUE(room.hero().lookingUp());
    room.release(SDLK_UP);
    room.frame();
    EXPECT_FALSE(room.hero().lookingUp());
}

TEST(Player, ClimbsALadderAndDucksInsteadOfGrabbingOnTheGround)
{
    std::vector<std::string> rows = FLAT_ROOM;
    for (int r = 3; r < 8; ++r)
        rows[r][7] = 'H'; // ladder cells at x 112 to 127
    Standing room(rows, 113, START_Y);
    const int y = room.hero().ySubPixels();

    room.press(SDLK_DOWN);
    room.frames(3);
    EXPECT_FALSE(room.hero().onLadder());
    EXPECT_TRUE(room.hero().isDucking());
    room.release(SDLK_DOWN);
    room.frame();

    room.press(SDLK_UP);
    room.frames(11);
    EXPECT_TRUE(room.hero().onLadder());
    EXPECT_LT(room.hero().ySubPixels(), y - 8000);
    const int climbing = room.hero().ySubPixels();
    room.release(SDLK_UP);
    room.frames(5);
    EXPECT_EQ(room.hero().ySubPixels(), climbing) << "she hangs still without a climb key";
}

TEST(Player, WedgedBetweenFloorAndCeilingSheWalksOutTheWaySheFaces)
{
    // A tunnel 16 px high over columns 8 to 11 (x 128 to 192); she starts in it, standing.
    std::vector<std::string> rows = FLAT_ROOM;
    for (int column = 8; column < 12; ++column)
        rows[6][static_cast<std::size_t>(column)] = '#';
    struct Case { Direction::Horizontal facing; bool ducking; int min_x; int max_x; };
    const Case cases[] = {
        { Direction::Horizontal::RIGHT, false, 192, 320 },
        { Direction::Horizontal::LEFT, false, 0, 128 - 14 },
        { Direction::Horizontal::RIGHT, true, 150, 150 },  // ducked she fits, and stays
    };
    for (const Case& c : cases)
    {
        PlayRoom room(rows, 150, FLOOR_TOP - 23);
        room.hero().direction_x_ = c.facing;
        if (c.ducking)
            room.press(SDLK_DOWN);
        room.frames(90);
        EXPECT_GE(room.hero().xPixels(), c.min_x) << "facing " << static_cast<int>(c.facing) << " ducking " << c.ducking;
        EXPECT_LE(room.hero().xPixels(), c.max_x) << "facing " << static_cast<int>(c.facing) << " ducking " << c.ducking;
    }
}

TEST(Player, AWonLevelFreezesHerKeys)
{
    Standing room;
    const int x = room.hero().xSubPixels();
    room.events().won_ = true;
    room.press(SDLK_RIGHT);
    room.press(SDLK_z);
    room.frames(10);
    EXPECT_EQ(room.hero().xSubPixels(), x);
    EXPECT_TRUE(room.hero().onGround());
}

TEST(Player, DeathHopsUnlessTheJumpWasLockedThenFallsOutAndFailsEveryFrame)
{
    for (const bool holding_jump : { false, true })
    {
        Standing room;
        if (holding_jump)
        {
            room.press(SDLK_z);
            room.frames(50); // landed again with the key held: the lock is set
        }
        const int ground = room.hero().ySubPixels();
        room.hero().kill();
        room.press(SDLK_RIGHT); // ignored once dead
        const int top = room.highestTop(15);
        if (holding_jump)
            EXPECT_GE(top, ground) << "no hop with the jump locked";
        else
            EXPECT_LT(top, ground) << "the death hop";
        EXPECT_FALSE(room.hero().canInteract());

        int frames = 0;
        while (!room.events().failed_ && frames++ < 200)
            room.frame();
        ASSERT_TRUE(room.events().failed_) << "holding jump " << holding_jump;
        EXPECT_TRUE(room.hero().fellInBottomlessPit(room.map()));
        EXPECT_TRUE(room.hero().isDead());
        for (int i = 0; i < 3; ++i)
        {
            room.events().failed_ = false;
            room.frame();
            EXPECT_TRUE(room.events().failed_);
        }
    }
}

TEST(Player, KilledOnALadderSheStillFallsOutAndTheLevelFails)
{
    // Hanging on a ladder holds her still; death must let go of it, or she hangs
    // dead for good, the pause menu shut, and the level never ends.
    std::vector<std::string> rows = FLAT_ROOM;
    for (int r = 3; r < 8; ++r)
        rows[r][7] = 'H';
    Standing room(rows, 113, START_Y);
    room.press(SDLK_UP);
    room.frames(11);
    ASSERT_TRUE(room.hero().onLadder());
    room.hero().kill();
    int frames = 0;
    while (!room.events().failed_ && frames++ < 200)
        room.frame();
    EXPECT_TRUE(room.events().failed_);
    EXPECT_FALSE(room.hero().onLadder());
}

TEST(Player, TheViewEdgesStopHer)
{
    // The edge test comes before her move, so she may end a frame up to one
    // step past the edge, never further.
    Standing room(FLAT_ROOM, 2, START_Y);
    room.press(SDLK_LEFT);
    int leftmost = INT_MAX;
    for (int i = 0; i < 30; ++i)
    {
        room.frame();
        leftmost = std::min(leftmost, room.hero().xSubPixels());
    }
    EXPECT_GT(leftmost, -2000);
    EXPECT_LT(room.hero().xSubPixels(), 1000);
}

TEST(Player, WithCantStopSetSheKeepsHerAccelerationAndCannotWalkLeft)
{
    Standing room;
    room.press(SDLK_RIGHT);
    room.frames(5);
    room.release(SDLK_RIGHT);
    room.hero().cant_stop_ = true;
    room.frames(20);
    EXPECT_EQ(room.hero().vx_, 2000);
    room.press(SDLK_LEFT);
    room.frames(5);
    EXPECT_EQ(room.hero().vx_, 2000);
    EXPECT_EQ(room.hero().directionX(), Direction::Horizontal::RIGHT);
}

// Jumping up beside a block in the rock over her head, her left edge 2 pixels
// under it, the landing test took that block (its centre below hers) for a
// floor, lifted her onto it, then onto the one above, a block a frame, up
// through the rock onto the top of the map. A block is a floor only when her
// bottom was at most the side test's 4 pixels below its top before the
// frame's move. Both rooms are cut down from Golden Gear Solid, each played
// with the input that found it.
TEST(Player, AJumpBesideTheRockOverHerHeadDoesNotLiftHerThroughIt)
{
    struct Hold
    {
        std::vector<SDL_Keycode> keys;
        int frames;
    };
    struct Case
    {
        const char* what;
        std::vector<std::string> rows;
        int x;
        int floor_row;
        int ceiling_row;  // the top of the open space she jumps in
        std::vector<Hold> holds;
    };
    const Case cases[] = {
        // The first room, a step down in its ceiling over the second column; the
        // monkey's input: a few steps right, a few left, then a jump with Right held.
        { "beside a step in the ceiling",
          {
              "####################",
              "####################",
              "####################",
              "##..................",
              "#...................",
              "#...................",
              "####################",
          },
          16, 6, 3,
          { { { SDLK_RIGHT }, 8 }, { { SDLK_LEFT }, 7 }, { { SDLK_RIGHT, SDLK_z }, 40 } } },
        // The end room's left floor edge, a wall of rock reaching down to an
        // overhang on her left; a player's input: a jump up and left into the wall.
        { "against a wall over a floor edge",
          {
              "###############",
              "###############",
              "########.......",
              "########.......",
              "########.......",
              "######.........",
              "....##......###",
              "....##.....####",
              "##..##..#######",
              "........#######",
              "........#######",
              "......#########",
              "###############",
          },
          128, 8, 2,
          { { { SDLK_LEFT, SDLK_z }, 20 }, { { SDLK_LEFT }, 10 } } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const int floor = PlayRoom::rowTop(c.floor_row);
        PlayRoom room(c.rows, c.x, floor - 23);
        room.frames(30);
        ASSERT_TRUE(room.hero().onGround());
        int highest = INT_MAX;
        for (const Hold& hold : c.holds)
        {
            for (SDL_Keycode key : hold.keys)
                room.press(key);
            for (int i = 0; i < hold.frames; ++i)
            {
                room.frame();
                highest = std::min(highest, room.hero().ySubPixels());
            }
            for (SDL_Keycode key : hold.keys)
                room.release(key);
        }
        // After a fast bump she may sit inside the ceiling for a frame, never more than her rise.
        EXPECT_GE(highest, (PlayRoom::rowTop(c.ceiling_row) - 6) * 1000) << "above the ceiling";
        // Back on her feet in the room, or, against the wall, on the side of
        // its lowest block (the landing test's 1 pixel of her over it): never
        // in the rock above.
        room.frames(30);
        EXPECT_TRUE(room.hero().onGround());
        EXPECT_GE(room.hero().ySubPixels(), PlayRoom::rowTop(c.ceiling_row) * 1000);
        EXPECT_LE(room.hero().bottomPixels(), floor);
    }
}
