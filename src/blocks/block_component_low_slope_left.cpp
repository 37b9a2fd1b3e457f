/*
 * Hands the contact to the shared slope code with the left form and a lift of 1 pixel.
 */
#include "blocks/block_component_low_slope_left.hpp"

#include "blocks/slope.hpp"

void BlockComponentLowSlopeLeft::interact(Collision& collision, Sprite& sprite, Block& block, Level&, EventSystem&,
    Inventory&, Camera&)
{
    Slope::interact(collision, sprite, block, Slope::Form::LEFT, LIFT);
}
