#pragma once

#include "render/sdl2.hpp"

#include <string>
#include <string_view>

// Which of SDL's renderers draws into the window. SDL's default is kept unless
// it is OpenGL (or OpenGL ES) rasterised by the CPU, as on a machine without a
// GPU driver: there SDL's software renderer, on a window surface with no
// OpenGL under it, draws the same picture for a fraction of the CPU. A
// renderer the player names (the game's --renderer, or SDL's own
// SDL_RENDER_DRIVER) is always the one asked for.
class RendererChoice
{
public:
    static constexpr const char* SOFTWARE = "software";

    // `named` is the renderer the command line names, or empty. Failures are
    // logged; null when no renderer could be made at all.
    static sdl2::RendererPtr create(SDL_Window* window, const std::string& named);

    // Whether a renderer SDL calls `renderer`, drawing through the OpenGL
    // whose GL_RENDERER string is `gl_renderer` (empty for a renderer without
    // OpenGL), is OpenGL rasterised on the CPU: Mesa's llvmpipe, softpipe or
    // swrast.
    static bool softwareOpenGl(std::string_view renderer, std::string_view gl_renderer);

    // The GL_RENDERER string of the OpenGL context current on this thread
    // (the one an OpenGL renderer has just made); empty without one.
    static std::string currentGlRenderer();
    // The name SDL gives the renderer; empty for none.
    static std::string name(SDL_Renderer* renderer);
};
