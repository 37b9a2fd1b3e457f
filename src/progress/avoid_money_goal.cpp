/*
 * Raises the failure flag whenever an update finds funds above zero; nothing here lowers it again.
 */
#include "progress/avoid_money_goal.hpp"

#include "progress/event_system.hpp"
#include "progress/inventory.hpp"

AvoidMoneyGoal::AvoidMoneyGoal()
    : Goal("¡Don't touch any money!", GoalType::AVOID_MONEY, 0)
{
}

void AvoidMoneyGoal::update(PlayerSprite&, Inventory& inventory, EventSystem& events)
{
    if (inventory.funds() > 0)
        events.failed_ = true;
}
