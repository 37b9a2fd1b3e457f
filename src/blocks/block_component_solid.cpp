/*
 * Leaves the stopping to the sprite, using the collision computed once for the whole block.
 */
#include "blocks/block_component_solid.hpp"

#include "sprites/collision.hpp"
#include "sprites/sprite.hpp"

void BlockComponentSolid::interact(Collision& collision, Sprite& sprite, Block&, Level&, EventSystem&, Inventory&, Camera&)
{
    sprite.collideStopAny(collision);
}
