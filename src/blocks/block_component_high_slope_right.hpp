#pragma once

#include "blocks/block_component.hpp"

// A slope whose surface rises to the left, from 13 pixels above its bottom edge at the right to 21 at the left.
class BlockComponentHighSlopeRight : public BlockComponent
{
public:
    static constexpr int LIFT = 13000;

    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
};
