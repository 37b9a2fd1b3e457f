/*
 * Stores a screen's palette first, then sends the stored one to the device.
 */
#include "core/game_state.hpp"

#include "render/graphics.hpp"

void GameState::changePalette(Graphics& graphics)
{
    graphics.newPalette(palette_);
}

void GameState::newPalette(Graphics& graphics, Palette::PaletteSet palette)
{
    palette_ = palette;
    changePalette(graphics);
}
