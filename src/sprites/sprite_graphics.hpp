#pragma once

#include "core/timers/timer_repeat.hpp"
#include "render/graphics.hpp"
#include "sprites/camera.hpp"

#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

class Sprite;

// One picture cut from a sheet and drawn over a box. The piece cut out is as
// big as the drawn rectangle (box plus adjustments), so frames are addressed by
// their top-left pixel only.
class SpriteGraphics
{
public:
    SpriteGraphics(Graphics::SpriteSheet texture, int current_frame_x, int current_frame_y, bool flip_x,
                   bool flip_y, double rotation, bool priority, int x_adjustment, int y_adjustment,
                   int w_adjustment, int h_adjustment);
    virtual ~SpriteGraphics() = default;

    // Picks the frame from the sprite's state, once per frame.
    virtual void update(Sprite& sprite);

    // With a camera, `box` is in map pixels and drawn relative to the view;
    // without one it is in screen pixels. Drawn only in its own pass.
    // `Canvas` is the graphics device; anything with the same renderObject
    // will do, which lets the drawing be checked without a renderer.
    template <typename Canvas>
    void render(Canvas& canvas, SDL_Rect box, const Camera* camera, bool priority) const
    {
        if (!visible_ || priority != priority_)
            return;
        SDL_Rect dest = adjustBoundBox(box);
        if (camera != nullptr)
        {
            if (!camera->onscreenPixels(dest, 0))
                return;
            dest.x = camera->relativeX(dest);
            dest.y = camera->relativeY(dest);
        }
        const SDL_Rect source = { current_frame_x_, current_frame_y_, dest.w, dest.h };
        canvas.renderObject(texture_, source, dest, mirroring(), rotation_);
    }

    SDL_Rect adjustBoundBox(const SDL_Rect& box) const;
    SDL_RendererFlip mirroring() const;

    Graphics::SpriteSheet texture() const { return texture_; }
    bool flipY() const { return flip_y_; }
    double rotation() const { return rotation_; }
    bool priority() const { return priority_; }
    int xAdjustment() const { return x_adjustment_; }
    int wAdjustment() const { return w_adjustment_; }
    const TimerRepeat& animationTimer() const { return animation_timer_; }

    // Written directly by sprites: the blink, the duck, the hydrant's frames.
    bool flip_x_;
    int current_frame_x_;
    int current_frame_y_;
    int y_adjustment_;
    int h_adjustment_;
    bool visible_ = true;

protected:
    // Counter steps happen on its pulses, 7 frames apart while it runs.
    TimerRepeat animation_timer_;

private:
    Graphics::SpriteSheet texture_;
    bool flip_y_;
    double rotation_;
    bool priority_;
    int x_adjustment_;
    int w_adjustment_;
};
