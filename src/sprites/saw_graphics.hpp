#pragma once

#include "sprites/sprite_graphics.hpp"

// The screen-tall saw: one frame, 16 pixels wider than its box.
class SawGraphics : public SpriteGraphics
{
public:
    SawGraphics();
};
