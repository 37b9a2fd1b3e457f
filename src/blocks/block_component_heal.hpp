/*
 * Keeps a healing amount for one block type and gives it to the sprite on each run.
 */
#pragma once

#include "blocks/block_component.hpp"

// Gives the sprite back some hit points.
class BlockComponentHeal : public BlockComponent
{
public:
    explicit BlockComponentHeal(int amount) : amount_(amount) {}
    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
    int amount() const { return amount_; }

private:
    // Set only by the constructor, as one instance serves all blocks of its type.
    int amount_;
};
