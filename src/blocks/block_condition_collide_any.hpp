#pragma once

#include "blocks/block_condition.hpp"

// The sprite overlaps the block on any side.
class BlockConditionCollideAny : public BlockCondition
{
public:
    bool condition(Collision& collision, Sprite& sprite, Block& block) override;
};
