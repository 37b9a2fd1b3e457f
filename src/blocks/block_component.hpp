#pragma once

class Block;
class Camera;
class Collision;
class Inventory;
class Level;
class Sprite;
struct EventSystem;

// One behaviour of a block type, run when a sprite is tested against a live
// block of that type. Components keep no state between runs, so one instance
// serves every block of its type.
class BlockComponent
{
public:
    virtual ~BlockComponent() = default;
    virtual void interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                          Inventory& inventory, Camera& camera) = 0;
};
