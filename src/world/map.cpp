/*
 * Holds the grids, doors and picture layers of one room and passes drawing and animation on to the
 * layers. A grid need not match the room's size, so loops over cells take their limit from
 * blocksSize or spritesSize.
 */
#include "world/map.hpp"

#include "core/unit.hpp"
#include "render/graphics.hpp"
#include "sprites/camera.hpp"

#include <algorithm>
#include <utility>

Map::Map(std::vector<int> blocks, std::vector<int> sprites, int width, int height, Palette::PaletteSet palette,
         std::vector<Background> backgrounds, std::vector<Warp> warps, std::vector<Background> foregrounds)
    : blocks_(std::move(blocks)), sprites_(std::move(sprites)), warps_(std::move(warps)), palette_(palette),
      backgrounds_(std::move(backgrounds)), foregrounds_(std::move(foregrounds)), width_(width), height_(height)
{
}

int Map::widthPixels() const { return Unit::BlocksToPixels(width_); }
int Map::heightPixels() const { return Unit::BlocksToPixels(height_); }

// A map of 4 by 2 blocks reads 6 cells from a grid of 6 ids and 8 from a grid of 10. A negative
// product counts as no cells.
int Map::cellsRead(const std::vector<int>& grid, int width, int height)
{
    const int cells = std::max(0, width * height);
    return std::min(static_cast<int>(grid.size()), cells);
}

int Map::blocksSize() const { return cellsRead(blocks_, width_, height_); }
int Map::spritesSize() const { return cellsRead(sprites_, width_, height_); }

void Map::changeBlock(int i, int id)
{
    if (i >= 0 && static_cast<std::size_t>(i) < blocks_.size())
        blocks_[static_cast<std::size_t>(i)] = id;
    changed_ = true;
}

void Map::renderBG(Graphics& graphics, const Camera& camera)
{
    for (Background& layer : backgrounds_)
        layer.render(graphics, camera);
}

void Map::renderFG(Graphics& graphics, const Camera& camera)
{
    for (Background& layer : foregrounds_)
        layer.render(graphics, camera);
}

// For frames that are not drawn: render already steps each layer, so calling both would animate
// twice.
void Map::animateLayers()
{
    for (auto* layers : { &backgrounds_, &foregrounds_ })
        for (Background& layer : *layers)
            layer.animate();
}

// The pointer leads into this map's own list, so it must not outlive the map.
const Warp* Map::getWarp(int x, int y) const
{
    for (const Warp& warp : warps_)
        if (warp.inInterval(x, y))
            return &warp;
    return nullptr;
}
