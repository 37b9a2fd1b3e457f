#pragma once

class Block;
class Collision;
class Sprite;

// The arithmetic the four slope blocks share. A LEFT slope rises to the right
// (its low side is on the left), a RIGHT slope rises to the left. The surface
// lies d / 2 + lift above the block's bottom edge, d being how far the sprite's
// centre is from the low side.
namespace Slope
{
    enum class Form { LEFT, RIGHT };

    // Speed is divided by this going uphill and multiplied by it going downhill.
    constexpr double SPEED_FACTOR = 1.1;

    void interact(Collision& collision, Sprite& sprite, Block& block, Form form, int lift);
}
