/*
 * Draws the icon at a requested size by reading the built-in sheet, choosing a frame that divides
 * the size, and repeating each of its pixels as a square block.
 */
#include "render/game_icon.hpp"

#include "render/pixel_grid.hpp"

#include <optional>
#include <sstream>

namespace
{
    const PixelGrid* sheet()
    {
        // Parsed on the first call and kept, so the returned pointer stays valid; a failed read is
        // kept too, as null.
        static const std::optional<PixelGrid> grid = [] {
            std::istringstream text(GameIcon::SHEET);
            PixelGrid::Fault fault;
            return PixelGrid::read(text, fault);
        }();
        return grid ? &*grid : nullptr;
    }
}

sdl2::SurfacePtr GameIcon::make(int size)
{
    const PixelGrid* grid = sheet();
    const Frame* frame = nullptr;
    // The first fit wins: 64 takes the 32 frame doubled, while 48 falls through to the 16 frame
    // tripled.
    for (const Frame& f : FRAMES)
        if (size > 0 && size % f.size == 0)
        {
            frame = &f;
            break;
        }
    if (!grid || !frame || frame->x + frame->size > grid->width() || frame->y + frame->size > grid->height())
        return nullptr;

    sdl2::SurfacePtr icon(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!icon)
        return nullptr;
    const auto& colors = Palette::PALETTE_SETS[static_cast<std::size_t>(PALETTE)];
    const int factor = size / frame->size;
    for (int y = 0; y < size; ++y)
    {
        // Rows are found by pitch, in bytes, since a surface row may be longer than its pixels.
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(icon->pixels) + y * icon->pitch);
        for (int x = 0; x < size; ++x)
        {
            const SDL_Color c = colors[static_cast<std::size_t>(grid->index(frame->x + x / factor, frame->y + y / factor))];
            row[x] = SDL_MapRGBA(icon->format, c.r, c.g, c.b, c.a);
        }
    }
    return icon;
}
