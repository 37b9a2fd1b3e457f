#pragma once

#include "render/palette.hpp"
#include "world/background.hpp"
#include "world/warp.hpp"

#include <vector>

class Camera;
class Graphics;

// One room of a level: the block and sprite id grids (row-major, top row
// first, 0 for an empty cell), its doors, its palette and its picture layers.
class Map
{
public:
    Map(std::vector<int> blocks, std::vector<int> sprites, int width, int height, Palette::PaletteSet palette,
        std::vector<Background> backgrounds, std::vector<Warp> warps, std::vector<Background> foregrounds);

    int widthBlocks() const { return width_; }
    int heightBlocks() const { return height_; }
    int widthPixels() const;
    int heightPixels() const;

    // The cells that are read: a short grid leaves the rest empty, a long one
    // has its tail ignored.
    int blocksSize() const;
    int spritesSize() const;
    // Callers keep i below the matching size.
    int block(int i) const { return blocks_[static_cast<std::size_t>(i)]; }
    int sprite(int i) const { return sprites_[static_cast<std::size_t>(i)]; }
    int mapX(int i) const { return i % width_; }
    int mapY(int i) const { return i / width_; }

    // The block grid changed since the live blocks were last built from it.
    bool changed() const { return changed_; }
    void update() { changed_ = false; }
    // Out-of-range cells change nothing, but the map is marked changed anyway.
    void changeBlock(int i, int id);
    void deleteBlock(int i) { changeBlock(i, 0); }

    Palette::PaletteSet palette() const { return palette_; }
    const std::vector<Warp>& warps() const { return warps_; }
    const std::vector<Background>& backgrounds() const { return backgrounds_; }
    const std::vector<Background>& foregrounds() const { return foregrounds_; }

    void renderBG(Graphics& graphics, const Camera& camera);
    void renderFG(Graphics& graphics, const Camera& camera);
    // Steps every layer's animation as drawing them would.
    void animateLayers();

    // The first door, in list order, whose area holds the point (sub-pixels);
    // null when none does.
    const Warp* getWarp(int x, int y) const;

private:
    std::vector<int> blocks_;
    std::vector<int> sprites_;
    std::vector<Warp> warps_;
    Palette::PaletteSet palette_;
    std::vector<Background> backgrounds_;
    std::vector<Background> foregrounds_;
    int width_;
    int height_;
    bool changed_ = true;

    static int cellsRead(const std::vector<int>& grid, int width, int height);
};
