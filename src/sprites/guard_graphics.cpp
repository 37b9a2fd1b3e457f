/*
 * Supplies the guard's sheet to SpriteGraphics and, on each update, turns the sprite's facing into
 * the mirror flag.
 */
#include "sprites/guard_graphics.hpp"

#include "sprites/sprite.hpp"

GuardGraphics::GuardGraphics()
    : SpriteGraphics(Graphics::SpriteSheet::LVSPRITES_EYEGUARD, 0, 0, false, false, 0.0, false, 0, 0, 0, 0)
{
}

// The sheet's guard faces left.
void GuardGraphics::update(Sprite& sprite) { flip_x_ = sprite.directionX() == Direction::Horizontal::RIGHT; }
