#pragma once

class Block;
class Collision;
class Sprite;

// A test that gates one component of a block type; all conditions of a
// component must hold for it to run.
class BlockCondition
{
public:
    virtual ~BlockCondition() = default;
    virtual bool condition(Collision& collision, Sprite& sprite, Block& block) = 0;
};
