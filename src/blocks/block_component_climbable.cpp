/*
 * Passes the contact on to the sprite as a ladder touch and changes nothing else itself.
 */
#include "blocks/block_component_climbable.hpp"

#include "sprites/sprite.hpp"

void BlockComponentClimbable::interact(Collision&, Sprite& sprite, Block&, Level&, EventSystem&, Inventory&, Camera&)
{
    sprite.touchLadder();
}
