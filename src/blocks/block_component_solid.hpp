#pragma once

#include "blocks/block_component.hpp"

// Stops the sprite against the sides of the block it overlaps.
class BlockComponentSolid : public BlockComponent
{
public:
    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
};
