/*
 * Answers from the collision alone; neither the sprite nor the block is looked at.
 */
#include "blocks/block_condition_collide_any.hpp"

#include "sprites/collision.hpp"

bool BlockConditionCollideAny::condition(Collision& collision, Sprite&, Block&)
{
    return collision.collideAny();
}
