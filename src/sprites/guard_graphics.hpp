#pragma once

#include "sprites/sprite_graphics.hpp"

// The guard: one frame, mirrored to its facing.
class GuardGraphics : public SpriteGraphics
{
public:
    GuardGraphics();
    void update(Sprite& sprite) override;
};
