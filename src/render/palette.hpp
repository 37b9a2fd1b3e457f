#pragma once

#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_surface.h>

#include <array>

// The nine seven-colour palettes that recolour the grey pictures, and the
// background colour number of the current screen.
class Palette
{
public:
    enum class PaletteType
    {
        GRAYSCALE = 0,
        CLASSIC_GREEN = 1,
        MIDNIGHT_BLUE = 2,
        DUSTY_BROWN = 3,
        SUNNY_YELLOW = 4,
        ICY_BLUE = 5,
        MOUNTAIN_RED = 6,
        MUSTARD_ORANGE = 7,
        POISON_PURPLE = 8,
        __NULL = 9,
    };

    struct PaletteSet
    {
        PaletteType type;
        int bg;
        bool operator==(const PaletteSet&) const = default;
    };

    static constexpr int COLOR_LIMIT = 7;
    static constexpr int PALETTE_LIMIT = 9;
    static constexpr int DEFAULT_VALUE = 255;
    static const std::array<std::array<SDL_Color, COLOR_LIMIT>, PALETTE_LIMIT> PALETTE_SETS;

    Palette(PaletteType type, unsigned int bg);
    explicit Palette(PaletteSet set);

    void changePalette(PaletteType type, unsigned int bg);
    void changePalette(PaletteSet set);

    // Overwrites the first seven colour-table entries; pixels are untouched.
    void applyPalette(SDL_Surface* surface) const;

    SDL_Color getColor(unsigned int n) const;
    // The background colour; 7 and above flash white on the first 8 of every 256 frames.
    SDL_Color bg() const;
    Uint8 bgR() const { return bg().r; }
    Uint8 bgG() const { return bg().g; }
    Uint8 bgB() const { return bg().b; }
    Uint8 bgA() const { return bg().a; }

    static unsigned int testColor(unsigned int n);
    static PaletteType testPal(PaletteType p);
    static PaletteSet defaultPaletteSet() { return { PaletteType::GRAYSCALE, 1 }; }

private:
    std::array<SDL_Color, COLOR_LIMIT> colors_;
    unsigned int bg_;

    void createPalette(PaletteType type);
};
