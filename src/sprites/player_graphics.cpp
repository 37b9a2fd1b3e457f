/*
 * Chooses the heroine's picture anew on each update from the sprite's state, the first match
 * winning: dead, on a ladder, ducking, in the air, moving, standing. Climbing, walking and
 * blinking have their own counters, but animate() steps them all from one shared timer.
 */
#include "sprites/player_graphics.hpp"

#include "sprites/sprite.hpp"

namespace
{
    struct Frame
    {
        int x;
        int y;
    };

    // Frames of the heroine's sheet (they face left).
    constexpr Frame DEAD = { 16, 24 };
    constexpr Frame CLIMB = { 96, 0 };
    constexpr Frame DUCK = { 64, 6 };
    constexpr Frame DUCK_BLINK = { 0, 30 };
    constexpr Frame AIR = { 48, 0 };
    // Four entries to match walk_counter_, which is built with 0 and 3 and indexes this array
    // unchecked, so both must change together.
    constexpr Frame WALK[] = { { 16, 0 }, { 0, 0 }, { 32, 0 }, { 0, 0 } };
    constexpr Frame STAND = { 0, 0 };
    constexpr Frame STAND_BLINK = { 112, 0 };
    constexpr Frame LOOK_UP = { 80, 0 };

    // The blink shows on one step of the blink cycle.
    constexpr int BLINK_STEP = 3;
    // On the second step of the climb the picture is mirrored.
    constexpr int CLIMB_MIRRORED_STEP = 1;
}

PlayerGraphics::PlayerGraphics()
    : SpriteGraphics(Graphics::SpriteSheet::LVSPRITES_AUTUMN, 0, 0, false, false, 0.0, false, -1, -1, 2, 2),
      walk_counter_(0, 3, 0, true, false), climb_counter_(0, 1, 0, true, false),
      blink_counter_(0, 11, 0, true, false)
{
}

void PlayerGraphics::animate(Counter& counter)
{
    if (animation_timer_.hit())
        ++counter;
    animation_timer_.update();
}

void PlayerGraphics::update(Sprite& sprite)
{
    flip_x_ = sprite.directionX() == Direction::Horizontal::RIGHT;

    Frame frame = STAND;
    if (sprite.isDead())
        frame = DEAD;
    else if (sprite.onLadder())
    {
        // A heroine at rest on the ladder keeps her last climbing pose.
        if (sprite.isMoving())
            animate(climb_counter_);
        frame = CLIMB;
        // Relies on flip_x_ being set afresh at the top of update(); otherwise the picture would
        // toggle on each frame of this step.
        if (climb_counter_.value() == CLIMB_MIRRORED_STEP)
            flip_x_ = !flip_x_;
    }
    else if (sprite.isDucking())
    {
        animate(blink_counter_);
        frame = blink_counter_.value() == BLINK_STEP ? DUCK_BLINK : DUCK;
    }
    else if (!sprite.onGroundPrev())
        frame = AIR;
    else if (sprite.isMoving())
    {
        animate(walk_counter_);
        frame = WALK[walk_counter_.value()];
    }
    else
    {
        animate(blink_counter_);
        // The blink step outranks looking up.
        if (blink_counter_.value() == BLINK_STEP)
            frame = STAND_BLINK;
        else
            frame = sprite.lookingUp() ? LOOK_UP : STAND;
    }
    current_frame_x_ = frame.x;
    current_frame_y_ = frame.y;
}
