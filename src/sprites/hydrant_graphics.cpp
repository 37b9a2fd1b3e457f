/*
 * Hands the hydrant's sprite sheet and fixed drawing settings to SpriteGraphics.
 */
#include "sprites/hydrant_graphics.hpp"

HydrantGraphics::HydrantGraphics()
    : SpriteGraphics(Graphics::SpriteSheet::LVSPRITES_HYDRANT, 0, 0, false, false, 0.0, false, -1, -1, 2, 2)
{
}
