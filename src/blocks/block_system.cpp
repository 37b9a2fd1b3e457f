#include "blocks/block_system.hpp"

#include "blocks/block_type_catalogue.hpp"
#include "core/unit.hpp"
#include "sprites/camera.hpp"
#include "world/map.hpp"

#include <SDL2/SDL_rect.h>

#include <algorithm>

namespace
{
    // Rounds toward minus infinity, unlike `/`, so negative view edges work.
    int floorDiv(int a, int b)
    {
        const int q = a / b;
        return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
    }
}

BlockSystem::BlockSystem()
{
    block_types_ = BlockTypeCatalogue::build();
}

BlockSystem::~BlockSystem()
{
    clearBlockTypes();
}

void BlockSystem::blocksFromMap(Map& map, Camera& camera)
{
    // The camera is asked first: its flag is cleared only when it is read.
    if (camera.changed() || map.changed())
        rebuild(map, camera);
    map.update();
}

void BlockSystem::rebuild(Map& map, const Camera& camera)
{
    clearBlocks();
    buildAroundView(map, camera);
    map.update();
}

// Only the rows and columns that can reach the grown view are visited, in map
// order, and each candidate still goes through the camera's own test, so the
// pool is exactly what a scan of every cell would give while the cost stays that
// of the view, whatever the size of the map.
void BlockSystem::buildAroundView(const Map& map, const Camera& camera)
{
    const int width = map.widthBlocks();
    const int size = map.blocksSize();
    if (width <= 0 || size <= 0)
        return;
    const int rows = (size + width - 1) / width;

    // A cell qualifies when its far edge reaches the view grown by the margin,
    // touching included; one cell more on each side keeps the range a superset.
    const int block = Unit::PIXELS_PER_BLOCK;
    const int first_col = std::max(0, floorDiv(camera.x() - VIEW_MARGIN - block, block) - 1);
    const int last_col = std::min(width - 1, floorDiv(camera.right() + VIEW_MARGIN, block) + 1);
    const int first_row = std::max(0, floorDiv(camera.y() - VIEW_MARGIN - block, block) - 1);
    const int last_row = std::min(rows - 1, floorDiv(camera.bottom() + VIEW_MARGIN, block) + 1);

    for (int row = first_row; row <= last_row; ++row)
    {
        for (int col = first_col; col <= last_col; ++col)
        {
            const int i = row * width + col;
            if (i >= size || blocks_used_ >= LIMIT)
                return;
            SDL_Rect square = { Unit::BlocksToSubPixels(map.mapX(i)), Unit::BlocksToSubPixels(map.mapY(i)),
                                Unit::BlocksToSubPixels(1), Unit::BlocksToSubPixels(1) };
            if (!camera.onscreen(square, VIEW_MARGIN))
                continue;
            const int id = map.block(i);
            if (id - 1 >= 0)
                addBlock(square.x, square.y, blockType(id - 1), i);
        }
    }
}

void BlockSystem::interact(Sprite& sprite, Level& level, EventSystem& events, Inventory& inventory, Camera& camera)
{
    for (int i = 0; i < blocks_used_; ++i)
        blocks_[i].interact(sprite, level, events, inventory, camera);
}

void BlockSystem::render(Graphics& graphics, Camera& camera, bool priority)
{
    for (int i = 0; i < blocks_used_; ++i)
        blocks_[i].render(graphics, camera, priority);
}

void BlockSystem::addBlock(int x, int y, BlockType* type, int location)
{
    if (blocks_used_ >= LIMIT)
        return;
    blocks_[blocks_used_].setBlock(x, y, type, location);
    ++blocks_used_;
}

void BlockSystem::clearBlocks()
{
    for (int i = 0; i < blocks_used_; ++i)
        blocks_[i].neutralize();
    blocks_used_ = 0;
}

BlockType* BlockSystem::blockType(int index) const
{
    if (index < 0 || index >= static_cast<int>(block_types_.size()))
        return nullptr;
    return block_types_[index].get();
}

void BlockSystem::clearBlockTypes()
{
    // Live blocks point into the table.
    clearBlocks();
    for (auto& type : block_types_)
        type.reset();
}
