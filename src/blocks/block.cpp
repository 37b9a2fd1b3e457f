#include "blocks/block.hpp"

#include "blocks/block_type.hpp"
#include "core/unit.hpp"
#include "sprites/collision.hpp"
#include "sprites/sprite.hpp"

Block::Block()
    : Object(NULLVAL, NULLVAL, Unit::PIXELS_PER_BLOCK, Unit::PIXELS_PER_BLOCK)
{
}

void Block::setBlock(int x, int y, BlockType* type, int location)
{
    used_ = true;
    hit_box_.x = x;
    hit_box_.y = y;
    type_ = type;
    location_ = location;
}

void Block::neutralize()
{
    used_ = false;
    hit_box_.x = NULLVAL;
    hit_box_.y = NULLVAL;
    type_ = nullptr;
}

void Block::render(Graphics& graphics, Camera& camera, bool priority)
{
    if (type_)
        type_->render(graphics, camera, *this, priority);
}

void Block::interact(Sprite& sprite, Level& level, EventSystem& events, Inventory& inventory, Camera& camera)
{
    if (!type_)
        return;
    // Seen from the sprite's side, and computed once: components that move the
    // sprite do not change what the later components of this block see.
    Collision collision = sprite.collide(this);
    type_->interact(collision, sprite, *this, level, events, inventory, camera);
}
