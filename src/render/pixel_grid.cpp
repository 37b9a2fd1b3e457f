/*
 * Reads a picture kept as text into rows of characters, stopping at the first fault, and gives
 * single pixels back as palette indices. The index lookup relies on the checks made while reading
 * and makes none itself.
 */
#include "render/pixel_grid.hpp"

#include <sstream>

std::optional<PixelGrid> PixelGrid::read(std::istream& in, Fault& fault)
{
    PixelGrid grid;
    bool sized = false;
    std::string line;
    int line_number = 0;
    const auto failed = [&](std::string what) {
        // The number is that of the last line read, or 0 when the input had none.
        fault = { line_number, std::move(what) };
        return std::nullopt;
    };
    while (std::getline(in, line))
    {
        ++line_number;
        // Files with Windows line endings would otherwise have every row one character too wide.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        if (!sized)
        {
            std::istringstream words(line);
            std::string keyword;
            if (!(words >> keyword >> grid.width_ >> grid.height_) || keyword != "size" || grid.width_ <= 0 ||
                grid.height_ <= 0)
                return failed("expected 'size W H'");
            sized = true;
            continue;
        }
        if (static_cast<int>(line.size()) != grid.width_)
            return failed("row is " + std::to_string(line.size()) + " wide, not " + std::to_string(grid.width_));
        for (const char c : line)
            if (c != '.' && (c < '1' || c > '6'))
                return failed(std::string("bad pixel '") + c + "'");
        grid.rows_.push_back(line);
    }
    if (!sized)
        return failed("expected 'size W H'");
    // Rows are counted only at the end, so surplus rows are reported at the last line.
    if (static_cast<int>(grid.rows_.size()) != grid.height_)
        return failed(std::to_string(grid.rows_.size()) + " rows, not " + std::to_string(grid.height_));
    return grid;
}

int PixelGrid::index(int x, int y) const
{
    // The caller must keep x and y inside the grid. The character '4' gives index 4.
    const char c = rows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    return c == '.' ? 0 : c - '0';
}
