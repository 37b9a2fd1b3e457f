#pragma once

#include "render/graphics.hpp"

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <vector>

// Stands in for the graphics device in the drawing templates (block types,
// sprite pictures, picture layers) and keeps every copy it is asked for.
struct DrawRecorder
{
    struct Call
    {
        Graphics::SpriteSheet sheet;
        SDL_Rect source;
        SDL_Rect dest;
        SDL_RendererFlip flip;
        double rotation;
    };
    std::vector<Call> calls;

    void renderObject(Graphics::SpriteSheet sheet, const SDL_Rect& source, const SDL_Rect& dest,
                      SDL_RendererFlip flip, double rotation)
    {
        calls.push_back({ sheet, source, dest, flip, rotation });
    }
};
