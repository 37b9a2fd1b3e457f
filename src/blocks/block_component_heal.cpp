/*
 * Heals the sprite by the amount fixed at construction, again on each run.
 */
#include "blocks/block_component_heal.hpp"

#include "sprites/sprite.hpp"

void BlockComponentHeal::interact(Collision&, Sprite& sprite, Block&, Level&, EventSystem&, Inventory&, Camera&)
{
    sprite.heal(amount_);
}
