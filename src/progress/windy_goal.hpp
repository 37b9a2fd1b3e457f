#pragma once

#include "core/direction.hpp"
#include "progress/goal.hpp"

// A constant wind on every sprite: positive blows right, negative left.
class WindyGoal : public Goal
{
public:
    WindyGoal(Direction::Horizontal direction, unsigned int strength);
    void update(PlayerSprite& hero, Inventory& inventory, EventSystem& events) override;
};
