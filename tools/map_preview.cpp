// Draws a whole map, or a sheet of every block id, to a PNG through the game's
// own block drawing.
//
//   map_preview LEVEL MAP OUT.png [--scale N]    map MAP (from 0) of level LEVEL (0 to 9)
//   map_preview --catalogue OUT.png [--scale N]  every block id with its number under it
//
// The picture is put together from screen-sized tiles: for each tile a camera
// is placed over it, the block system builds its live blocks and draws both
// passes into the 320 by 176 offscreen target, and the tile is copied out.

#include "blocks/block_system.hpp"
#include "blocks/block_type_catalogue.hpp"
#include "core/unit.hpp"
#include "render/graphics.hpp"
#include "render/palette.hpp"
#include "render/sdl2.hpp"
#include "render/text.hpp"
#include "sprites/camera.hpp"
#include "world/level.hpp"
#include "world/map.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace
{
    constexpr int TILE_W = Unit::WINDOW_WIDTH_PIXELS;
    constexpr int TILE_H = Unit::WINDOW_HEIGHT_PIXELS;

    // Catalogue sheet: a cell per id, the block at its top, its number below.
    constexpr int SHEET_COLUMNS = 13;
    constexpr int CELL_W = 32;
    constexpr int CELL_H = 32;
    constexpr int BLOCK_X = 8;
    constexpr int BLOCK_Y = 3;
    constexpr int NUMBER_Y = 22;

    sdl2::SurfacePtr makeCanvas(int w, int h)
    {
        sdl2::SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!canvas)
            SDL_Log("SDL_CreateRGBSurfaceWithFormat failed: %s", SDL_GetError());
        return canvas;
    }

    // Copies the part of the offscreen target that covers (x, y) onwards of the canvas.
    void copyTile(const SDL_Surface* target, SDL_Surface* canvas, int x, int y)
    {
        const int w = std::min(TILE_W, canvas->w - x);
        const int h = std::min(TILE_H, canvas->h - y);
        for (int row = 0; row < h; ++row)
        {
            const auto* from = static_cast<const Uint8*>(target->pixels) + row * target->pitch;
            auto* to = static_cast<Uint8*>(canvas->pixels) + (y + row) * canvas->pitch + x * 4;
            std::memcpy(to, from, static_cast<std::size_t>(w) * 4);
        }
    }

    // Draws a picture of w by h map pixels tile by tile; `drawTile` draws what a
    // camera at the tile's corner sees, over the palette's background colour.
    sdl2::SurfacePtr compose(Graphics& graphics, int w, int h, const std::function<void(Camera&)>& drawTile)
    {
        sdl2::SurfacePtr canvas = makeCanvas(std::max(w, 1), std::max(h, 1));
        if (!canvas || !graphics.target())
            return nullptr;
        for (int y = 0; y < h; y += TILE_H)
        {
            for (int x = 0; x < w; x += TILE_W)
            {
                Camera camera(x, y, TILE_W / Unit::PIXELS_PER_BLOCK, TILE_H / Unit::PIXELS_PER_BLOCK);
                graphics.clearScreen();
                graphics.colorCanvas();
                drawTile(camera);
                graphics.presentScreen();
                copyTile(graphics.target(), canvas.get(), x, y);
            }
        }
        return canvas;
    }

    sdl2::SurfacePtr drawMap(Graphics& graphics, Map map)
    {
        graphics.newPalette(map.palette());
        BlockSystem blocks;
        return compose(graphics, map.widthPixels(), map.heightPixels(), [&](Camera& camera) {
            blocks.blocksFromMap(map, camera);
            blocks.render(graphics, camera, false);
            blocks.render(graphics, camera, true);
        });
    }

    sdl2::SurfacePtr drawCatalogue(Graphics& graphics)
    {
        graphics.newPalette(Palette::defaultPaletteSet());
        BlockSystem blocks;
        const int count = BlockTypeCatalogue::SIZE;
        const int rows = (count + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
        auto cellX = [](int id) { return ((id - 1) % SHEET_COLUMNS) * CELL_W; };
        auto cellY = [](int id) { return ((id - 1) / SHEET_COLUMNS) * CELL_H; };
        for (int id = 1; id <= count; ++id)
            blocks.addBlock(Unit::PixelsToSubPixels(cellX(id) + BLOCK_X), Unit::PixelsToSubPixels(cellY(id) + BLOCK_Y),
                            blocks.blockType(id - 1), id - 1);

        return compose(graphics, SHEET_COLUMNS * CELL_W, rows * CELL_H, [&](Camera& camera) {
            blocks.render(graphics, camera, false);
            blocks.render(graphics, camera, true);
            for (int id = 1; id <= count; ++id)
            {
                const std::string number = std::to_string(id);
                const int width = static_cast<int>(number.size()) * Text::CHAR_SIZE_PIXELS;
                const int x = cellX(id) + (CELL_W - width) / 2 - camera.x();
                const int y = cellY(id) + NUMBER_Y - camera.y();
                Text::renderText(graphics, number, x, y, nullptr, Text::FontShade::BLACK, -1);
            }
        });
    }

    sdl2::SurfacePtr scaled(const SDL_Surface* picture, int scale)
    {
        sdl2::SurfacePtr out = makeCanvas(picture->w * scale, picture->h * scale);
        if (!out)
            return nullptr;
        for (int y = 0; y < out->h; ++y)
        {
            const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                               (y / scale) * picture->pitch);
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < out->w; ++x)
                to[x] = from[x / scale];
        }
        return out;
    }

    int usage()
    {
        std::fprintf(stderr, "usage: map_preview LEVEL MAP OUT.png [--scale N]\n"
                             "       map_preview --catalogue OUT.png [--scale N]\n");
        return 2;
    }

    bool parseInt(const char* text, int& out)
    {
        char* end = nullptr;
        const long v = std::strtol(text, &end, 10);
        if (end == text || *end != '\0' || v < 0 || v > 1000)
            return false;
        out = static_cast<int>(v);
        return true;
    }
}

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    int scale = 1;
    for (std::size_t i = 0; i + 1 < args.size(); ++i)
    {
        if (args[i] == "--scale")
        {
            if (!parseInt(args[i + 1].c_str(), scale) || scale < 1 || scale > 8)
                return usage();
            args.erase(args.begin() + static_cast<long>(i), args.begin() + static_cast<long>(i) + 2);
            break;
        }
    }
    const bool catalogue = args.size() == 2 && args[0] == "--catalogue";
    int level_id = 0, map_index = 0;
    if (!catalogue && (args.size() != 3 || !parseInt(args[0].c_str(), level_id) ||
                       !parseInt(args[1].c_str(), map_index) || level_id >= Level::LV_LIMIT))
        return usage();
    const std::string out_path = args.back();

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        SDL_Log("SDL_Init failed: %s", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        Graphics graphics(Graphics::Output::OFFSCREEN);
        sdl2::SurfacePtr picture;
        if (catalogue)
        {
            picture = drawCatalogue(graphics);
        }
        else
        {
            Level level(static_cast<Level::LevelName>(level_id));
            const auto& maps = level.maps();
            if (map_index >= static_cast<int>(maps.size()))
            {
                std::fprintf(stderr, "level %d has %zu maps\n", level_id, maps.size());
                status = 2;
            }
            else
            {
                picture = drawMap(graphics, maps[static_cast<std::size_t>(map_index)]);
            }
        }
        if (status == 0)
        {
            if (picture && scale > 1)
                picture = scaled(picture.get(), scale);
            if (!picture || IMG_SavePNG(picture.get(), out_path.c_str()) != 0)
            {
                SDL_Log("IMG_SavePNG failed: %s", SDL_GetError());
                status = 1;
            }
            else
            {
                std::printf("%s: %d by %d pixels\n", out_path.c_str(), picture->w, picture->h);
            }
        }
    }
    SDL_Quit();
    return status;
}
