#pragma once

#include "core/counter.hpp"
#include "render/graphics.hpp"
#include "sprites/camera.hpp"

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include <algorithm>

// A picture layer tiled over the whole view, scrolled at a fraction of the
// camera's movement, and optionally animated (frames side by side in its sheet).
class Background
{
public:
    // Sizes and offsets in pixels; `num_o_frames` is the index of the last frame.
    Background(Graphics::SpriteSheet texture, int width, int height, int offset_x, int offset_y,
               double scroll_speed_x, double scroll_speed_y, int num_o_frames);

    // `Canvas` is the graphics device; anything with the same renderObject will
    // do, which lets the tiling be checked without a renderer.
    template <typename Canvas>
    void render(Canvas& canvas, const Camera& camera)
    {
        if (hasTexture())
            renderY(canvas, camera);
        animate();
    }

    Graphics::SpriteSheet texture() const { return texture_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int numOFrames() const { return num_o_frames_; }
    int currentFrame() const { return current_frame_.value(); }
    double scrollSpeedX() const { return scroll_speed_x_; }
    double scrollSpeedY() const { return scroll_speed_y_; }
    // Steps the frame on every eighth game frame. Drawing calls it; a frame
    // that is not drawn calls it alone.
    void animate();

private:
    Graphics::SpriteSheet texture_;
    int width_;
    int height_;
    int offset_x_;
    int offset_y_;
    double scroll_speed_x_;
    double scroll_speed_y_;
    int num_o_frames_;
    Counter current_frame_;

    // A real sheet and a picture with an area to tile.
    bool hasTexture() const;
    // Where the picture starts for a camera coordinate (truncated, remainder
    // keeping the dividend's sign, as the scrolling has always worked).
    static int scrolled(int camera, double speed, int period) { return static_cast<int>(camera * speed) % period; }

    template <typename Canvas>
    void renderY(Canvas& canvas, const Camera& camera)
    {
        const int view = camera.heightPixels();
        int source_y = offset_y_ + scrolled(camera.y(), scroll_speed_y_, height_);
        for (int dest_y = 0; dest_y < view;)
        {
            const int strip = std::min(dest_y == 0 ? height_ - source_y : height_, view - dest_y);
            if (strip <= 0)
                break;
            renderX(canvas, camera, dest_y, source_y, strip);
            dest_y += strip;
            source_y = 0;
        }
    }

    template <typename Canvas>
    void renderX(Canvas& canvas, const Camera& camera, int dest_y, int source_y, int strip_height)
    {
        const int view = camera.widthPixels();
        const int frame_left = width_ * current_frame_.value();
        int source_x = offset_x_ + scrolled(camera.x(), scroll_speed_x_, width_) + frame_left;
        for (int dest_x = 0; dest_x < view;)
        {
            const int piece = std::min(dest_x == 0 ? width_ - (source_x - frame_left) : width_, view - dest_x);
            if (piece <= 0)
                break;
            canvas.renderObject(texture_, SDL_Rect{ source_x, source_y, piece, strip_height },
                                SDL_Rect{ dest_x, dest_y, piece, strip_height }, SDL_FLIP_NONE, 0.0);
            dest_x += piece;
            source_x = frame_left;
        }
    }
};
