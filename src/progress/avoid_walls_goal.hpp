#pragma once

#include "progress/goal.hpp"

// The heroine runs right on her own; a wall in front of her kills her.
class AvoidWallsGoal : public Goal
{
public:
    AvoidWallsGoal();
    void update(PlayerSprite& hero, Inventory& inventory, EventSystem& events) override;
};
