/*
 * Hands the contact to the shared slope code with the right form, as the high right slope does,
 * and its own lift.
 */
#include "blocks/block_component_low_slope_right.hpp"

#include "blocks/slope.hpp"

void BlockComponentLowSlopeRight::interact(Collision& collision, Sprite& sprite, Block& block, Level&, EventSystem&,
    Inventory&, Camera&)
{
    Slope::interact(collision, sprite, block, Slope::Form::RIGHT, LIFT);
}
