#pragma once

#include "blocks/block_component.hpp"
#include "blocks/block_condition.hpp"
#include "sprites/object.hpp"
#include "sprites/sprite_graphics.hpp"

#include <SDL2/SDL_rect.h>

#include <array>
#include <memory>
#include <vector>

class Block;
class Camera;
class Collision;
class Graphics;
class Inventory;
class Level;
class Sprite;
struct EventSystem;

// What one block id looks like (four 8 by 8 mini-blocks) and what it does (an
// ordered list of components, each gated by its own list of conditions).
class BlockType
{
public:
    static constexpr int BLOCK_SIZE = 16;
    static constexpr int MINI_BLOCK_SIZE = 8;
    static constexpr int NUM_O_MINI_BLOCKS = 4;

    using Components = std::vector<std::unique_ptr<BlockComponent>>;
    using Conditions = std::vector<std::vector<std::unique_ptr<BlockCondition>>>;

    // Mini-blocks top-left, top-right, bottom-left, bottom-right; any may be null.
    // `conditions` may be shorter than `components`: a component without a list,
    // or with an empty one, always runs.
    BlockType(std::unique_ptr<SpriteGraphics> top_left, std::unique_ptr<SpriteGraphics> top_right,
              std::unique_ptr<SpriteGraphics> bottom_left, std::unique_ptr<SpriteGraphics> bottom_right,
              Components components, Conditions conditions);
    ~BlockType();
    BlockType(const BlockType&) = delete;
    BlockType& operator=(const BlockType&) = delete;

    void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                  Inventory& inventory, Camera& camera);
    void render(Graphics& graphics, Camera& camera, Block& block, bool priority);
    // The drawing itself, on anything with the graphics device's renderObject.
    template <typename Canvas>
    void renderOn(Canvas& canvas, const Camera& camera, const Object& block, bool priority) const
    {
        for (int i = 0; i < NUM_O_MINI_BLOCKS; ++i)
        {
            if (!graphics_[i])
                continue;
            const SDL_Rect dest = { block.xPixels() + MINI_BLOCK_SIZE * (i % 2),
                                    block.yPixels() + MINI_BLOCK_SIZE * (i / 2), MINI_BLOCK_SIZE, MINI_BLOCK_SIZE };
            graphics_[i]->render(canvas, dest, &camera, priority);
        }
    }

    const SpriteGraphics* graphics(int i) const { return graphics_[i].get(); }
    const Components& components() const { return components_; }
    const Conditions& conditions() const { return conditions_; }

private:
    std::array<std::unique_ptr<SpriteGraphics>, NUM_O_MINI_BLOCKS> graphics_;
    Conditions conditions_;
    Components components_;
};
