#pragma once

#include "blocks/block_component.hpp"

// Takes one hit point from the sprite, unless it is invincible.
class BlockComponentHurt : public BlockComponent
{
public:
    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
};
