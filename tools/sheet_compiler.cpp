// Picture compiler: turns a text pixel grid into an 8-bit indexed PNG whose
// colour table is index 0 transparent and 1 to 6 white to black.
//
// Source format (assets/sheets/NAME.txt): see render/pixel_grid.hpp.
//
// Usage: sheet_compiler SOURCE.txt OUTPUT.png
#include "render/pixel_grid.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <string>

namespace
{
    int fail(const std::string& source, int line, const std::string& what)
    {
        std::fprintf(stderr, "%s:%d: %s\n", source.c_str(), line, what.c_str());
        return 1;
    }
}

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s SOURCE.txt OUTPUT.png\n", argv[0]);
        return 2;
    }
    const std::string source = argv[1];
    std::ifstream in(source);
    if (!in)
        return fail(source, 0, "cannot open");
    // Read only when the grid comes back empty, to give the message its line number.
    PixelGrid::Fault fault;
    const std::optional<PixelGrid> grid = PixelGrid::read(in, fault);
    if (!grid)
        return fail(source, fault.line, fault.what);
    const int width = grid->width();
    const int height = grid->height();

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    if (!surface)
        return fail(source, 0, std::string("SDL_CreateRGBSurfaceWithFormat failed: ") + SDL_GetError());
    // The position in this array is the pixel value: entry 0 is white with alpha 0, so it differs
    // from entry 1 by alpha alone. Reordering entries recolours every picture.
    SDL_Color colors[7] = {
        { 255, 255, 255, 0 },   { 255, 255, 255, 255 }, { 161, 161, 161, 255 }, { 121, 121, 121, 255 },
        { 81, 81, 81, 255 },    { 40, 40, 40, 255 },    { 0, 0, 0, 255 },
    };
    SDL_SetPaletteColors(surface->format->palette, colors, 0, 7);
    SDL_SetColorKey(surface, SDL_TRUE, 0);
    for (int y = 0; y < height; ++y)
    {
        // Rows lie pitch bytes apart, and SDL may pad them beyond the width: at width 5 and pitch
        // 8, row 2 starts at byte 16, not 10.
        auto* pixels = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x)
            pixels[x] = static_cast<Uint8>(grid->index(x, y));
    }
    // The result is kept so that the surface is freed on success and failure alike.
    const int result = IMG_SavePNG(surface, argv[2]);
    SDL_FreeSurface(surface);
    if (result != 0)
        return fail(source, 0, std::string("IMG_SavePNG failed: ") + IMG_GetError());
    return 0;
}
