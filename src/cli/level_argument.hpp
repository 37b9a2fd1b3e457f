#pragma once

#include "cli/option_table.hpp"
#include "world/level.hpp"

#include <optional>
#include <string>
#include <string_view>

// A level given on a command line, by the game's --level and by every tool
// that takes one: by number (0 to 9) or by its enumerator name (LV_WOODS_1).
class LevelArgument
{
public:
    // None for anything else.
    static std::optional<Level::LevelName> parse(std::string_view text);
    // What was given instead of a level, told after the argument's name:
    // "must be a level number from 0 to 9 or a name from ..., not 'x'".
    static std::string error(std::string_view text);
    // The option table's reading of a level.
    static OptionTable::Apply into(std::optional<Level::LevelName>& out);
    // How a usage text says what a level can be: "0 to 9, or a name such as LV_WOODS_1".
    static std::string hint();
};
