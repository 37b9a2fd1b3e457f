#include "blocks/slope.hpp"

#include "blocks/block.hpp"
#include "sprites/collision.hpp"
#include "sprites/sprite.hpp"

#include <algorithm>

namespace Slope
{
    void interact(Collision& collision, Sprite& sprite, Block& block, Form form, int lift)
    {
        if (!collision.collideAny())
            return;

        const int cx = sprite.hitboxCenterX();
        const int left = block.hitboxLeft();
        const int right = block.hitboxRight();
        // A centre exactly on either edge still counts, so a sprite on the seam
        // between two slope blocks is handled by both.
        if (cx < left || cx > right)
            return;

        sprite.collideStopYBottom(0);

        const bool moving_up = sprite.vy_ < 0;
        if (moving_up && form == Form::LEFT)
            return;

        if (!moving_up)
        {
            const int run = form == Form::LEFT ? cx - left : right - cx;
            const int surface = block.hitboxBottom() - sprite.heightSubPixels() - run / 2 - lift;
            // Lift onto the surface, never pull down to it: of two overlapping
            // slopes the higher surface wins.
            sprite.hit_box_.y = std::min(sprite.hit_box_.y, surface);

            const bool ducking = sprite.isDucking();
            const bool uphill = form == Form::LEFT ? sprite.vx_ >= 0 : sprite.vx_ <= 0;
            const bool downhill_or_still = form == Form::LEFT ? sprite.vx_ <= 0 : sprite.vx_ >= 0;
            if (uphill && !ducking)
                sprite.vx_ = static_cast<int>(sprite.vx_ / SPEED_FACTOR);
            else if (downhill_or_still)
                sprite.vx_ = static_cast<int>(sprite.vx_ * SPEED_FACTOR);
        }

        if (sprite.isDucking())
        {
            if (form == Form::LEFT)
                sprite.slideLeft();
            else
                sprite.slideRight();
        }
    }
}
