#pragma once

#include "blocks/block_component.hpp"

// Asks the level screen to show the level's message.
class BlockComponentMessage : public BlockComponent
{
public:
    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
};
