/*
 * Picks one Markdown table out of README.md in a single pass over its lines; a file that cannot be
 * opened or a head that never matches gives an empty result.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace readme_table
{
    // The rows of the README's table whose head begins with the cell
    // `first_head`, head included, cells trimmed of spaces.
    inline std::vector<std::vector<std::string>> rows(const std::string& first_head)
    {
        std::ifstream in(std::string(VELQUARRAN_SOURCE_DIR) + "/README.md");
        std::vector<std::vector<std::string>> rows;
        bool in_table = false;
        std::string line;
        while (std::getline(in, line))
        {
            if (!line.starts_with("|"))
            {
                in_table = false;
                continue;
            }
            if (line.starts_with("|---"))
                continue;
            std::vector<std::string> cells;
            // Without its leading bar a line gives no empty first cell, and getline yields none
            // after a closing bar: "| a | b |" becomes "a" and "b".
            std::istringstream parts(line.substr(1));
            std::string cell;
            while (std::getline(parts, cell, '|'))
            {
                const std::size_t first = cell.find_first_not_of(' ');
                const std::size_t last = cell.find_last_not_of(' ');
                // An all-space cell is kept as "", since substr from npos would throw.
                cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
            }
            // Once rows are held, a later table with the same head is passed over.
            if (!in_table && rows.empty() && !cells.empty() && cells.front() == first_head)
                in_table = true;
            if (in_table)
                rows.push_back(cells);
        }
        return rows;
    }
}
