/*
 * Converts lengths between blocks, pixels and sub-pixels in whole numbers, at compile time where
 * the arguments allow it. The longer conversions are chained through pixels.
 */
#pragma once

#include <SDL2/SDL_rect.h>

// The game's units: frames, blocks (16 px), mini-blocks (8 px), pixels and
// sub-pixels (1000 to a pixel). Every conversion truncates toward zero.
namespace Unit
{
    constexpr int FPS = 60;
    constexpr int PIXELS_PER_BLOCK = 16;
    constexpr int PIXELS_PER_MINIBLOCK = 8;
    constexpr int MINIBLOCKS_PER_BLOCK = 2;
    constexpr int BLOCKS_PER_SCREEN = 20;
    constexpr int MINIBLOCKS_PER_SCREEN = 40;
    constexpr int PIXELS_PER_SCREEN = 320;
    constexpr int SUBPIXELS_PER_PIXEL = 1000;
    constexpr int WINDOW_WIDTH_BLOCKS = 20;
    constexpr int WINDOW_WIDTH_MINIBLOCKS = 40;
    constexpr int WINDOW_WIDTH_PIXELS = 320;
    constexpr int WINDOW_HEIGHT_BLOCKS = 11;
    constexpr int WINDOW_HEIGHT_MINIBLOCKS = 22;
    constexpr int WINDOW_HEIGHT_PIXELS = 176;

    constexpr int BlocksToPixels(int b) { return b * PIXELS_PER_BLOCK; }
    constexpr int MiniBlocksToPixels(int m) { return m * PIXELS_PER_MINIBLOCK; }
    constexpr int PixelsToSubPixels(int p) { return p * SUBPIXELS_PER_PIXEL; }
    // One block is 16 pixels, or 16000 sub-pixels; an int overflows past 134217 blocks.
    constexpr int BlocksToSubPixels(int b) { return PixelsToSubPixels(BlocksToPixels(b)); }
    // C++ integer division already truncates toward zero.
    constexpr int SubPixelsToPixels(int s) { return s / SUBPIXELS_PER_PIXEL; }
    // Pixels -15 to 15 all land in block 0, so a small negative position is not told apart from
    // the first block.
    constexpr int PixelsToBlocks(int p) { return p / PIXELS_PER_BLOCK; }
    constexpr int SubPixelsToBlocks(int s) { return PixelsToBlocks(SubPixelsToPixels(s)); }

    inline SDL_Rect SubPixelsToPixels(const SDL_Rect& r)
    {
        // Each field is cut on its own: x 1500 and w 1500 give 1 and 1, though the right edge,
        // 3000, is pixel 3.
        return { SubPixelsToPixels(r.x), SubPixelsToPixels(r.y), SubPixelsToPixels(r.w), SubPixelsToPixels(r.h) };
    }
}
