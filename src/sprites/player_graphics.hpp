#pragma once

#include "core/counter.hpp"
#include "sprites/sprite_graphics.hpp"

// The heroine's frames: walking, climbing, ducking, in the air, standing with a
// blink now and then, and dead.
class PlayerGraphics : public SpriteGraphics
{
public:
    PlayerGraphics();
    void update(Sprite& sprite) override;

private:
    Counter walk_counter_;
    Counter climb_counter_;
    Counter blink_counter_;

    // Steps `counter` on the previous pulse, then runs the timer on.
    void animate(Counter& counter);
};
