#include "sprites/object.hpp"

namespace
{
    // Floor and ceiling contacts ignore the outer 4 pixels of each side, so the
    // sides of a row of blocks never count as a floor.
    constexpr int FLOOR_INSET = 4000;
    // Landing is more forgiving: a sprite keeps standing on a ledge with little
    // more than 1 pixel of its left side or 3 pixels of its right side over it,
    // provided it came down onto it (see collide).
    constexpr int LANDING_INSET_LEFT = 1000;
    constexpr int LANDING_INSET_RIGHT = 3000;
}

Object::Object(int x, int y, int width, int height)
    : hit_box_{ Unit::PixelsToSubPixels(x), Unit::PixelsToSubPixels(y), Unit::PixelsToSubPixels(width),
                Unit::PixelsToSubPixels(height) },
      x_prev_(NO_PREVIOUS_POSITION), y_prev_(NO_PREVIOUS_POSITION), original_height_(height),
      original_width_(width), original_x_(x), original_y_(y)
{
}

// On a block, which never moves, a landing needs A's bottom, before its last
// move, at most the side inset below the block's top: A came down onto it or
// stands on it. An A beside a block, its edge a little over it and its centre
// above the block's, is not landing there: taken for one, the heroine was
// lifted onto the block and then, by the floor test, onto each block above,
// up through solid rock a block a frame and out onto the top of the map.
bool Object::cameDownOnto(const Object& other) const
{
    if (other.yPrevSubPixels() != NO_PREVIOUS_POSITION)
        return true;
    return bottomPrevSubPixels() - other.hitboxTop() <= SIDE_INSET_BOTTOM;
}

Collision Object::collide(const Object* other) const
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    const int a_left = hitboxLeft();
    const int a_right = hitboxRight();
    const int a_top = hitboxTop();
    const int a_bottom = hitboxBottom();
    const int b_left = other->hitboxLeft();
    const int b_right = other->hitboxRight();
    const int b_top = other->hitboxTop();
    const int b_bottom = other->hitboxBottom();
    const bool overlap_y = a_top < b_bottom && a_bottom > b_top;

    if (a_left + FLOOR_INSET < b_right && a_right - FLOOR_INSET > b_left && overlap_y)
    {
        if (hitboxCenterY() > other->hitboxCenterY())
            top = b_bottom - a_top;
        else
            bottom = a_bottom - b_top;
    }

    if (a_left + LANDING_INSET_LEFT < b_right && a_right - LANDING_INSET_RIGHT > b_left && overlap_y &&
        hitboxCenterY() < other->hitboxCenterY() && cameDownOnto(*other))
        bottom = a_bottom - b_top;

    if (a_left < b_right && a_right > b_left && a_top < b_bottom && a_bottom - SIDE_INSET_BOTTOM > b_top)
    {
        if (hitboxCenterX() < other->hitboxCenterX())
            right = a_right - b_left;
        else if (hitboxCenterX() > other->hitboxCenterX())
            left = b_right - a_left;
    }

    return Collision(left, right, top, bottom);
}
