// The smallest SDL2 programs that open the game's window and renderer, show a
// 320 by 176 game area magnified once into the letterboxed window with the
// bars around it, present, and wait for the next frame as the game does.
// bench/compare.sh runs them beside the game: whatever the game costs above
// the cheaper loop is the game's own.
//
// Two loops: by default a few rectangles filled into a 320 by 176 target
// texture; with --picture a new picture every frame, written by the CPU into a
// 320 by 176 streaming texture, as a game that draws its frames itself does.
// The renderer is chosen as the game chooses it (SDL_RENDER_DRIVER names one).
//
// Escape or closing the window ends it.
#include "cli/renderer_argument.hpp"
#include "core/game.hpp"
#include "core/game_title.hpp"
#include "core/unit.hpp"
#include "harness/tool_command_line.hpp"
#include "render/graphics.hpp"
#include "render/renderer_choice.hpp"
#include "render/sdl2.hpp"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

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

    // The game area in the window's own pixel format where it can, as the game makes it.
    Uint32 areaFormat(SDL_Window* window)
    {
        const Uint32 format = SDL_GetWindowPixelFormat(window);
        if (format == SDL_PIXELFORMAT_UNKNOWN || SDL_ISPIXELFORMAT_INDEXED(format) || SDL_BYTESPERPIXEL(format) != 4)
            return SDL_PIXELFORMAT_ARGB8888;
        return format;
    }

    // A few rectangles, moving, drawn by the renderer into the target texture.
    void fillArea(SDL_Renderer* r, SDL_Texture* area, int frame)
    {
        SDL_SetRenderTarget(r, area);
        fill(r, { 0, 0, W, H }, 161);
        fill(r, { frame % W, 40, 16, 16 }, 40);
        fill(r, { 40, frame % H, 16, 16 }, 81);
        fill(r, { 0, 144, W, 32 }, 255);
        SDL_SetRenderTarget(r, nullptr);
    }

    // Every pixel written anew: diagonal bands of four greys, moving.
    void paintArea(SDL_Texture* area, const SDL_PixelFormat* format, int frame)
    {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(area, nullptr, &pixels, &pitch) != 0)
            return;
        const Uint32 greys[] = { SDL_MapRGB(format, 255, 255, 255), SDL_MapRGB(format, 161, 161, 161),
                                 SDL_MapRGB(format, 81, 81, 81), SDL_MapRGB(format, 0, 0, 0) };
        for (int y = 0; y < H; ++y)
        {
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pixels) + y * pitch);
            for (int x = 0; x < W; ++x)
                row[x] = greys[((x + y + frame) / 8) % 4];
        }
        SDL_UnlockTexture(area);
    }
}

int main(int argc, char** argv)
{
    bool picture = false;
    bool list = false;
    ToolCommandLine command(
        "[--picture]\n--renderers",
        "Opens the game's window and renderer and shows a 320 by 176 game area, magnified, at the game's pace, "
        "until Escape: a few rectangles filled into a target texture, or with --picture a new picture every "
        "frame written by the CPU. The renderer is chosen as the game chooses it; SDL_RENDER_DRIVER names one.",
        {
            { .name = "--picture", .value = nullptr, .help = "a new picture every frame, written by the CPU",
              .apply = OptionTable::flag(picture) },
            { .name = "--renderers", .value = nullptr, .help = "print SDL's renderers, a name a line, and exit",
              .apply = OptionTable::flag(list) },
        });
    if (const std::optional<int> status = command.read(argc, argv, 0, 0))
        return *status;
    if (list)
    {
        for (const std::string& name : RendererArgument::names())
            std::printf("%s\n", name.c_str());
        return 0;
    }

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
        sdl2::RendererPtr renderer = window ? RendererChoice::create(window.get(), {}) : nullptr;
        if (!renderer)
        {
            SDL_Quit();
            return 1;
        }
        const Uint32 format = areaFormat(window.get());
        sdl2::TexturePtr area(SDL_CreateTexture(renderer.get(), format,
                                                picture ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_TARGET, W, H));
        SDL_SetTextureBlendMode(area.get(), SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(area.get(), SDL_ScaleModeNearest);
        SDL_PixelFormat* pixel_format = SDL_AllocFormat(format);

        std::uint32_t ticks = 0;
        auto frame_end = std::chrono::steady_clock::now();
        for (int frame = 0; pollEvents();)
        {
            if (SDL_GetTicks() - ticks < Game::fpsMilliseconds())
            {
                Game::waitForNextFrame(frame_end);
                continue;
            }
            // The magnified area and the bars cover the whole window: nothing to clear.
            SDL_Renderer* r = renderer.get();
            if (picture)
                paintArea(area.get(), pixel_format, frame);
            else
                fillArea(r, area.get(), frame);
            SDL_RenderCopy(r, area.get(), nullptr, &layout.screen);
            for (const SDL_Rect* bar : { &layout.top_bar, &layout.bottom_bar, &layout.left_bar, &layout.right_bar })
                if (bar->w > 0 && bar->h > 0)
                    fill(r, *bar, 0);
            SDL_RenderPresent(r);
            ticks = SDL_GetTicks();
            frame_end = std::chrono::steady_clock::now();
            ++frame;
        }
        SDL_FreeFormat(pixel_format);
    }
    SDL_Quit();
    return 0;
}
