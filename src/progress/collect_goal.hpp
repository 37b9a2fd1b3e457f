#pragma once

#include "progress/goal.hpp"

// Won as soon as the funds reach the amount.
class CollectGoal : public Goal
{
public:
    explicit CollectGoal(int amount);
    void update(PlayerSprite& hero, Inventory& inventory, EventSystem& events) override;
};
