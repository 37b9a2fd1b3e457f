// Picture compiler: turns a text pixel grid into an 8-bit indexed PNG whose
// colour table is index 0 transparent and 1 to 6 white to black.
//
// Source format (assets/sheets/NAME.txt):
//   # comments and blank lines are ignored
//   size W H
//   then H rows of exactly W characters: '.' for index 0, '1' to '6' for the shades.
//
// Usage: sheet_compiler SOURCE.txt OUTPUT.png
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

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

    int width = -1;
    int height = -1;
    std::vector<std::string> rows;
    std::string line;
    int line_number = 0;
    while (std::getline(in, line))
    {
        ++line_number;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (width < 0)
        {
            std::istringstream words(line);
            std::string keyword;
            if (!(words >> keyword >> width >> height) || keyword != "size" || width <= 0 || height <= 0)
                return fail(source, line_number, "expected 'size W H'");
            continue;
        }
        if (static_cast<int>(line.size()) != width)
            return fail(source, line_number, "row is " + std::to_string(line.size()) + " wide, not " + std::to_string(width));
        for (char c : line)
            if (c != '.' && (c < '1' || c > '6'))
                return fail(source, line_number, std::string("bad pixel '") + c + "'");
        rows.push_back(line);
    }
    if (static_cast<int>(rows.size()) != height)
        return fail(source, line_number, std::to_string(rows.size()) + " rows, not " + std::to_string(height));

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 8, SDL_PIXELFORMAT_INDEX8);
    if (!surface)
        return fail(source, 0, std::string("SDL_CreateRGBSurfaceWithFormat failed: ") + SDL_GetError());
    SDL_Color colors[7] = {
        { 255, 255, 255, 0 },   { 255, 255, 255, 255 }, { 161, 161, 161, 255 }, { 121, 121, 121, 255 },
        { 81, 81, 81, 255 },    { 40, 40, 40, 255 },    { 0, 0, 0, 255 },
    };
    SDL_SetPaletteColors(surface->format->palette, colors, 0, 7);
    SDL_SetColorKey(surface, SDL_TRUE, 0);
    for (int y = 0; y < height; ++y)
    {
        auto* pixels = static_cast<Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x)
            pixels[x] = rows[y][x] == '.' ? 0 : static_cast<Uint8>(rows[y][x] - '0');
    }
    const int result = IMG_SavePNG(surface, argv[2]);
    SDL_FreeSurface(surface);
    if (result != 0)
        return fail(source, 0, std::string("IMG_SavePNG failed: ") + IMG_GetError());
    return 0;
}
