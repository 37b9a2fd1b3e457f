#pragma once

#include "core/direction.hpp"
#include "core/unit.hpp"

#include <SDL2/SDL_rect.h>

class Sprite;

// The view over the current map, in map pixels. Follows the heroine with a
// dead zone, stays inside the map, and answers the on-screen questions.
class Camera
{
public:
    // Padding of the on-screen tests for sprites and their pictures.
    static constexpr int BORDER_PADDING = 0;

    // x and y in map pixels, width and height in blocks.
    Camera(int x, int y, int width, int height);

    int x() const { return x_; }
    int y() const { return y_; }
    int prevX() const { return prev_x_; }
    int prevY() const { return prev_y_; }
    int widthBlocks() const { return width_; }
    int heightBlocks() const { return height_; }
    int widthPixels() const { return Unit::BlocksToPixels(width_); }
    int heightPixels() const { return Unit::BlocksToPixels(height_); }
    int right() const { return x_ + widthPixels(); }
    int bottom() const { return y_ + heightPixels(); }

    // The dead zone's edges.
    int boundaryLeft() const;
    int boundaryRight() const;
    int boundaryTop() const;
    int boundaryBottom() const;

    // Reports each raise of the flag once: returns it and clears it.
    bool changed();
    void setPrev();
    // Follows the heroine; the map size is in pixels.
    void adjust(const Sprite& hero, int mapWidth, int mapHeight);

    // Unclamped: the next adjust() brings the view back inside the map.
    void moveLeft(int n);
    void moveRight(int n);
    void moveUp(int n);
    void moveDown(int n);

    // Screen position of a rectangle given in map pixels.
    int relativeX(const SDL_Rect& r) const { return r.x - x_; }
    int relativeY(const SDL_Rect& r) const { return r.y - y_; }

    // `r` in sub-pixels, padding in pixels. Touching an edge counts as on screen.
    bool onscreen(const SDL_Rect& r, int padding) const;
    // The same for `r` in pixels.
    bool onscreenPixels(const SDL_Rect& r, int padding) const;
    bool offscreen(const SDL_Rect& r, int padding, Direction::Simple direction) const;
    bool offscreenTop(const SDL_Rect& r, int padding) const;
    bool offscreenRight(const SDL_Rect& r, int padding) const;
    bool offscreenBottom(const SDL_Rect& r, int padding) const;
    bool offscreenLeft(const SDL_Rect& r, int padding) const;

private:
    int x_;
    int y_;
    const int width_;
    const int height_;
    int prev_x_ = 0;
    int prev_y_ = 0;
    bool changed_ = true;

    void contain(int mapWidth, int mapHeight);
};
