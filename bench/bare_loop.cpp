// The smallest SDL2 program that opens the game's window and renderer, draws
// a few rectangles into a 320 by 176 target texture, magnifies it once into
// the letterboxed game area with the bars around it, presents, and waits for
// the next frame as the game does. bench/compare.sh runs it beside the game:
// whatever the game costs above this loop is the game's own.
//
// Escape or closing the window ends it.
#include "core/game.hpp"
#include "core/game_title.hpp"
#include "core/unit.hpp"
#include "render/graphics.hpp"
#include "render/sdl2.hpp"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>

namespace
{
    constexpr int W = Unit::WINDOW_WIDTH_PIXELS;
    constexpr int H = Unit::WINDOW_HEIGHT_PIXELS;

    // Polls every event; false once the loop should end.
    bool pollEvents()
    {
        bool running = true;
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT || (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE))
                running = false;
        return running;
    }

    void fill(SDL_Renderer* renderer, const SDL_Rect& box, Uint8 grey)
    {
        SDL_SetRenderDrawColor(renderer, grey, grey, grey, 255);
        SDL_RenderFillRect(renderer, &box);
    }
}

int main(int, char**)
{
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        SDL_Log("SDL_Initialization failed: %s", SDL_GetError());
        return 1;
    }
    SDL_Rect bounds { 0, 0, W, H };
    if (SDL_GetDisplayBounds(0, &bounds) != 0)
        SDL_Log("SDL_GetDisplayBounds failed: %s", SDL_GetError());
    const Graphics::Layout layout = Graphics::computeLayout(bounds.w, bounds.h);
    {
        sdl2::WindowPtr window(SDL_CreateWindow(GAME_TITLE, 0, 0, W * layout.magnification, H * layout.magnification,
                                                SDL_WINDOW_FULLSCREEN_DESKTOP));
        sdl2::RendererPtr renderer(
            window ? SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr);
        if (!renderer)
        {
            SDL_Log("SDL_CreateRenderer failed: %s", SDL_GetError());
            SDL_Quit();
            return 1;
        }
        Uint32 format = SDL_GetWindowPixelFormat(window.get());
        if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_BYTESPERPIXEL(format) != 4)
            format = SDL_PIXELFORMAT_ARGB8888;
        sdl2::TexturePtr area(SDL_CreateTexture(renderer.get(), format, SDL_TEXTUREACCESS_TARGET, W, H));
        SDL_SetTextureBlendMode(area.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(area.get(), SDL_ScaleModeNearest);

        std::uint32_t ticks = 0;
        auto frame_end = std::chrono::steady_clock::now();
        for (int frame = 0; pollEvents(); )
        {
            if (SDL_GetTicks() - ticks < Game::fpsMilliseconds())
            {
                Game::waitForNextFrame(frame_end);
                continue;
            }
            SDL_Renderer* r = renderer.get();
            SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
            SDL_RenderClear(r);
            SDL_SetRenderTarget(r, area.get());
            fill(r, { 0, 0, W, H }, 161);
            fill(r, { frame % W, 40, 16, 16 }, 40);
            fill(r, { 40, frame % H, 16, 16 }, 81);
            fill(r, { 0, 144, W, 32 }, 255);
            SDL_SetRenderTarget(r, nullptr);
            SDL_RenderCopy(r, area.get(), nullptr, &layout.screen);
            for (const SDL_Rect* bar : { &layout.top_bar, &layout.bottom_bar, &layout.left_bar, &layout.right_bar })
                if (bar->w > 0 && bar->h > 0)
                    fill(r, *bar, 0);
            SDL_RenderPresent(r);
            ticks = SDL_GetTicks();
            frame_end = std::chrono::steady_clock::now();
            ++frame;
        }
    }
    SDL_Quit();
    return 0;
}
