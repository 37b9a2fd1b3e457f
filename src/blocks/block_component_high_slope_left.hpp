#pragma once

#include "blocks/block_component.hpp"

// A slope whose surface rises to the right, from 9 pixels above its bottom edge at the left to 17 at the right.
class BlockComponentHighSlopeLeft : public BlockComponent
{
public:
    static constexpr int LIFT = 9000;

    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
};
