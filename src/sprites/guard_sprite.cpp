/*
 * Moves the guard, handles its turns and decides when the heroine dies. customUpdate() sets
 * stunned_ at a wall contact and clears it when the timer ends; customInteract() reads that flag
 * before it applies the sight test.
 */
#include "sprites/guard_sprite.hpp"

#include "sprites/guard_graphics.hpp"

#include <memory>

namespace
{
    constexpr int WIDTH = 16;
    constexpr int HEIGHT = 24;
    constexpr int START_SPEED = 1500;
    constexpr int TOP_SPEED = 1500;
    constexpr int JUMP_START_SPEED = 1000;
    constexpr int JUMP_TOP_SPEED = 6000;
}

GuardSprite::GuardSprite(int x, int y)
    : Sprite(std::make_unique<GuardGraphics>(), x, y, WIDTH, HEIGHT, SpriteType::ENEMY, START_SPEED, TOP_SPEED,
             JUMP_START_SPEED, JUMP_TOP_SPEED),
      stun_timer_(STUN_FRAMES, false, 0, Direction::Vertical::UP)
{
}

void GuardSprite::customUpdate(Input&, Camera&, Map&, Game&, EventSystem&)
{
    // It never looks for ledges; being stunned only blinds it.
    if (directionX() == Direction::Horizontal::RIGHT)
        moveRight();
    else
        moveLeft();

    if (collidedRight())
    {
        // The move for this frame has already been requested, so the new facing steers from the
        // next update on.
        direction_x_ = Direction::Horizontal::LEFT;
        stunned_ = true;
    }
    if (collidedLeft())
    {
        direction_x_ = Direction::Horizontal::RIGHT;
        stunned_ = true;
    }

    // Starting and counting are separate branches, so the timer gets its first update() no earlier
    // than the frame after its start.
    if (stunned_ && !stun_timer_.on())
        stun_timer_.start();
    else if (stunned_)
    {
        stun_timer_.update();
        if (stun_timer_.done())
            stunned_ = false;
    }
}

bool GuardSprite::inSight(const Sprite& them) const
{
    // Facing right with a hit box from 100000 to 116000, it sees her while her left edge lies
    // strictly between 100000 and 240000; facing left mirrors the test, using her right edge.
    const bool ahead = directionX() == Direction::Horizontal::RIGHT
        ? them.hitboxLeft() > hitboxLeft() && them.hitboxLeft() < hitboxRight() + DISTANCE_LIMIT_X
        : them.hitboxRight() < hitboxRight() && them.hitboxRight() > hitboxLeft() - DISTANCE_LIMIT_X;
    return ahead && them.hitboxBottom() > hitboxTop() - DISTANCE_LIMIT_Y
        && them.hitboxTop() < hitboxBottom() + DISTANCE_LIMIT_Y;
}

void GuardSprite::customInteract(Collision&, Collision&, Sprite& them)
{
    // Walls do not hide her, and invincibility does not save her.
    if (them.hasType(SpriteType::HERO) && !stunned_ && inSight(them))
        them.kill();
}
