#pragma once

#include "render/palette.hpp"
#include "render/sdl2.hpp"

#include <array>

// The game's icon, the heroine's portrait in the orange palette, drawn from
// its own sheet (assets/desktop/icon.txt, compiled into the program). The
// window shows it, and the build writes the desktop's icon theme from it, so
// the two always show one picture.
class GameIcon
{
public:
    struct Frame
    {
        int x;
        int y;
        int size;
    };
    // Largest first: every size is drawn from the largest frame that divides it,
    // magnified by a whole factor, so no size is a blurred or shrunk copy.
    static constexpr std::array<Frame, 2> FRAMES = { { { 0, 0, 32 }, { 32, 0, 16 } } };
    // The sizes the build writes into the hicolor icon theme.
    static constexpr std::array<int, 6> THEME_SIZES = { 16, 32, 48, 64, 128, 256 };
    // Twice the portrait, so that task switchers have no need to blur it up.
    static constexpr int WINDOW_SIZE = 64;
    static constexpr Palette::PaletteType PALETTE = Palette::PaletteType::MUSTARD_ORANGE;

    // The sheet's text, as written by tools/art/icon.py.
    static const char* const SHEET;

    // The icon, `size` pixels square, 32-bit with index 0 fully transparent;
    // none when no frame divides `size`.
    static sdl2::SurfacePtr make(int size);
};
