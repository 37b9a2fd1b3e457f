#pragma once

#include "blocks/block_condition.hpp"

// The sprite came down onto the block from above: its bottom edge is inside the
// block now and was at most one pixel below the block's top before this frame's
// move. Makes one-way platforms and hazards that act only when landed on.
class BlockConditionCollideBottom : public BlockCondition
{
public:
    // One pixel, in sub-pixels.
    static constexpr int TOLERANCE = 1000;

    bool condition(Collision& collision, Sprite& sprite, Block& block) override;
};
