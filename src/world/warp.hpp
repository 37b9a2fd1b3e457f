#pragma once

#include "core/unit.hpp"

// A door to another map of the level: where the heroine lands (pixels) and the
// block area of the current map that leads there (all bounds inclusive).
class Warp
{
public:
    // No camera position carried with the door.
    static constexpr int NO_CAMERA = -1;

    constexpr Warp(int map_num, int entrance_x, int entrance_y, int left, int right, int top, int bottom,
                   int camera_x, int camera_y)
        : map_num_(map_num), entrance_x_(entrance_x), entrance_y_(entrance_y),
          warp_location_blocks_left_(left), warp_location_blocks_right_(right),
          warp_location_blocks_top_(top), warp_location_blocks_bottom_(bottom),
          camera_x_(camera_x), camera_y_(camera_y) {}

    constexpr int mapNum() const { return map_num_; }
    constexpr int entranceX() const { return entrance_x_; }
    constexpr int entranceY() const { return entrance_y_; }
    constexpr int cameraX() const { return camera_x_; }
    constexpr int cameraY() const { return camera_y_; }
    // The door area, in blocks, every bound inclusive.
    constexpr int blocksLeft() const { return warp_location_blocks_left_; }
    constexpr int blocksRight() const { return warp_location_blocks_right_; }
    constexpr int blocksTop() const { return warp_location_blocks_top_; }
    constexpr int blocksBottom() const { return warp_location_blocks_bottom_; }

    // x and y in sub-pixels.
    constexpr bool inInterval(int x, int y) const
    {
        const int column = Unit::SubPixelsToBlocks(x);
        const int row = Unit::SubPixelsToBlocks(y);
        return warp_location_blocks_left_ <= column && column <= warp_location_blocks_right_ &&
               warp_location_blocks_top_ <= row && row <= warp_location_blocks_bottom_;
    }

private:
    int map_num_;
    int entrance_x_;
    int entrance_y_;
    int warp_location_blocks_left_;
    int warp_location_blocks_right_;
    int warp_location_blocks_top_;
    int warp_location_blocks_bottom_;
    int camera_x_;
    int camera_y_;
};
