/*
 * Joins the present overlap with where the sprite's bottom edge was before the move.
 */
#include "blocks/block_condition_collide_bottom.hpp"

#include "blocks/block.hpp"
#include "sprites/collision.hpp"
#include "sprites/sprite.hpp"

bool BlockConditionCollideBottom::condition(Collision& collision, Sprite& sprite, Block& block)
{
    // With the block's top at 32000, a previous bottom of 33000 passes and 33001 fails.
    return collision.collideBottom() && sprite.hitboxPrevBottom() <= block.ySubPixels() + TOLERANCE;
}
