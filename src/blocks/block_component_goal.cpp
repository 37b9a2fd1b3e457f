/*
 * Raises the won flag in the shared events; a second run changes nothing more.
 */
#include "blocks/block_component_goal.hpp"

#include "progress/event_system.hpp"

void BlockComponentGoal::interact(Collision&, Sprite&, Block&, Level&, EventSystem& events, Inventory&, Camera&)
{
    events.won_ = true;
}
