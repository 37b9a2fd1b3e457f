#include "core/game.hpp"
#include "progress/event_system.hpp"
#include "sprites/camera.hpp"
#include "sprites/sprite_graphics.hpp"
#include "support/test_sprite.hpp"
#include "world/map.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
    // A solid thing for the sprite to stand on or bump into, in pixels.
    struct Solid : Object
    {
        using Object::Object;
        void render(Graphics&, Camera&, bool) override {}
    };

    constexpr int FLOOR_Y = 200;   // pixels
    constexpr int MAP_BLOCKS_W = 64;
    constexpr int MAP_BLOCKS_H = 16; // 256 pixels

    Map emptyMap()
    {
        return Map(std::vector<int>(MAP_BLOCKS_W * MAP_BLOCKS_H, 0), {}, MAP_BLOCKS_W, MAP_BLOCKS_H,
                   Palette::defaultPaletteSet(), {}, {}, {});
    }

    std::unique_ptr<SpriteGraphics> plainPicture()
    {
        return std::make_unique<SpriteGraphics>(Graphics::SpriteSheet::LVSPRITES_AUTUMN, 0, 0, false, false, 0.0,
                                                false, -1, -1, 2, 2);
    }
}

class SpritePhysics : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { game_ = std::make_unique<Game>(Graphics::Output::OFFSCREEN); }
    static void TearDownTestSuite() { game_.reset(); }
    void SetUp() override { Sprite::resistance_x_ = Sprite::RESISTANCE_X_NORMAL; }
    void TearDown() override { Sprite::resistance_x_ = Sprite::RESISTANCE_X_NORMAL; }

    // One frame as the level runs it: the sprite's update, then the solid
    // things around it act on it as solid blocks do.
    void frame(TestSprite& sprite)
    {
        sprite.update(game_->input(), camera_, map_, *game_, events_);
        for (const Solid* solid : solids_)
        {
            const Collision c = sprite.collide(solid);
            if (c.collideAny())
                sprite.collideStopAny(c);
        }
    }
    void frames(TestSprite& sprite, int n)
    {
        for (int i = 0; i < n; ++i)
            frame(sprite);
    }
    // A 14 by 22 sprite standing on the floor, already settled on it.
    std::unique_ptr<TestSprite> standing(int x = 100, std::unique_ptr<SpriteGraphics> picture = nullptr)
    {
        auto sprite = std::make_unique<TestSprite>(x, FLOOR_Y - 22, 14, 22, Sprite::SpriteType::HERO, 160, 2000,
                                                   1000, 6000, std::move(picture));
        frame(*sprite);
        EXPECT_TRUE(sprite->onGround());
        return sprite;
    }

    static std::unique_ptr<Game> game_;
    Camera camera_{ 0, 0, 64, 16 }; // the whole map in view
    Map map_ = emptyMap();
    EventSystem events_;
    Solid floor_{ -100, FLOOR_Y, 2000, 16 };
    std::vector<const Solid*> solids_{ &floor_ };
};

std::unique_ptr<Game> SpritePhysics::game_;

TEST_F(SpritePhysics, WalkingAndRunningReachTheirLimits)
{
    auto walker = standing();
    walker->commands_ = [](TestSprite& s) { s.moveRight(); };
    frames(*walker, 12);
    EXPECT_EQ(walker->vx_, 1920);
    frame(*walker);
    EXPECT_EQ(walker->vx_, 2000); // the 13th frame
    frames(*walker, 5);
    EXPECT_EQ(walker->vx_, 2000);
    EXPECT_EQ(walker->directionX(), Direction::Horizontal::RIGHT);

    auto runner = standing();
    runner->commands_ = [](TestSprite& s) { s.run(); s.moveLeft(); };
    frames(*runner, 12);
    EXPECT_EQ(runner->vx_, -3840);
    frame(*runner);
    EXPECT_EQ(runner->vx_, -4000);

    // In the air even running is held to 95 % of the walking limit.
    solids_.clear();
    TestSprite faller(100, 0, 14, 22);
    faller.commands_ = [](TestSprite& s) { s.run(); s.moveRight(); };
    frames(faller, 20);
    EXPECT_EQ(faller.vx_, 1900);
}

TEST_F(SpritePhysics, TractionSlowsASpriteWithNoAcceleration)
{
    auto sprite = standing();
    sprite->vx_ = 2000;
    const int expected[] = { 1818, 1652, 1501, 1364 };
    for (int v : expected)
    {
        frame(*sprite);
        EXPECT_EQ(sprite->vx_, v);
    }
    frames(*sprite, 56);
    EXPECT_GT(sprite->vx_, 0);
    frame(*sprite); // the 61st frame
    EXPECT_EQ(sprite->vx_, 0);
}

TEST_F(SpritePhysics, WindIsAddedAfterTheClamp)
{
    Sprite::resistance_x_ = Sprite::RESISTANCE_X_WINDY;

    auto drifting = standing();
    drifting->vx_ = 0;
    const int expected[] = { 100, 190, 272, 347 };
    for (int v : expected)
    {
        frame(*drifting);
        EXPECT_EQ(drifting->vx_, v);
    }
    frames(*drifting, 100);
    EXPECT_EQ(drifting->vx_, 1089);
    frame(*drifting);
    EXPECT_EQ(drifting->vx_, 1089);

    struct Walk
    {
        void (Sprite::*command)();
        int settles_at;
    };
    for (const Walk walk : { Walk{ &Sprite::moveLeft, -1900 }, Walk{ &Sprite::moveRight, 2100 } })
    {
        auto walker = standing();
        walker->commands_ = [walk](TestSprite& s) { (s.*walk.command)(); };
        frames(*walker, 40);
        EXPECT_EQ(walker->vx_, walk.settles_at);
    }
}

TEST_F(SpritePhysics, AWallUndoesTheMoveAndBounces)
{
    auto sprite = standing(100);
    Solid wall(115, FLOOR_Y - 64, 16, 64); // 1 px right of the sprite's right edge
    solids_.push_back(&wall);
    sprite->vx_ = 2000;
    sprite->commands_ = [](TestSprite& s) { s.moveRight(); };
    const int before = sprite->xSubPixels();
    frame(*sprite);
    EXPECT_EQ(sprite->vx_, -400);
    EXPECT_EQ(sprite->xSubPixels(), before);
    EXPECT_TRUE(sprite->collidedRight());
    EXPECT_FALSE(sprite->collidedLeft());
}

TEST_F(SpritePhysics, ASqueezedSpriteIsNotStoppedSideways)
{
    TestSprite sprite(100, 100, 14, 22);
    sprite.vx_ = 1000;
    sprite.collide_top_prev_ = true;
    sprite.collide_bottom_prev_ = true;
    sprite.collideStopAny(Collision(0, 2000, 0, 0));
    EXPECT_EQ(sprite.vx_, 1000);
    EXPECT_FALSE(sprite.collidedRight());

    // The same contact unsqueezed stops it.
    sprite.collide_bottom_prev_ = false;
    sprite.collideStopAny(Collision(0, 2000, 0, 0));
    EXPECT_EQ(sprite.vx_, -200);
    EXPECT_TRUE(sprite.collidedRight());
}

TEST_F(SpritePhysics, CeilingAndFloorResponses)
{
    // A bump moves the sprite by its own rising speed, then down by the overlap.
    TestSprite rising(100, 100, 14, 22);
    rising.vy_ = -3000;
    rising.collideStopAny(Collision(0, 0, 2500, 0));
    EXPECT_EQ(rising.ySubPixels(), 100000 - 3000 + 2500);
    EXPECT_EQ(rising.vy_, 0);
    EXPECT_TRUE(rising.jump_end_);
    EXPECT_TRUE(rising.collide_bottom_);

    // Standing on something last frame, a ceiling contact does not push it down.
    TestSprite standing_still(100, 100, 14, 22);
    standing_still.vy_ = -3000;
    standing_still.collide_top_prev_ = true;
    standing_still.collideStopAny(Collision(0, 0, 2500, 0));
    EXPECT_EQ(standing_still.ySubPixels(), 100000);
    EXPECT_EQ(standing_still.vy_, -3000);

    // Landing lifts it by the overlap once a frame and keeps its falling speed.
    TestSprite falling(100, 100, 14, 22);
    falling.vy_ = 3000;
    falling.collideStopYBottom(2000);
    falling.collideStopYBottom(1500);
    EXPECT_EQ(falling.ySubPixels(), 98000);
    EXPECT_EQ(falling.vy_, 3000);
    EXPECT_TRUE(falling.onGround());

    // Rising through a floor's top is not a landing.
    TestSprite jumping(100, 100, 14, 22);
    jumping.vy_ = -1000;
    jumping.collideStopYBottom(2000);
    EXPECT_FALSE(jumping.onGround());
    EXPECT_EQ(jumping.ySubPixels(), 100000);
}

TEST_F(SpritePhysics, GravityAndSlowFall)
{
    solids_.clear();
    TestSprite sprite(100, 0, 14, 22);
    const int expected[] = { 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4000 };
    int y = sprite.ySubPixels();
    for (int v : expected)
    {
        frame(sprite);
        EXPECT_EQ(sprite.vy_, v);
        y += v;
        EXPECT_EQ(sprite.ySubPixels(), y);
    }

    TestSprite gentle(100, 0, 14, 22);
    gentle.commands_ = [](TestSprite& s) { s.slowFall(); };
    frame(gentle);
    EXPECT_EQ(gentle.vy_, 375);
    frames(gentle, 20);
    EXPECT_EQ(gentle.vy_, 3400);

    TestSprite flyer(100, 0, 14, 22);
    flyer.flying_ = true;
    frames(flyer, 5);
    EXPECT_EQ(flyer.vy_, 0);
    EXPECT_EQ(flyer.ySubPixels(), 0);
}

TEST_F(SpritePhysics, JumpHeightDependsOnHowLongItIsHeld)
{
    struct JumpCase
    {
        const char* name;
        int held_frames; // jump() (with the heroine's slow fall) called this many frames
        int rise;        // highest point above the start, sub-pixels
    };
    const JumpCase cases[] = { { "held throughout", 1000, 72000 }, { "a one-frame tap", 1, 1500 } };
    for (const JumpCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto sprite = standing();
        const int start = sprite->ySubPixels();
        int count = 0;
        sprite->commands_ = [&count, &c](TestSprite& s) {
            if (count++ < c.held_frames)
            {
                s.jump();
                s.jump_lock_ = true;
                s.slowFall();
            }
        };
        int highest = start;
        for (int i = 0; i < 60; ++i)
        {
            frame(*sprite);
            highest = std::min(highest, sprite->ySubPixels());
        }
        EXPECT_EQ(start - highest, c.rise);
        // Landed again; the held key's lock keeps it on the ground.
        EXPECT_TRUE(sprite->onGround());
        EXPECT_EQ(sprite->ySubPixels(), start);
    }
}

TEST_F(SpritePhysics, JumpingStartsOnlyFromTheGroundWithoutTheLock)
{
    auto locked = standing();
    locked->jump_lock_ = true;
    locked->commands_ = [](TestSprite& s) { s.jump(); };
    frames(*locked, 3);
    EXPECT_TRUE(locked->onGround());
    EXPECT_FALSE(locked->isJumping());

    solids_.clear();
    TestSprite airborne(100, 0, 14, 22);
    airborne.commands_ = [](TestSprite& s) { s.jump(); };
    frames(airborne, 3);
    EXPECT_EQ(airborne.vy_, 1500); // falling, not rising

    // A powered jump takes a quarter off the horizontal acceleration.
    solids_.push_back(&floor_);
    auto steering = standing();
    steering->commands_ = [](TestSprite& s) { s.moveRight(); s.jump(); };
    frame(*steering);
    EXPECT_EQ(steering->vx_, 120);
}

TEST_F(SpritePhysics, DuckingChangesTheBoxAndThePicture)
{
    auto sprite = standing(100, plainPicture());
    const int bottom = sprite->hitboxBottom();
    const int top = sprite->hitboxTop();

    sprite->unduck(); // standing height is one pixel under the constructor's
    EXPECT_EQ(sprite->heightSubPixels(), 21000);
    EXPECT_EQ(sprite->hitboxTop(), top);

    sprite->duck();
    EXPECT_TRUE(sprite->isDucking());
    EXPECT_EQ(sprite->hitboxTop(), top + 10000);
    EXPECT_EQ(sprite->heightSubPixels(), 11000);
    EXPECT_EQ(sprite->graphics()->y_adjustment_, -5);
    EXPECT_EQ(sprite->graphics()->h_adjustment_, 6);
    sprite->duck(); // already ducking: the box stays
    EXPECT_EQ(sprite->hitboxTop(), top + 10000);

    sprite->unduck();
    EXPECT_FALSE(sprite->isDucking());
    EXPECT_EQ(sprite->hitboxTop(), top);
    EXPECT_EQ(sprite->hitboxBottom(), bottom - 1000);
    EXPECT_EQ(sprite->graphics()->y_adjustment_, -1);
    EXPECT_EQ(sprite->graphics()->h_adjustment_, 2);

    // Ducking in the air does nothing; ducking divides the acceleration by 3.
    TestSprite flying(100, 0, 14, 22, Sprite::SpriteType::HERO, 160, 2000, 1000, 6000, plainPicture());
    flying.duck();
    EXPECT_FALSE(flying.isDucking());
    EXPECT_EQ(flying.heightSubPixels(), 22000);

    sprite->duck();
    sprite->vx_ = 0;
    sprite->commands_ = [](TestSprite& s) { s.moveRight(); };
    frame(*sprite);
    EXPECT_EQ(sprite->vx_, 53);
}

TEST_F(SpritePhysics, Ladders)
{
    // Off a ladder, moving up on the ground means looking up.
    auto looker = standing();
    looker->moveUp();
    EXPECT_TRUE(looker->lookingUp());
    looker->stopLookingUp();
    EXPECT_FALSE(looker->lookingUp());

    solids_.clear();
    TestSprite climber(100, 100, 14, 22);
    climber.commands_ = [](TestSprite& s) { s.grabLadder(); s.moveUp(); };
    frame(climber);
    EXPECT_TRUE(climber.onLadder());
    // Grabbed this frame, so gravity already did not act, and the climb moved it 1 px up.
    EXPECT_EQ(climber.ySubPixels(), 99000);
    EXPECT_EQ(climber.vy_, 0);
    frames(climber, 4);
    EXPECT_EQ(climber.ySubPixels(), 95000);

    climber.commands_ = nullptr; // holding on without a key: it stays put
    frames(climber, 3);
    EXPECT_EQ(climber.ySubPixels(), 95000);
    EXPECT_FALSE(climber.isMoving());

    climber.commands_ = [](TestSprite& s) { s.moveDown(); };
    frames(climber, 2);
    EXPECT_EQ(climber.ySubPixels(), 97000);

    // A floor under a climber lifts it a pixel.
    climber.collideStopYBottom(500);
    EXPECT_EQ(climber.ySubPixels(), 96000);

    climber.releaseLadder();
    EXPECT_FALSE(climber.onLadder());

    TestSprite ducking(100, 100, 14, 22);
    ducking.is_ducking_ = true;
    ducking.grabLadder();
    EXPECT_FALSE(ducking.onLadder());

}

TEST_F(SpritePhysics, ViewBoundariesUndoTheMove)
{
    solids_.clear();
    Camera view(200, 0, 20, 9);
    TestSprite sprite(199, 50, 14, 22);
    sprite.vx_ = -1500;
    sprite.boundaries(view);
    EXPECT_EQ(sprite.xSubPixels(), 199000 + 1500);
    EXPECT_EQ(sprite.vx_, 300);

    TestSprite right_edge(507, 50, 14, 22); // right edge at 521, view ends at 520
    right_edge.vx_ = 2000;
    right_edge.boundaries(view);
    EXPECT_EQ(right_edge.xSubPixels(), 505000);
    EXPECT_EQ(right_edge.vx_, -400);

    TestSprite inside(300, 50, 14, 22);
    inside.vx_ = 2000;
    inside.boundaries(view);
    EXPECT_EQ(inside.xSubPixels(), 300000);
    EXPECT_EQ(inside.vx_, 2000);
}

TEST_F(SpritePhysics, HurtHealAndInvincibility)
{
    auto healed = standing();
    healed->hp_ = 2;
    healed->heal(5);
    EXPECT_EQ(healed->hp(), 3);

    auto sprite = standing(100, plainPicture());
    sprite->hurt(1);
    frame(*sprite);
    sprite->hurt(1); // the next frame: absorbed
    EXPECT_EQ(sprite->hp(), 2);

    // Invincible for 48 updates after the hurt, hidden at counts 1, 5, 9 ... 45.
    TestSprite blinking(100, FLOOR_Y - 22, 14, 22, Sprite::SpriteType::HERO, 160, 2000, 1000, 6000, plainPicture());
    blinking.hurt(1);
    for (int update = 1; update <= 48; ++update)
    {
        frame(blinking);
        ASSERT_TRUE(blinking.isInvincible()) << "update " << update;
        EXPECT_EQ(blinking.graphics()->visible_, update % 4 != 1) << "update " << update;
    }
    frame(blinking);
    EXPECT_FALSE(blinking.isInvincible());
    EXPECT_TRUE(blinking.graphics()->visible_);
    blinking.hurt(1);
    EXPECT_EQ(blinking.hp(), 1);

    // At 1 hit point a hurt kills, with no invincible period.
    blinking.invincible_ = false;
    blinking.hurt(1);
    EXPECT_TRUE(blinking.isDead());
    EXPECT_FALSE(blinking.isInvincible());
}

TEST_F(SpritePhysics, TheBottomlessPitIsStrictlyBelowTheMap)
{
    TestSprite sprite(0, 0, 14, 22);
    sprite.hit_box_.y = 256000; // the map's bottom edge
    EXPECT_FALSE(sprite.fellInBottomlessPit(map_));
    sprite.hit_box_.y = 256001;
    EXPECT_TRUE(sprite.fellInBottomlessPit(map_));

    solids_.clear();
    TestSprite faller(100, 252, 14, 22);
    frames(faller, 3); // 3 px of fall: its top at 255 px, still inside the 256-pixel map
    EXPECT_FALSE(faller.isDead());
    frame(faller);
    EXPECT_TRUE(faller.isDead());
}

TEST_F(SpritePhysics, ADeadSpriteStillFallsButDoesNotMoveSideways)
{
    solids_.clear();
    TestSprite sprite(100, 0, 14, 22);
    sprite.vx_ = 1500;
    sprite.commands_ = [](TestSprite& s) { s.moveRight(); };
    sprite.kill();
    frames(sprite, 3);
    EXPECT_EQ(sprite.xSubPixels(), 100000);
    EXPECT_EQ(sprite.ySubPixels(), 500 + 1000 + 1500);

    // Told to run, a dead sprite keeps the running limit, and its jump rises half as fast again.
    auto hopper = std::make_unique<TestSprite>(100, FLOOR_Y - 22, 14, 22, Sprite::SpriteType::HERO, 160, 2000, 5000,
                                               6000);
    solids_.push_back(&floor_);
    frame(*hopper);
    hopper->kill();
    hopper->commands_ = [](TestSprite& s) { s.run(); s.jump(); };
    frames(*hopper, 2);
    EXPECT_EQ(hopper->vy_, -9000);
}

TEST_F(SpritePhysics, PositionCommandsAndContactFlags)
{
    TestSprite sprite(10, 20, 14, 22);
    sprite.setPosition(300, 40);
    EXPECT_EQ(sprite.xSubPixels(), 300000);
    EXPECT_EQ(sprite.ySubPixels(), 40000);
    sprite.reset();
    EXPECT_EQ(sprite.xSubPixels(), 10000);
    EXPECT_EQ(sprite.ySubPixels(), 20000);

    sprite.slideLeft();
    EXPECT_TRUE(sprite.is_sliding_);
    EXPECT_EQ(sprite.acceleration_x_, -160);
    EXPECT_EQ(sprite.directionX(), Direction::Horizontal::LEFT);
    sprite.touchLadder();
    EXPECT_TRUE(sprite.touchingLadder());

    // The physics step keeps the previous position and clears this frame's contacts.
    solids_.clear();
    sprite.on_ground_ = true;
    sprite.collide_top_ = true;
    frame(sprite);
    EXPECT_EQ(sprite.xPrevSubPixels(), 10000);
    EXPECT_EQ(sprite.yPrevSubPixels(), 20000);
    EXPECT_FALSE(sprite.touchingLadder());
    EXPECT_FALSE(sprite.is_sliding_);
    EXPECT_FALSE(sprite.onGround());
    EXPECT_TRUE(sprite.onGroundPrev());
    EXPECT_TRUE(sprite.collide_top_prev_);
    EXPECT_FALSE(sprite.collide_top_);
    EXPECT_TRUE(sprite.isMoving());
    EXPECT_TRUE(sprite.hasType(Sprite::SpriteType::HERO));
    EXPECT_FALSE(sprite.hasType(Sprite::SpriteType::ENEMY));
}
