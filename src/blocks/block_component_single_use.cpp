/*
 * Works on the map through the block's cell index; the live block itself is not changed here.
 */
#include "blocks/block_component_single_use.hpp"

#include "blocks/block.hpp"
#include "world/level.hpp"

void BlockComponentSingleUse::interact(Collision&, Sprite&, Block& block, Level& level, EventSystem&, Inventory&, Camera&)
{
    level.currentMap().deleteBlock(block.location());
}
