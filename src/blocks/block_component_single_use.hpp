#pragma once

#include "blocks/block_component.hpp"

// Erases the block from the current map; it vanishes at the next rebuild of the live blocks.
class BlockComponentSingleUse : public BlockComponent
{
public:
    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
};
