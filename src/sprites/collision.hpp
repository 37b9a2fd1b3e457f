#pragma once

// On which sides two hit boxes touch and how deep, seen from the object whose
// collide() produced it. Depths are in sub-pixels; 0 means no contact.
class Collision
{
public:
    constexpr Collision(int xLeft, int xRight, int yTop, int yBottom)
        : overlap_x_left_(xLeft), overlap_x_right_(xRight), overlap_y_top_(yTop), overlap_y_bottom_(yBottom) {}

    constexpr int overlapXLeft() const { return overlap_x_left_; }
    constexpr int overlapXRight() const { return overlap_x_right_; }
    constexpr int overlapYTop() const { return overlap_y_top_; }
    constexpr int overlapYBottom() const { return overlap_y_bottom_; }

    constexpr bool collideLeft() const { return overlap_x_left_ > 0; }
    constexpr bool collideRight() const { return overlap_x_right_ > 0; }
    constexpr bool collideTop() const { return overlap_y_top_ > 0; }
    constexpr bool collideBottom() const { return overlap_y_bottom_ > 0; }
    constexpr bool collideAny() const { return collideLeft() || collideRight() || collideTop() || collideBottom(); }

private:
    const int overlap_x_left_;
    const int overlap_x_right_;
    const int overlap_y_top_;
    const int overlap_y_bottom_;
};
