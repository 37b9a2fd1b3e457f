#pragma once

#include "render/sdl2.hpp"

#include <string>

struct SheetFile;

// Whether a picture file can serve as a sheet. Its header is checked before
// anything is decoded: a picture is decoded whole, so its size, not its
// file's, decides what loading it costs.
class PictureCheck
{
public:
    // No sheet may be larger in either direction.
    static constexpr int MAX_PICTURE_SIZE = 4096;
    // The palettes recolour colour-table entries 0 to 6.
    static constexpr int MIN_PICTURE_COLORS = 7;

    // Why the picture file at `path` cannot serve as `sheet`, or empty when
    // it can; then `picture` holds it, decoded.
    static std::string check(const std::string& path, const SheetFile& sheet, sdl2::SurfacePtr& picture);
};
