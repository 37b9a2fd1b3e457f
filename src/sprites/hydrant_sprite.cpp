#include "sprites/hydrant_sprite.hpp"

#include "sprites/collision.hpp"
#include "sprites/hydrant_graphics.hpp"

#include <memory>

namespace
{
    constexpr int SIZE = 14;
    constexpr int START_SPEED = 100;
    constexpr int TOP_SPEED = 1500;
    constexpr int JUMP_START_SPEED = 3000;
    constexpr int JUMP_TOP_SPEED = 6000;
    constexpr int FRAME = 16;
    // Waking: the picture steps through its frames as the delay counts, and shakes.
    constexpr int SECOND_FRAME_AFTER = 8;
    constexpr int THIRD_FRAME_AFTER = 24;
    constexpr int SHAKE_PERIOD = 4;
    constexpr int SHAKE_PHASE = 1;
}

HydrantSprite::HydrantSprite(int x, int y)
    : Sprite(std::make_unique<HydrantGraphics>(), x, y, SIZE, SIZE, SpriteType::ENEMY, START_SPEED, TOP_SPEED,
             JUMP_START_SPEED, JUMP_TOP_SPEED),
      delay_(DELAY_FRAMES, false, 0, Direction::Vertical::UP)
{
}

void HydrantSprite::customUpdate(Input&, Camera&, Map&, Game&, EventSystem&)
{
    if (isDead())
        interact_ = false;

    // Jumping only from the ground gives one frame of power: a short hop.
    if (awake_ && delay_.done())
    {
        if (onGround())
            jump();
    }
    else if (delay_.counter() > THIRD_FRAME_AFTER)
        graphics_->current_frame_x_ = 2 * FRAME;
    else if (delay_.counter() > SECOND_FRAME_AFTER)
        graphics_->current_frame_x_ = FRAME;

    graphics_->current_frame_y_ = delay_.counter() % SHAKE_PERIOD == SHAKE_PHASE ? FRAME : 0;
}

void HydrantSprite::customInteract(Collision& mine, Collision& theirs, Sprite& them)
{
    if (!them.hasType(SpriteType::HERO))
    {
        collideStopAny(mine);
        return;
    }

    if (!awake_)
    {
        // Only the horizontal distance counts.
        if (them.hitboxRight() > hitboxLeft() - WAKE_DISTANCE && them.hitboxLeft() < hitboxRight() + WAKE_DISTANCE)
        {
            awake_ = true;
            delay_.start();
        }
    }
    else if (!delay_.done())
    {
        // Counts only in frames in which it meets her, that is while on screen.
        delay_.update();
    }
    else
    {
        if (them.hitboxLeft() > hitboxRight())
            moveRight();
        else
            moveLeft();

        if (theirs.collideAny() && !theirs.collideBottom())
            them.hurt(1);
        else if (theirs.collideBottom())
        {
            kill();
            them.collideStopYBottom(theirs.overlapYBottom());
            them.jump();
        }
    }

    // Asleep or waking it is as solid as a block.
    if (!delay_.done())
        them.collideStopAny(theirs);
}
