/*
 * Gives raw SDL pointers a single owner: one deleter type serves five unique_ptr aliases, and
 * overload resolution on the pointer type picks the matching SDL release call.
 */
#pragma once

#include <SDL2/SDL.h>

#include <memory>

// Owning handles for SDL objects.
namespace sdl2
{
    // unique_ptr skips its deleter for null, so the checks matter only when it is called directly.
    struct SDL_Deleter
    {
        void operator()(SDL_Window* p) const { if (p) SDL_DestroyWindow(p); }
        void operator()(SDL_Renderer* p) const { if (p) SDL_DestroyRenderer(p); }
        void operator()(SDL_Texture* p) const { if (p) SDL_DestroyTexture(p); }
        void operator()(SDL_Surface* p) const { if (p) SDL_FreeSurface(p); }
        void operator()(SDL_GameController* p) const { if (p) SDL_GameControllerClose(p); }
    };

    using WindowPtr = std::unique_ptr<SDL_Window, SDL_Deleter>;
    using RendererPtr = std::unique_ptr<SDL_Renderer, SDL_Deleter>;
    using TexturePtr = std::unique_ptr<SDL_Texture, SDL_Deleter>;
    using SurfacePtr = std::unique_ptr<SDL_Surface, SDL_Deleter>;
    using GameControllerPtr = std::unique_ptr<SDL_GameController, SDL_Deleter>;
}
