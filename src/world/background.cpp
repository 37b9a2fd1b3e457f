/*
 * Sets up a tiled picture layer, decides whether it can be drawn and steps its animation; the
 * tiling is in the header, as templates.
 */
#include "world/background.hpp"

#include "core/frame_count.hpp"

namespace
{
    // An animated layer shows each frame for this many game frames.
    constexpr int ANIMATION_FRAMES = 8;
}

Background::Background(Graphics::SpriteSheet texture, int width, int height, int offset_x, int offset_y,
                       double scroll_speed_x, double scroll_speed_y, int num_o_frames)
    : texture_(texture), width_(width), height_(height), offset_x_(offset_x), offset_y_(offset_y),
      scroll_speed_x_(scroll_speed_x), scroll_speed_y_(scroll_speed_y), num_o_frames_(num_o_frames),
      current_frame_(0, num_o_frames, 0, true, false)
{
}

bool Background::hasTexture() const
{
    const int sheet = static_cast<int>(texture_);
    // A zero width or height must be caught here: the tiling takes the scroll offset modulo these
    // sizes.
    return sheet >= 0 && sheet < Graphics::SHEET_COUNT && width_ > 0 && height_ > 0;
}

void Background::animate()
{
    if (FrameCount::nextFrame(ANIMATION_FRAMES, 1))
        ++current_frame_;
}
