/*
 * Fixes the saw's picture at the sheet's top-left corner, unflipped and unrotated.
 */
#include "sprites/saw_graphics.hpp"

SawGraphics::SawGraphics()
    : SpriteGraphics(Graphics::SpriteSheet::LVSPRITES_SAW, 0, 0, false, false, 0.0, false, 0, 0, 16, 0)
{
}
