/*
 * Joins the present overlap at the sprite's top with where its bottom edge was before.
 */
#include "blocks/block_condition_collide_top.hpp"

#include "blocks/block.hpp"
#include "sprites/collision.hpp"
#include "sprites/sprite.hpp"

bool BlockConditionCollideTop::condition(Collision& collision, Sprite& sprite, Block& block)
{
    // With the block's top at 32000, a previous bottom of 31000 passes and 30999 fails.
    return collision.collideTop() && sprite.hitboxPrevBottom() >= block.ySubPixels() - TOLERANCE;
}
