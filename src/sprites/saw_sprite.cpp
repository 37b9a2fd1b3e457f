/*
 * Advances the saw through the base class's sideways physics, while the bob writes the box
 * directly because flying skips the vertical physics.
 */
#include "sprites/saw_sprite.hpp"

#include "sprites/camera.hpp"
#include "sprites/collision.hpp"
#include "sprites/saw_graphics.hpp"

#include <memory>

namespace
{
    constexpr int SPEED = 1500;
    constexpr int JUMP_START_SPEED = 1000;
    constexpr int JUMP_TOP_SPEED = 6000;
    constexpr int BOB_STEP = 1000;
}

SawSprite::SawSprite(int x, int y)
    : Sprite(std::make_unique<SawGraphics>(), x, y, WIDTH, HEIGHT, SpriteType::ENEMY, SPEED, SPEED,
             JUMP_START_SPEED, JUMP_TOP_SPEED)
{
}

void SawSprite::customUpdate(Input&, Camera& camera, Map&, Game&, EventSystem&)
{
    // No gravity and no blocks: it passes through walls and never falls.
    flying_ = true;
    interact_ = false;
    moveRight();

    const int view_limit = xPixels() + VIEW_OVERLAP;
    if (camera.x() < view_limit)
        camera.moveRight(view_limit - camera.x());

    ++counter_;
    // The count starts at 1, so the saw rises for 16 frames, turns at 17 and sinks until 33 turns
    // it again.
    if (counter_ % BOB_FRAMES == 1)
        going_up_ = !going_up_;
    hit_box_.y += going_up_ ? -BOB_STEP : BOB_STEP;
}

void SawSprite::customInteract(Collision&, Collision& theirs, Sprite& them)
{
    if (!them.hasType(SpriteType::HERO) || !theirs.collideAny())
        return;

    // Pressed against a wall on her right: crushed, invincible or not.
    if (them.collidedRight())
        them.kill();
    them.hurt(1);
    // Must come before the two lines below, as it may change her vx_; at a saw speed of 1425 she
    // is carried 1425 and left with 285.
    them.collideStopXLeft(theirs.overlapXLeft());
    them.hit_box_.x += vx_;
    them.vx_ = static_cast<int>(vx_ * BOUNCE);
}
