#pragma once

#include "blocks/block_component.hpp"

// A door: asks the level screen to move the heroine through the door she stands in.
class BlockComponentWarp : public BlockComponent
{
public:
    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
};
