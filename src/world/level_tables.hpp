#pragma once

#include "world/level.hpp"

// The block and sprite id grids of every map, compiled from assets/levels/ at
// build time (tools/level_compiler.cpp writes the definitions).
namespace LevelTables
{
    struct MapGrid
    {
        Level::LevelName level;
        int map;
        int width;
        int height;
        const int* blocks;
        int blocks_size;
        const int* sprites; // null for a map without sprites
        int sprites_size;
    };

    extern const MapGrid GRIDS[];
    extern const int GRID_COUNT;

    // The grid of one map of one level, or null when none was compiled.
    const MapGrid* find(Level::LevelName level, int map);
}
