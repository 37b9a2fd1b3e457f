/*
 * Holds the fixed table that ties each sprite sheet to its picture file and smallest usable size,
 * and looks rows up by sheet. The table is built at compile time and handed out by const
 * reference, so callers share one copy and may keep references to it.
 */
#include "render/sheet_file.hpp"

namespace
{
    using Sheet = Graphics::SpriteSheet;

    // A missing row would still compile and leave a zeroed one, with a null file name, at the end.
    // The charset shows how a size is reached: 32 glyphs of 8 pixels make 256, and 6 shades of 4
    // rows of 8 make 192.
    constexpr std::array<SheetFile, Graphics::SHEET_COUNT> SHEETS = { {
        // Six shades of 32 glyph rows.
        { .sheet = Sheet::CHARSET, .file = "charset.png", .min_width = 256, .min_height = 192 },
        { .sheet = Sheet::TOBBIN_LOGO, .file = "tobbin_logo.png", .min_width = 320, .min_height = 48 },
        { .sheet = Sheet::LVTILESET_UNIVERSAL, .file = "tileset_level_universal.png", .min_width = 48,
          .min_height = 16 },
        { .sheet = Sheet::LVTILESET_CITY, .file = "tileset_level_city.png", .min_width = 256, .min_height = 48 },
        { .sheet = Sheet::LVSPRITES_AUTUMN, .file = "sprites_level_autumn.png", .min_width = 128, .min_height = 48 },
        { .sheet = Sheet::LVSPRITES_HYDRANT, .file = "sprites_level_hydrant.png", .min_width = 48, .min_height = 32 },
        { .sheet = Sheet::LVBG_CITY, .file = "bg_level_city.png", .min_width = 264, .min_height = 144 },
        { .sheet = Sheet::LVBG_WOODS, .file = "bg_level_woods.png", .min_width = 256, .min_height = 256 },
        { .sheet = Sheet::LVBG_WOODS2, .file = "bg_level_woods2.png", .min_width = 640, .min_height = 256 },
        { .sheet = Sheet::LVBG_MOUNTAIN, .file = "bg_level_mountain.png", .min_width = 64, .min_height = 192 },
        { .sheet = Sheet::LVBG_SMOG, .file = "bg_level_smog.png", .min_width = 16, .min_height = 16 },
        { .sheet = Sheet::LVBG_RAIN, .file = "bg_level_rain.png", .min_width = 16, .min_height = 8 },
        { .sheet = Sheet::LVSPRITES_SAW, .file = "sprites_level_saw.png", .min_width = 80, .min_height = 256 },
        { .sheet = Sheet::LVSPRITES_EYEGUARD, .file = "sprites_level_eyeguard.png", .min_width = 16, .min_height = 24 },
    } };
}

const std::array<SheetFile, Graphics::SHEET_COUNT>& SheetFile::all() { return SHEETS; }

const SheetFile& SheetFile::of(Graphics::SpriteSheet sheet)
{
    // Matches on the row's own sheet, not its index, so the rows may stand in any order.
    for (const SheetFile& file : SHEETS)
        if (file.sheet == sheet)
            return file;
    return SHEETS.front(); // not reached: a test checks every sheet has its row
}
