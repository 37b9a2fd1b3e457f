/*
 * Works out where and how a frame is drawn for render() in the header, and gives pictures without
 * animation an update() that changes nothing.
 */
#include "sprites/sprite_graphics.hpp"

SpriteGraphics::SpriteGraphics(Graphics::SpriteSheet texture, int current_frame_x, int current_frame_y,
                               bool flip_x, bool flip_y, double rotation, bool priority, int x_adjustment,
                               int y_adjustment, int w_adjustment, int h_adjustment)
    : flip_x_(flip_x), current_frame_x_(current_frame_x), current_frame_y_(current_frame_y),
      y_adjustment_(y_adjustment), h_adjustment_(h_adjustment),
      animation_timer_(Timer::NORMAL_FRAMES, true, 0, Direction::Vertical::UP), texture_(texture),
      flip_y_(flip_y), rotation_(rotation), priority_(priority), x_adjustment_(x_adjustment),
      w_adjustment_(w_adjustment)
{
}

void SpriteGraphics::update(Sprite&) {}

// For a 14 by 22 box, adjustments of y -1 and h 2 give a rectangle one pixel higher and 24 tall.
SDL_Rect SpriteGraphics::adjustBoundBox(const SDL_Rect& box) const
{
    return { box.x + x_adjustment_, box.y + y_adjustment_, box.w + w_adjustment_, box.h + h_adjustment_ };
}

SDL_RendererFlip SpriteGraphics::mirroring() const
{
    // Tested first, or a picture flipped both ways would be mirrored only sideways.
    if (flip_x_ && flip_y_)
        return static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL);
    if (flip_x_)
        return SDL_FLIP_HORIZONTAL;
    if (flip_y_)
        return SDL_FLIP_VERTICAL;
    return SDL_FLIP_NONE;
}
