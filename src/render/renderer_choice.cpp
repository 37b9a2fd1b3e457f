#include "render/renderer_choice.hpp"

#include <SDL2/SDL_opengl.h>

#include <algorithm>
#include <cstdio>

namespace
{
    constexpr Uint32 FLAGS = SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;

    // SDL's renderers that draw through OpenGL or OpenGL ES.
    constexpr std::string_view OPENGL_RENDERERS[] = { "opengl", "opengles2", "opengles" };
    // Mesa's CPU rasterisers, as their GL_RENDERER strings name them;
    // "Software Rasterizer" is what the oldest swrast calls itself.
    constexpr const char* CPU_RASTERISERS[] = { "llvmpipe", "softpipe", "swrast", "Software Rasterizer" };

    // As SDL matches SDL_RENDER_DRIVER: in any case.
    bool sameName(std::string_view a, std::string_view b)
    {
        return a.size() == b.size() && SDL_strncasecmp(a.data(), b.data(), a.size()) == 0;
    }

    // -1, SDL's own choice, for a name SDL does not know; SDL then reads
    // SDL_RENDER_DRIVER itself.
    int driverIndex(std::string_view name)
    {
        for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index)
        {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(index, &info) == 0 && sameName(info.name, name))
                return index;
        }
        return -1;
    }

    sdl2::RendererPtr make(SDL_Window* window, int index)
    {
        sdl2::RendererPtr renderer(SDL_CreateRenderer(window, index, FLAGS));
        if (!renderer)
            SDL_Log("SDL_CreateRenderer failed: %s", SDL_GetError());
        return renderer;
    }

    // Left to itself, SDL puts a software renderer's window surface on an
    // OpenGL texture when it can, which on a CPU rasteriser costs more than
    // all the drawing. SDL reads this once, when it makes the first window
    // surface; SDL_FRAMEBUFFER_ACCELERATION, when the player sets it, wins.
    void plainWindowSurface()
    {
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    }

    // A renderer named by the player; should it fail, SDL's own choice, so
    // that something is drawn.
    sdl2::RendererPtr makeNamed(SDL_Window* window, std::string_view name)
    {
        if (sameName(name, RendererChoice::SOFTWARE))
            plainWindowSurface();
        const int index = driverIndex(name);
        sdl2::RendererPtr renderer = make(window, index);
        if (!renderer && index >= 0)
            renderer = make(window, -1);
        return renderer;
    }
}

sdl2::RendererPtr RendererChoice::create(SDL_Window* window, const std::string& named)
{
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    const std::string asked = !named.empty() ? named : hint ? hint : "";
    if (!asked.empty())
        return makeNamed(window, asked);

    sdl2::RendererPtr renderer = make(window, -1);
    const std::string default_name = name(renderer.get());
    const std::string gl_renderer = currentGlRenderer();
    if (!softwareOpenGl(default_name, gl_renderer))
        return renderer;
    // SDL's OpenGL renderer goes first: the window takes one renderer at a time.
    renderer.reset();
    plainWindowSurface();
    sdl2::RendererPtr software = make(window, driverIndex(SOFTWARE));
    if (!software)
        return make(window, -1);
    std::fprintf(stderr,
                 "renderer: drawing with SDL's software renderer, not its default %s, which rasterises on the CPU "
                 "here (%s); --renderer %s keeps the default\n",
                 default_name.c_str(), gl_renderer.c_str(), default_name.c_str());
    return software;
}

bool RendererChoice::softwareOpenGl(std::string_view renderer, std::string_view gl_renderer)
{
    if (std::none_of(std::begin(OPENGL_RENDERERS), std::end(OPENGL_RENDERERS),
                     [&](std::string_view opengl) { return sameName(renderer, opengl); }))
        return false;
    const std::string text(gl_renderer);
    return std::any_of(std::begin(CPU_RASTERISERS), std::end(CPU_RASTERISERS),
                       [&](const char* rasteriser) { return SDL_strcasestr(text.c_str(), rasteriser) != nullptr; });
}

std::string RendererChoice::currentGlRenderer()
{
    if (!SDL_GL_GetCurrentContext())
        return {};
    using GetString = const GLubyte*(APIENTRY*)(GLenum);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const GLubyte* text = get_string ? get_string(GL_RENDERER) : nullptr;
    return text ? reinterpret_cast<const char*>(text) : "";
}

std::string RendererChoice::name(SDL_Renderer* renderer)
{
    SDL_RendererInfo info;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0)
        return {};
    return info.name;
}
