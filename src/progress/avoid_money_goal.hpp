#pragma once

#include "progress/goal.hpp"

// Failed as soon as any money has been picked up.
class AvoidMoneyGoal : public Goal
{
public:
    AvoidMoneyGoal();
    void update(PlayerSprite& hero, Inventory& inventory, EventSystem& events) override;
};
