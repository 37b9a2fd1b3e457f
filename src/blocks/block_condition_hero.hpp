#pragma once

#include "blocks/block_condition.hpp"

// The sprite is the heroine.
class BlockConditionHero : public BlockCondition
{
public:
    bool condition(Collision& collision, Sprite& sprite, Block& block) override;
};
