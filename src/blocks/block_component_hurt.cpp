/*
 * Asks the sprite to lose one point on each run; conditions decide how often that is.
 */
#include "blocks/block_component_hurt.hpp"

#include "sprites/sprite.hpp"

void BlockComponentHurt::interact(Collision&, Sprite& sprite, Block&, Level&, EventSystem&, Inventory&, Camera&)
{
    sprite.hurt(1);
}
