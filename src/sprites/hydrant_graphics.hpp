#pragma once

#include "sprites/sprite_graphics.hpp"

// The hydrant's picture; the hydrant sets its frames itself.
class HydrantGraphics : public SpriteGraphics
{
public:
    HydrantGraphics();
};
