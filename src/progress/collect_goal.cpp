/*
 * Builds the goal's text from the amount, and raises the won flag in any frame that finds the
 * funds at or above it.
 */
#include "progress/collect_goal.hpp"

#include "progress/event_system.hpp"
#include "progress/inventory.hpp"
#include "render/text.hpp"

// The tab draws as the gem symbol.
CollectGoal::CollectGoal(int amount)
    : Goal("¡Collect " + Text::formatNumCommas(amount) + "\t!", GoalType::COLLECT, amount)
{
}

void CollectGoal::update(PlayerSprite&, Inventory& inventory, EventSystem& events)
{
    if (inventory.funds() >= value_)
        events.won_ = true;
}
