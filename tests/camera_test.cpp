#include "sprites/camera.hpp"
#include "support/test_sprite.hpp"

#include <gtest/gtest.h>

namespace
{
    // The level's view: 20 by 9 blocks, 320 by 144 pixels.
    Camera levelView(int x, int y) { return Camera(x, y, 20, 9); }

    constexpr int MAP_W = 3200;
    constexpr int MAP_H = 1600;
}

TEST(Camera, SizesAndDeadZone)
{
    const Camera c = levelView(100, 50);
    EXPECT_EQ(c.widthPixels(), 320);
    EXPECT_EQ(c.heightPixels(), 144);
    EXPECT_EQ(c.right(), 420);
    EXPECT_EQ(c.bottom(), 194);
    EXPECT_EQ(c.boundaryLeft(), 180);
    EXPECT_EQ(c.boundaryRight(), 340);
    EXPECT_EQ(c.boundaryTop(), 64); // 14.4 truncated
    EXPECT_EQ(c.boundaryBottom(), 158);
    EXPECT_EQ(levelView(0, 0).boundaryTop(), 14);
}

TEST(Camera, FollowsTheHeroineOutOfTheDeadZone)
{
    struct FollowCase
    {
        const char* name;
        int camera_x, camera_y;
        int hero_x, hero_y; // pixels; the box is 14 by 22
        int map_w, map_h;
        int expect_x, expect_y;
        bool expect_changed;
    };
    const FollowCase cases[] = {
        { "inside the dead zone nothing moves", 0, 0, 100, 50, MAP_W, MAP_H, 0, 0, false },
        { "left edge at 79: moves to -1, clamped back, not changed", 0, 0, 79, 50, MAP_W, MAP_H, 0, 0, false },
        { "right edge at 245 moves the view to 5", 0, 0, 231, 50, MAP_W, MAP_H, 5, 0, true },
        { "left of the zone by 30 moves left by 30", 500, 0, 550, 50, MAP_W, MAP_H, 470, 0, true },
        { "above the zone", 0, 200, 100, 210, MAP_W, MAP_H, 0, 196, true },
        { "below the zone: bottom at 330 is 22 past 308", 0, 200, 100, 308, MAP_W, MAP_H, 0, 222, true },
        { "clamped at the map's right edge", 3000, 0, 3150, 50, MAP_W, MAP_H, 2880, 0, true },
        { "clamped at the map's bottom", 0, 1500, 100, 1560, MAP_W, MAP_H, 0, 1456, true },
        { "a 200-pixel map settles at -120", 0, 0, 100, 50, 200, MAP_H, -120, 0, true },
        { "a 100-pixel-high map settles at -44", 0, 0, 100, 50, MAP_W, 100, 0, -44, true },
    };
    for (const FollowCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Camera camera = levelView(c.camera_x, c.camera_y);
        ASSERT_TRUE(camera.changed()); // raised by the constructor, cleared here
        const TestSprite hero(c.hero_x, c.hero_y, 14, 22);
        camera.adjust(hero, c.map_w, c.map_h);
        EXPECT_EQ(camera.x(), c.expect_x);
        EXPECT_EQ(camera.y(), c.expect_y);
        EXPECT_EQ(camera.prevX(), c.camera_x);
        EXPECT_EQ(camera.prevY(), c.camera_y);
        EXPECT_EQ(camera.changed(), c.expect_changed);
    }
}

TEST(Camera, ChangedIsReportedOnce)
{
    Camera camera = levelView(0, 0);
    EXPECT_TRUE(camera.changed());
    EXPECT_FALSE(camera.changed());

    camera.moveDown(3);
    EXPECT_TRUE(camera.changed());
    EXPECT_FALSE(camera.changed());

    // A pan that the next adjust pulls back still leaves the view elsewhere
    // than where that adjust began, so it reports a move; the one after does not.
    camera.moveLeft(1); // to x -1, unclamped
    EXPECT_EQ(camera.x(), -1);
    ASSERT_TRUE(camera.changed());
    const TestSprite hero(100, 50, 14, 22);
    camera.adjust(hero, MAP_W, MAP_H);
    EXPECT_EQ(camera.x(), 0);
    EXPECT_TRUE(camera.changed()); // -1 to 0 is a move
    camera.adjust(hero, MAP_W, MAP_H);
    EXPECT_FALSE(camera.changed());
}

TEST(Camera, PanningIsUndoneOnceTheHeroineLeavesTheDeadZone)
{
    Camera camera = levelView(100, 0);
    const TestSprite hero(180, 50, 14, 22); // exactly on the left boundary
    camera.moveRight(1);                    // pan one pixel: she is now left of the zone
    EXPECT_EQ(camera.x(), 101);
    camera.adjust(hero, MAP_W, MAP_H);
    EXPECT_EQ(camera.x(), 100);
    camera.moveUp(7);
    camera.moveLeft(2);
    EXPECT_EQ(camera.y(), -7);
    EXPECT_EQ(camera.x(), 98);
}

TEST(Camera, OnscreenTestsAreStrictAndPadded)
{
    const Camera camera = levelView(100, 100); // 100..420 by 100..244
    auto block = [](int x_px, int y_px) { return SDL_Rect{ x_px * 1000, y_px * 1000, 16000, 16000 }; };

    // Right edge 17 px left of the view: off with padding 16; 16 px left: on.
    EXPECT_FALSE(camera.onscreen(block(67, 150), 16));
    EXPECT_TRUE(camera.onscreen(block(68, 150), 16));
    // Touching the edges counts as on screen; one sub-pixel past does not.
    EXPECT_TRUE(camera.onscreen(block(84, 150), 0));
    EXPECT_FALSE(camera.onscreen(SDL_Rect{ 83999, 150000, 16000, 16000 }, 0));
    EXPECT_TRUE(camera.onscreen(block(420, 150), 0));
    EXPECT_FALSE(camera.onscreen(SDL_Rect{ 420001, 150000, 16000, 16000 }, 0));
    EXPECT_TRUE(camera.onscreen(block(200, 84), 0));
    EXPECT_FALSE(camera.onscreen(block(200, 83), 0));
    EXPECT_TRUE(camera.onscreen(block(200, 244), 0));
    EXPECT_FALSE(camera.onscreen(block(200, 245), 0));

    const SDL_Rect below = block(200, 300);
    EXPECT_TRUE(camera.offscreen(below, 0, Direction::Simple::DOWN));
    EXPECT_FALSE(camera.offscreen(below, 0, Direction::Simple::UP));
    EXPECT_FALSE(camera.offscreen(below, 0, Direction::Simple::LEFT));
    EXPECT_FALSE(camera.offscreen(below, 0, Direction::Simple::RIGHT));
    EXPECT_TRUE(camera.offscreen(below, 0, Direction::Simple::__NULL));
    const SDL_Rect left = block(0, 300);
    EXPECT_FALSE(camera.offscreen(left, 0, Direction::Simple::UP));
    EXPECT_TRUE(camera.offscreen(left, 0, Direction::Simple::LEFT));

    // The same tests for a rectangle in pixels.
    EXPECT_TRUE(camera.onscreenPixels(SDL_Rect{ 84, 150, 16, 16 }, 0));
    EXPECT_FALSE(camera.onscreenPixels(SDL_Rect{ 83, 150, 16, 16 }, 0));
    EXPECT_EQ(camera.relativeX(SDL_Rect{ 130, 90, 1, 1 }), 30);
    EXPECT_EQ(camera.relativeY(SDL_Rect{ 130, 90, 1, 1 }), -10);
}
