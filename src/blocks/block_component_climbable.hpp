#pragma once

#include "blocks/block_component.hpp"

// A ladder: the sprite may grab it this frame.
class BlockComponentClimbable : public BlockComponent
{
public:
    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
};
