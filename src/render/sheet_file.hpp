#pragma once

#include "render/graphics.hpp"

#include <array>

// The picture file of each sheet, and the smallest picture that holds every
// frame the game draws from it (from the frame maps beside the sheets'
// sources; a test keeps the two in step).
struct SheetFile
{
    Graphics::SpriteSheet sheet;
    const char* file;
    int min_width;
    int min_height;

    static const std::array<SheetFile, Graphics::SHEET_COUNT>& all();
    static const SheetFile& of(Graphics::SpriteSheet sheet);
};
