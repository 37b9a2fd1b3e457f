#pragma once

#include "blocks/block_component.hpp"

// A slope whose surface rises to the right, from 1 pixel above its bottom edge at the left to 9 at the right.
class BlockComponentLowSlopeLeft : public BlockComponent
{
public:
    static constexpr int LIFT = 1000;

    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
};
