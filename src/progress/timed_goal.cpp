/*
 * Fails the level in any frame that finds the clock's count at or past the goal's seconds.
 */
#include "progress/timed_goal.hpp"

#include "progress/event_system.hpp"
#include "progress/inventory.hpp"

TimedGoal::TimedGoal(int seconds)
    : Goal("¡Don't let time run out!", GoalType::TIMED, seconds)
{
}

void TimedGoal::update(PlayerSprite&, Inventory& inventory, EventSystem& events)
{
    // The inventory must hold a clock here.
    if (inventory.clockTime() >= value_)
        events.failed_ = true;
}
