#pragma once

#include "core/unit.hpp"
#include "sprites/collision.hpp"

#include <SDL2/SDL_rect.h>

class Camera;
class Graphics;

// Anything that occupies space in a level: live blocks and sprites. The hit box
// is kept in sub-pixels; x_prev_/y_prev_ hold its corner before the last move.
class Object
{
public:
    // Stands for "no previous position yet".
    static constexpr int NO_PREVIOUS_POSITION = -123456789;
    // Side contacts ignore the bottom 4 pixels, the most a standing sprite
    // sinks into its floor in one frame, so the floor never stops it sideways.
    static constexpr int SIDE_INSET_BOTTOM = 4000;

    // All four in pixels.
    Object(int x, int y, int width, int height);
    virtual void render(Graphics& graphics, Camera& camera, bool priority) = 0;
    virtual ~Object() = default;

    int xSubPixels() const { return hit_box_.x; }
    int ySubPixels() const { return hit_box_.y; }
    int widthSubPixels() const { return hit_box_.w; }
    int heightSubPixels() const { return hit_box_.h; }
    int rightSubPixels() const { return hit_box_.x + hit_box_.w; }
    int bottomSubPixels() const { return hit_box_.y + hit_box_.h; }
    int xPrevSubPixels() const { return x_prev_; }
    int yPrevSubPixels() const { return y_prev_; }
    int rightPrevSubPixels() const { return x_prev_ + hit_box_.w; }
    int bottomPrevSubPixels() const { return y_prev_ + hit_box_.h; }

    int hitboxLeft() const { return xSubPixels(); }
    int hitboxTop() const { return ySubPixels(); }
    int hitboxRight() const { return rightSubPixels(); }
    int hitboxBottom() const { return bottomSubPixels(); }
    int hitboxHalfWidth() const { return hit_box_.w / 2; }
    int hitboxHalfHeight() const { return hit_box_.h / 2; }
    int hitboxCenterX() const { return hit_box_.x + hitboxHalfWidth(); }
    int hitboxCenterY() const { return hit_box_.y + hitboxHalfHeight(); }
    int hitboxPrevLeft() const { return xPrevSubPixels(); }
    int hitboxPrevTop() const { return yPrevSubPixels(); }
    int hitboxPrevRight() const { return rightPrevSubPixels(); }
    int hitboxPrevBottom() const { return bottomPrevSubPixels(); }

    int xPixels() const { return Unit::SubPixelsToPixels(xSubPixels()); }
    int yPixels() const { return Unit::SubPixelsToPixels(ySubPixels()); }
    int widthPixels() const { return Unit::SubPixelsToPixels(widthSubPixels()); }
    int heightPixels() const { return Unit::SubPixelsToPixels(heightSubPixels()); }
    int rightPixels() const { return Unit::SubPixelsToPixels(rightSubPixels()); }
    int bottomPixels() const { return Unit::SubPixelsToPixels(bottomSubPixels()); }
    int xPrevPixels() const { return Unit::SubPixelsToPixels(xPrevSubPixels()); }
    int yPrevPixels() const { return Unit::SubPixelsToPixels(yPrevSubPixels()); }
    int rightPrevPixels() const { return Unit::SubPixelsToPixels(rightPrevSubPixels()); }
    int bottomPrevPixels() const { return Unit::SubPixelsToPixels(bottomPrevSubPixels()); }

    // The values given to the constructor, in pixels.
    int originalX() const { return original_x_; }
    int originalY() const { return original_y_; }
    int originalWidth() const { return original_width_; }
    int originalHeight() const { return original_height_; }

    SDL_Rect& boundBox() { return hit_box_; }

    // This object's view of its contact with `other`; changes neither.
    Collision collide(const Object* other) const;
    // Whether a contact with `other` from above may count as a landing.
    bool cameDownOnto(const Object& other) const;

    SDL_Rect hit_box_;
    int x_prev_;
    int y_prev_;

protected:
    const int original_height_;
    const int original_width_;
    const int original_x_;
    const int original_y_;
};
