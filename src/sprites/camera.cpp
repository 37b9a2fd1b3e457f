/*
 * Shifts the view just far enough to keep the heroine inside a dead zone, then clamps it to the
 * map. adjust() runs the whole sequence: store the old position, follow, clamp, and raise the
 * change flag if the result differs. The move methods shift the view directly and raise the flag
 * themselves. The on-screen tests convert the view's edges to sub-pixels before comparing.
 */
#include "sprites/camera.hpp"

#include "sprites/sprite.hpp"

namespace
{
    // The dead zone, as fractions of the view.
    constexpr double BOUNDARY_LEFT = 0.25;
    constexpr double BOUNDARY_RIGHT = 0.75;
    constexpr double BOUNDARY_TOP = 0.1;
    constexpr double BOUNDARY_BOTTOM = 0.75;

    // The cast drops the fraction: start 5 with 0.1 of 176 gives 22.6, hence 22.
    int edge(int start, double fraction, int size) { return static_cast<int>(start + fraction * size); }
}

Camera::Camera(int x, int y, int width, int height) : x_(x), y_(y), width_(width), height_(height) {}

int Camera::boundaryLeft() const { return edge(x_, BOUNDARY_LEFT, widthPixels()); }
int Camera::boundaryRight() const { return edge(x_, BOUNDARY_RIGHT, widthPixels()); }
int Camera::boundaryTop() const { return edge(y_, BOUNDARY_TOP, heightPixels()); }
int Camera::boundaryBottom() const { return edge(y_, BOUNDARY_BOTTOM, heightPixels()); }

bool Camera::changed()
{
    const bool was = changed_;
    changed_ = false;
    return was;
}

void Camera::setPrev()
{
    prev_x_ = x_;
    prev_y_ = y_;
}

void Camera::adjust(const Sprite& hero, int mapWidth, int mapHeight)
{
    // Must come first, since contain() compares the final position with the one stored here.
    setPrev();
    // Each shift puts the heroine on the edge she crossed: with x_ 100 and a view 256 wide the
    // left edge is 164, so a heroine at 150 moves x_ to 86 and the edge to 150.
    if (hero.xPixels() < boundaryLeft())
        x_ += hero.xPixels() - boundaryLeft();
    if (hero.rightPixels() > boundaryRight())
        x_ += hero.rightPixels() - boundaryRight();
    if (hero.yPixels() < boundaryTop())
        y_ += hero.yPixels() - boundaryTop();
    if (hero.bottomPixels() > boundaryBottom())
        y_ += hero.bottomPixels() - boundaryBottom();
    contain(mapWidth, mapHeight);
}

void Camera::contain(int mapWidth, int mapHeight)
{
    // The lower clamp first: a map smaller than the view lines up with the
    // view's right or bottom edge.
    if (x_ < 0)
        x_ = 0;
    if (x_ > mapWidth - widthPixels())
        x_ = mapWidth - widthPixels();
    if (y_ < 0)
        y_ = 0;
    if (y_ > mapHeight - heightPixels())
        y_ = mapHeight - heightPixels();
    // This only raises the flag, so a change not yet asked for survives a frame without movement.
    if (x_ != prev_x_ || y_ != prev_y_)
        changed_ = true;
}

void Camera::moveLeft(int n)
{
    x_ -= n;
    // Raised here because the next adjust() stores the scrolled position as its starting point and
    // would not see this step as a change.
    changed_ = true;
}

void Camera::moveRight(int n)
{
    x_ += n;
    changed_ = true;
}

void Camera::moveUp(int n)
{
    y_ -= n;
    changed_ = true;
}

void Camera::moveDown(int n)
{
    y_ += n;
    changed_ = true;
}

bool Camera::onscreen(const SDL_Rect& r, int padding) const
{
    return !offscreen(r, padding, Direction::Simple::__NULL);
}

bool Camera::onscreenPixels(const SDL_Rect& r, int padding) const
{
    const SDL_Rect sub = { Unit::PixelsToSubPixels(r.x), Unit::PixelsToSubPixels(r.y),
                           Unit::PixelsToSubPixels(r.w), Unit::PixelsToSubPixels(r.h) };
    return onscreen(sub, padding);
}

bool Camera::offscreen(const SDL_Rect& r, int padding, Direction::Simple direction) const
{
    switch (direction)
    {
        case Direction::Simple::UP: return offscreenTop(r, padding);
        case Direction::Simple::RIGHT: return offscreenRight(r, padding);
        case Direction::Simple::DOWN: return offscreenBottom(r, padding);
        case Direction::Simple::LEFT: return offscreenLeft(r, padding);
        case Direction::Simple::__NULL: break;
    }
    return offscreenTop(r, padding) || offscreenRight(r, padding) || offscreenBottom(r, padding) ||
           offscreenLeft(r, padding);
}

bool Camera::offscreenTop(const SDL_Rect& r, int padding) const
{
    // A positive padding moves the limit outward, so the rectangle must be that much further away
    // to count as gone.
    return r.y + r.h < Unit::PixelsToSubPixels(y_ - padding);
}

bool Camera::offscreenRight(const SDL_Rect& r, int padding) const
{
    return r.x > Unit::PixelsToSubPixels(right() + padding);
}

bool Camera::offscreenBottom(const SDL_Rect& r, int padding) const
{
    return r.y > Unit::PixelsToSubPixels(bottom() + padding);
}

bool Camera::offscreenLeft(const SDL_Rect& r, int padding) const
{
    return r.x + r.w < Unit::PixelsToSubPixels(x_ - padding);
}
