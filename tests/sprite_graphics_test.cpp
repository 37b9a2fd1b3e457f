/*
 * Checks how SpriteGraphics turns a sprite's box into a draw call, and how PlayerGraphics and
 * GuardGraphics pick frame and mirroring from a sprite's state. The drawing tests hand render a
 * box in pixels and read sheet, rectangles, flip and rotation back from a DrawRecorder. The
 * animation tests set flags on a TestSprite, call update once per simulated frame and read the
 * current frame from the picture. A picture keeps its count between updates, so the number and
 * order of update calls decide what each check sees.
 */
#include "sprites/camera.hpp"
#include "sprites/guard_graphics.hpp"
#include "sprites/hydrant_graphics.hpp"
#include "sprites/player_graphics.hpp"
#include "sprites/saw_graphics.hpp"
#include "sprites/sprite_graphics.hpp"
#include "support/draw_recorder.hpp"
#include "support/test_sprite.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    // Compares field by field because SDL_Rect is a plain C struct without an equality operator; a
    // failure then also names the side that is off.
    void expectRect(const SDL_Rect& got, const SDL_Rect& want)
    {
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
        EXPECT_EQ(got.w, want.w);
        EXPECT_EQ(got.h, want.h);
    }

    // The last four arguments adjust the box: x - 1, y - 2, width + 3, height + 4, so a 14 by 22
    // box is drawn 17 by 26. All four differ, so two swapped values would show in the expected
    // rectangles.
    SpriteGraphics picture(bool priority, bool flip_x = false, bool flip_y = false, double rotation = 0.0)
    {
        return SpriteGraphics(Graphics::SpriteSheet::LVTILESET_CITY, 32, 48, flip_x, flip_y, rotation, priority, -1,
                              -2, 3, 4);
    }
}

TEST(SpriteGraphics, DrawsTheAdjustedRectangleRelativeToTheView)
{
    const SpriteGraphics g = picture(false, false, false, 90.0);
    const Camera camera(40, 10, 20, 9);
    DrawRecorder r;
    g.render(r, SDL_Rect{ 100, 50, 14, 22 }, &camera, false);
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].sheet, Graphics::SpriteSheet::LVTILESET_CITY);
    // x is 100 - 1 - 40 = 59 and y is 50 - 2 - 10 = 38: the adjustment is added and the camera's
    // corner taken off.
    expectRect(r.calls[0].dest, { 59, 38, 17, 26 });
    expectRect(r.calls[0].source, { 32, 48, 17, 26 }); // as big as the drawn rectangle
    EXPECT_EQ(r.calls[0].flip, SDL_FLIP_NONE);
    EXPECT_EQ(r.calls[0].rotation, 90.0);
}

TEST(SpriteGraphics, DrawnOnlyInItsOwnPassAndWhenVisible)
{
    const Camera camera(0, 0, 20, 9);
    // The last argument of render names the pass, and the picture draws only when it equals its
    // own priority flag, so both values are tried.
    for (bool own : { false, true })
    {
        SpriteGraphics g = picture(own);
        DrawRecorder r;
        g.render(r, SDL_Rect{ 10, 10, 16, 16 }, &camera, !own);
        EXPECT_TRUE(r.calls.empty());
        g.render(r, SDL_Rect{ 10, 10, 16, 16 }, &camera, own);
        EXPECT_EQ(r.calls.size(), 1u);
        g.visible_ = false;
        g.render(r, SDL_Rect{ 10, 10, 16, 16 }, &camera, own);
        // The recorder keeps earlier calls, so a count still at 1 means the hidden picture added
        // none.
        EXPECT_EQ(r.calls.size(), 1u);
    }
}

TEST(SpriteGraphics, OnScreenTestUsesTheAdjustedRectangle)
{
    // Twenty cells of 16 pixels make the view 320 wide, so it spans x 100 to 420. At box_x 84 the
    // drawn right edge is 83 + 17 = 100; at 421 the drawn left edge is 420.
    const Camera camera(100, 0, 20, 9);
    const SpriteGraphics g = picture(false); // x -1, w +3
    struct Case
    {
        int box_x;
        bool drawn;
    };
    // The drawn rectangle runs from box_x - 1 to box_x + 16 for a 14-pixel box;
    // touching the view's edge (84, 421) still draws.
    for (const Case c : { Case{ 83, false }, Case{ 84, true }, Case{ 421, true }, Case{ 422, false } })
    {
        SCOPED_TRACE(c.box_x);
        DrawRecorder r;
        g.render(r, SDL_Rect{ c.box_x, 50, 14, 22 }, &camera, false);
        EXPECT_EQ(r.calls.size(), c.drawn ? 1u : 0u);
    }

    // Without a camera the box is screen pixels and nothing is tested.
    DrawRecorder r;
    g.render(r, SDL_Rect{ -500, 900, 14, 22 }, nullptr, false);
    ASSERT_EQ(r.calls.size(), 1u);
    expectRect(r.calls[0].dest, { -501, 898, 17, 26 });
}

TEST(SpriteGraphics, Mirroring)
{
    struct Case
    {
        bool flip_x, flip_y;
        SDL_RendererFlip expected;
    };
    // SDL's flip values are bit flags, and OR-ing two of them yields an int in C++, hence the cast
    // for mirroring both ways.
    const Case cases[] = {
        { false, false, SDL_FLIP_NONE },
        { true, false, SDL_FLIP_HORIZONTAL },
        { false, true, SDL_FLIP_VERTICAL },
        { true, true, static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL) },
    };
    for (const Case& c : cases)
    {
        DrawRecorder r;
        picture(false, c.flip_x, c.flip_y).render(r, SDL_Rect{ 0, 0, 8, 8 }, nullptr, false);
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(r.calls[0].flip, c.expected) << c.flip_x << c.flip_y;
    }
}

TEST(SpriteGraphics, TheFourPicturesFitTheirSprites)
{
    struct Case
    {
        const char* name;
        // Held by value as the base type, so each picture below is sliced to its SpriteGraphics
        // part. That part carries the sheet, the first frame and the box adjustment, which is what
        // this test reads.
        SpriteGraphics g;
        Graphics::SpriteSheet sheet;
        SDL_Rect box;
        SDL_Rect drawn;
    };
    const Case cases[] = {
        { "heroine", PlayerGraphics(), Graphics::SpriteSheet::LVSPRITES_AUTUMN, { 10, 10, 14, 22 }, { 9, 9, 16, 24 } },
        { "guard", GuardGraphics(), Graphics::SpriteSheet::LVSPRITES_EYEGUARD, { 10, 10, 16, 24 }, { 10, 10, 16, 24 } },
        { "hydrant", HydrantGraphics(), Graphics::SpriteSheet::LVSPRITES_HYDRANT, { 10, 10, 14, 14 }, { 9, 9, 16, 16 } },
        { "saw", SawGraphics(), Graphics::SpriteSheet::LVSPRITES_SAW, { 10, 10, 64, 256 }, { 10, 10, 80, 256 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        DrawRecorder r;
        c.g.render(r, c.box, nullptr, false);
        ASSERT_EQ(r.calls.size(), 1u);
        EXPECT_EQ(r.calls[0].sheet, c.sheet);
        expectRect(r.calls[0].dest, c.drawn);
        // No update has run, so the source starts at the sheet's corner. Its size follows the
        // drawn rectangle, not the box: the saw's 64-pixel box needs a source 80 wide.
        expectRect(r.calls[0].source, { 0, 0, c.drawn.w, c.drawn.h });
    }
}

TEST(SpriteGraphics, GuardFacesItsWay)
{
    TestSprite guard(0, 0, 16, 24, Sprite::SpriteType::ENEMY);
    GuardGraphics g;
    guard.moveRight();
    g.update(guard);
    EXPECT_TRUE(g.flip_x_);
    guard.moveLeft();
    g.update(guard);
    EXPECT_FALSE(g.flip_x_);
}

namespace
{
    struct Frame
    {
        int x, y;
        bool operator==(const Frame&) const = default;
    };
    Frame frameOf(const SpriteGraphics& g) { return { g.current_frame_x_, g.current_frame_y_ }; }

    // Runs the heroine's picture for `count` frames and returns the frame shown in each.
    std::vector<Frame> run(PlayerGraphics& g, TestSprite& heroine, int count)
    {
        // Entry i holds the frame after update i + 1, so frame f is found at shown[f - 1].
        std::vector<Frame> shown;
        for (int i = 0; i < count; ++i)
        {
            g.update(heroine);
            shown.push_back(frameOf(g));
        }
        return shown;
    }
}

TEST(PlayerGraphics, StandingBlinksInFrames24To30)
{
    TestSprite heroine(0, 0, 14, 22);
    // Without this flag the picture would take the airborne frame (48, 0) instead of the standing
    // one.
    heroine.on_ground_prev_ = true;
    PlayerGraphics g;
    const std::vector<Frame> shown = run(g, heroine, 40);
    for (int f = 1; f <= 40; ++f)
    {
        const bool blink = f >= 24 && f <= 30;
        // The outer parentheses keep the preprocessor from splitting the macro's arguments at the
        // commas inside the braces.
        EXPECT_EQ(shown[f - 1], (blink ? Frame{ 112, 0 } : Frame{ 0, 0 })) << "frame " << f;
    }
    EXPECT_TRUE(g.flip_x_); // a fresh sprite faces right; the sheet faces left

    heroine.lookUp();
    heroine.moveLeft();
    g.update(heroine);
    EXPECT_EQ(frameOf(g), (Frame{ 80, 0 }));
    EXPECT_FALSE(g.flip_x_);
}

TEST(PlayerGraphics, WalkingCyclesOnePulseEverySevenFrames)
{
    TestSprite heroine(0, 0, 14, 22);
    heroine.on_ground_prev_ = true;
    heroine.is_moving_ = true;
    PlayerGraphics g;
    // The step changes at frames 10, 17, 24 and 31, seven apart, while the first lasts through
    // frame 9. The standing frame comes between the two strides, giving x 16, 0, 32, 0, and 31
    // updates are just enough to see 16 return.
    const std::vector<Frame> shown = run(g, heroine, 31);
    EXPECT_EQ(shown[0], (Frame{ 16, 0 }));
    EXPECT_EQ(shown[8], (Frame{ 16, 0 }));  // frame 9
    EXPECT_EQ(shown[9], (Frame{ 0, 0 }));   // frame 10
    EXPECT_EQ(shown[16], (Frame{ 32, 0 })); // frame 17
    EXPECT_EQ(shown[23], (Frame{ 0, 0 }));  // frame 24
    EXPECT_EQ(shown[30], (Frame{ 16, 0 })); // frame 31: the cycle starts over
}

TEST(PlayerGraphics, TheFirstStateThatAppliesChoosesTheFrame)
{
    // Flags are only added from here on, never cleared, so each check runs with the weaker states
    // still set and proves which one wins. Clearing a flag between steps would lose that proof.
    TestSprite heroine(0, 0, 14, 22);
    PlayerGraphics g;

    // Not on the ground at the end of the last frame, standing or moving.
    heroine.is_moving_ = true;
    g.update(heroine);
    EXPECT_EQ(frameOf(g), (Frame{ 48, 0 }));

    heroine.is_ducking_ = true; // ducking beats the air
    g.update(heroine);
    EXPECT_EQ(frameOf(g), (Frame{ 64, 6 }));

    heroine.on_ladder_ = true; // the ladder beats ducking
    g.update(heroine);
    EXPECT_EQ(frameOf(g), (Frame{ 96, 0 }));

    heroine.kill(); // death beats everything
    g.update(heroine);
    EXPECT_EQ(frameOf(g), (Frame{ 16, 24 }));
}

TEST(PlayerGraphics, ClimbingMirrorsEveryOtherStepAndDuckingBlinks)
{
    TestSprite climber(0, 0, 14, 22);
    climber.on_ladder_ = true;
    climber.is_moving_ = true;
    PlayerGraphics g;
    // Nine updates stay within the first step; the tenth crosses into the second, the same
    // boundary as in walking.
    for (int f = 1; f <= 9; ++f)
        g.update(climber);
    EXPECT_TRUE(g.flip_x_); // facing right, first step
    g.update(climber);      // frame 10: second step, mirrored
    EXPECT_EQ(frameOf(g), (Frame{ 96, 0 }));
    // The sheet faces left, so for a climber facing right, true is the ordinary view and false the
    // mirrored one.
    EXPECT_FALSE(g.flip_x_);

    // Holding still on the ladder keeps the step.
    climber.is_moving_ = false;
    for (int f = 0; f < 20; ++f)
        g.update(climber);
    EXPECT_FALSE(g.flip_x_);

    TestSprite ducker(0, 0, 14, 22);
    ducker.is_ducking_ = true;
    PlayerGraphics d;
    // Ducking blinks in the same window as standing; the four checks sit on both sides of its two
    // edges.
    const std::vector<Frame> shown = run(d, ducker, 31);
    EXPECT_EQ(shown[22], (Frame{ 64, 6 })); // frame 23
    EXPECT_EQ(shown[23], (Frame{ 0, 30 })); // frame 24
    EXPECT_EQ(shown[29], (Frame{ 0, 30 })); // frame 30
    EXPECT_EQ(shown[30], (Frame{ 64, 6 })); // frame 31
}
