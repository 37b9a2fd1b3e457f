#pragma once

#include "blocks/block_component.hpp"

// A gem: adds its worth to the funds each time it runs.
class BlockComponentMoney : public BlockComponent
{
public:
    explicit BlockComponentMoney(int amount) : amount_(amount) {}
    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera) override;
    int amount() const { return amount_; }

private:
    int amount_;
};
