/*
 * Declares the component that signals a win through the event system, leaving sprite and block
 * alone.
 */
#pragma once

#include "blocks/block_component.hpp"

// Reaching it wins the level.
class BlockComponentGoal : public BlockComponent
{
public:
    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
};
