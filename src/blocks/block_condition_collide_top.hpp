#pragma once

#include "blocks/block_condition.hpp"

// The sprite's top edge is inside the block, and its bottom edge before this
// frame's move was no more than one pixel above the block's top.
class BlockConditionCollideTop : public BlockCondition
{
public:
    // One pixel, in sub-pixels.
    static constexpr int TOLERANCE = 1000;

    bool condition(Collision& collision, Sprite& sprite, Block& block) override;
};
