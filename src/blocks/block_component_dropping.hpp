#pragma once

#include "blocks/block_component.hpp"

// Marks a block the heroine could drop through; it has no effect of its own.
class BlockComponentDropping : public BlockComponent
{
public:
    void interact(Collision&, Sprite&, Block&, Level&, EventSystem&, Inventory&, Camera&) override {}
};
