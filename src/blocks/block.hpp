#pragma once

#include "sprites/object.hpp"

class BlockType;
class Camera;
class Graphics;
class Inventory;
class Level;
class Sprite;
struct EventSystem;

// A live block: one map cell near the view, turned into a 16 by 16 pixel hit
// box with a type. Blocks sit in the block system's fixed pool and are rewritten
// in place; a block without a type is inert.
class Block : public Object
{
public:
    // Where a block waits while its slot is unused.
    static constexpr int NULLVAL = -99999;

    Block();

    // x and y in sub-pixels; `location` is the map cell the block stands for.
    void setBlock(int x, int y, BlockType* type, int location);
    void neutralize();

    int location() const { return location_; }
    bool used() const { return used_; }
    BlockType* type() const { return type_; }

    void render(Graphics& graphics, Camera& camera, bool priority) override;
    void interact(Sprite& sprite, Level& level, EventSystem& events, Inventory& inventory, Camera& camera);

private:
    BlockType* type_ = nullptr;
    int location_ = NULLVAL;
    bool used_ = false;
};
