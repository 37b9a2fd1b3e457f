#pragma once

#include "blocks/block.hpp"
#include "blocks/block_type.hpp"

#include <array>
#include <memory>
#include <vector>

class Camera;
class Graphics;
class Inventory;
class Level;
class Map;
class Sprite;
struct EventSystem;

// The table of block types, and the fixed pool of live blocks built from the
// map cells in and just around the camera view. Only live blocks are drawn and
// touched.
class BlockSystem
{
public:
    static constexpr int LIMIT = 360;
    // How far around the view, in pixels, cells still become live blocks.
    static constexpr int VIEW_MARGIN = 16;

    BlockSystem();
    ~BlockSystem();
    BlockSystem(const BlockSystem&) = delete;
    BlockSystem& operator=(const BlockSystem&) = delete;

    // Rebuilds the pool when the camera moved or the map's grid changed; always
    // marks the map as seen.
    void blocksFromMap(Map& map, Camera& camera);
    // Builds the pool around the view whatever changed; marks the map as seen.
    void rebuild(Map& map, const Camera& camera);
    void interact(Sprite& sprite, Level& level, EventSystem& events, Inventory& inventory, Camera& camera);
    void render(Graphics& graphics, Camera& camera, bool priority);

    // x and y in sub-pixels. Nothing happens once the pool is full.
    void addBlock(int x, int y, BlockType* type, int location);
    void clearBlocks();
    BlockType* blockType(int index) const;
    void clearBlockTypes();

    int blocksUsed() const { return blocks_used_; }
    // Live block i, 0 <= i < blocksUsed().
    const Block& block(int i) const { return blocks_[i]; }
    Block& block(int i) { return blocks_[i]; }
    int blockTypesSize() const { return static_cast<int>(block_types_.size()); }

private:
    std::vector<std::unique_ptr<BlockType>> block_types_;
    int blocks_used_ = 0;
    std::array<Block, LIMIT> blocks_;

    void buildAroundView(const Map& map, const Camera& camera);
};
