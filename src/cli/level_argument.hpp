#pragma once

#include "cli/option_table.hpp"
#include "world/level.hpp"

#include <optional>
#include <string>
#include <string_view>

// A level given on a command line, by the game's --level and by every tool
// that takes one: by number (0 to 9), by its enumerator name (LV_WOODS_1) or
// by the name the level select screen shows (Wasabi Woods), names in any case.
class LevelArgument
{
public:
    // None for anything else.
    static std::optional<Level::LevelName> parse(std::string_view text);
    // What was given instead of a level, told after the argument's name: a
    // line ("must be a level's number, name or shown name, not 'x'. The
    // levels:"), then the list().
    static std::string error(std::string_view text);
    // The option table's reading of a level.
    static OptionTable::Apply into(std::optional<Level::LevelName>& out);
    // How a usage text says what a level can be: "0 to 9, a name such as LV_WOODS_1, ...".
    static std::string hint();
    // A line a level, indented: its number, its name and its shown name.
    static std::string list();
};
