/*
 * Adds the amount given at construction to the inventory without looking at the sprite.
 */
#include "blocks/block_component_money.hpp"

#include "progress/inventory.hpp"

void BlockComponentMoney::interact(Collision&, Sprite&, Block&, Level&, EventSystem&, Inventory& inventory, Camera&)
{
    inventory.addFunds(amount_);
}
