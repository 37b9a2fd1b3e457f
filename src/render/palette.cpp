/*
 * Holds one seven-entry colour table, copied from a fixed set of rows, and writes it into the
 * colour tables of indexed surfaces. The constructors and both forms of changePalette end in
 * createPalette, which copies a row; the background number is stored beside it and turned into a
 * colour only when bg() is asked. Palette types and colour numbers out of range are replaced by a
 * fallback, not reported.
 */
#include "render/palette.hpp"

#include "core/frame_count.hpp"

#include <algorithm>

namespace
{
    // Every row keeps 0 transparent, 1 white and 6 black, so pictures read by
    // contrast; only the four middle tones differ.
    constexpr std::array<SDL_Color, Palette::COLOR_LIMIT> shades(Uint8 r2, Uint8 g2, Uint8 b2, Uint8 r3, Uint8 g3,
                                                                 Uint8 b3, Uint8 r4, Uint8 g4, Uint8 b4, Uint8 r5,
                                                                 Uint8 g5, Uint8 b5)
    {
        constexpr Uint8 FULL = Palette::DEFAULT_VALUE;
        return { {
            { FULL, FULL, FULL, 0 },
            { FULL, FULL, FULL, FULL },
            { r2, g2, b2, FULL },
            { r3, g3, b3, FULL },
            { r4, g4, b4, FULL },
            { r5, g5, b5, FULL },
            { 0, 0, 0, FULL },
        } };
    }

    // Background numbers from 7 up flash white for 8 frames out of every 256.
    constexpr unsigned int FLASHING_BG = 7;
    constexpr int FLASH_PERIOD = 256;
    constexpr int FLASH_FRAMES = 8;
    constexpr unsigned int FLASH_ON = 1;
    // The tone shown for the other 248 frames of the 256.
    constexpr unsigned int FLASH_OFF = 3;
}

// A row is found by the number of its PaletteType, so the rows must stay in the order of that
// enum.
const std::array<std::array<SDL_Color, Palette::COLOR_LIMIT>, Palette::PALETTE_LIMIT> Palette::PALETTE_SETS = {
    //      colour 2          colour 3          colour 4          colour 5
    shades(161, 161, 161,   121, 121, 121,    81,  81,  81,     40,  40,  40),  // GRAYSCALE
    shades(190, 241,  51,   139, 172,  15,    48,  98,  48,     15,  56,  15),  // CLASSIC_GREEN
    shades(234, 195, 255,   151, 120, 198,   105,  80, 130,     51,  36,  42),  // MIDNIGHT_BLUE
    shades(234, 230, 153,   183, 162, 102,   141, 105,  61,     94,  43,  14),  // DUSTY_BROWN
    shades(227, 213, 136,   160, 146,  95,   105,  90,  61,     49,  34,  28),  // SUNNY_YELLOW
    shades(175, 188, 217,   133, 139, 159,    98,  94, 107,     51,  39,  43),  // ICY_BLUE
    shades(255, 183, 185,   222, 123, 124,   171,  73,  72,     28,  26,  27),  // MOUNTAIN_RED
    shades(248, 192, 136,   248, 128,  79,   170,  79,  43,     47,  29,  25),  // MUSTARD_ORANGE
    shades(203, 165, 236,   160,  71, 236,    81,  42,  94,     43,  25,  32),  // POISON_PURPLE
};

Palette::Palette(PaletteType type, unsigned int bg) : colors_(), bg_(bg)
{
    createPalette(type);
}

// A negative background number becomes a very large unsigned one, so it lands among the flashing
// backgrounds.
Palette::Palette(PaletteSet set) : Palette(set.type, static_cast<unsigned int>(set.bg)) {}

void Palette::changePalette(PaletteType type, unsigned int bg)
{
    createPalette(type);
    bg_ = bg;
}

void Palette::changePalette(PaletteSet set)
{
    changePalette(set.type, static_cast<unsigned int>(set.bg));
}

void Palette::createPalette(PaletteType type)
{
    // testPal keeps the index within 0 to 8; __NULL, which is 9, gives the grey row.
    colors_ = PALETTE_SETS[static_cast<std::size_t>(testPal(type))];
}

// Only the colour table changes, so one loaded picture can be recoloured again
// and again without keeping a grey copy.
void Palette::applyPalette(SDL_Surface* surface) const
{
    if (!surface || !surface->format || !surface->format->palette)
        return;
    // A surface may have fewer than seven colours. With 256, entries 0 to 6 change and 7 to 255
    // stay.
    const int count = std::min(surface->format->palette->ncolors, COLOR_LIMIT);
    SDL_SetPaletteColors(surface->format->palette, colors_.data(), 0, count);
}

SDL_Color Palette::getColor(unsigned int n) const
{
    // Number 0 gives white here, not the transparent entry, because testColor turns it into 1.
    return colors_[testColor(n)];
}

SDL_Color Palette::bg() const
{
    // Read directly, since getColor cannot return entry 0.
    if (bg_ == 0)
        return colors_[0];
    if (bg_ < FLASHING_BG)
        return colors_[bg_];
    return colors_[FrameCount::nextFrame(FLASH_PERIOD, FLASH_FRAMES) ? FLASH_ON : FLASH_OFF];
}

unsigned int Palette::testColor(unsigned int n)
{
    return (n >= 1 && n <= 6) ? n : 1;
}

Palette::PaletteType Palette::testPal(PaletteType p)
{
    // Compared as a number, because a cast can put a value in the enum that none of its names has.
    const int value = static_cast<int>(p);
    return (value >= 0 && value < PALETTE_LIMIT) ? p : PaletteType::GRAYSCALE;
}
