/*
 * Hands the contact to the shared slope code with the right form and a lift of 13 pixels.
 */
#include "blocks/block_component_high_slope_right.hpp"

#include "blocks/slope.hpp"

void BlockComponentHighSlopeRight::interact(Collision& collision, Sprite& sprite, Block& block, Level&, EventSystem&,
    Inventory&, Camera&)
{
    Slope::interact(collision, sprite, block, Slope::Form::RIGHT, LIFT);
}
