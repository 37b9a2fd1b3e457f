/*
 * Gives goals without a rule of their own an empty per-frame check.
 */
#include "progress/goal.hpp"

void Goal::update(PlayerSprite&, Inventory&, EventSystem&)
{
}
