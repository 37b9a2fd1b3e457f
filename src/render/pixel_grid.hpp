#pragma once

#include <istream>
#include <optional>
#include <string>
#include <vector>

// A picture kept as text, one character a pixel: '.' for palette index 0 and
// '1' to '6' for the shades. Comment lines (#) and blank lines are skipped; the
// first other line is "size W H", then come H rows of exactly W characters.
class PixelGrid
{
public:
    struct Fault
    {
        int line = 0;
        std::string what;
    };

    // The grid, or none with the first fault and the line it is on.
    static std::optional<PixelGrid> read(std::istream& in, Fault& fault);

    int width() const { return width_; }
    int height() const { return height_; }
    // The palette index of a pixel inside the grid, 0 to 6.
    int index(int x, int y) const;

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::string> rows_;
};
