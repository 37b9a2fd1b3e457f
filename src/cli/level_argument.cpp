/*
 * Matches text to a level and words what is said about levels. parse() does the matching; into()
 * wraps it for the option table and answers a failure with error(), which carries the same list()
 * the usage text shows. Level numbers serve both as indices into LEVEL_NAMES and as arguments to
 * Level::NameOLevel().
 */
#include "cli/level_argument.hpp"

#include "core/quoted.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace
{
    // Must stay in the order of Level::LevelName, as parse() casts the index to it. A name too few
    // would leave a null pointer at the end.
    constexpr std::array<const char*, Level::LV_LIMIT> LEVEL_NAMES = {
        "LV_CITY_1", "LV_SEWER_1", "LV_WOODS_1", "LV_MOUNTAIN_1", "LV_SAW",
        "LV_WOODS_2", "LV_CITY_2", "LV_CITY_3", "LV_CITY_4", "LV_SNEAK",
    };

    // Letters alike whatever their case; "Wasabi Woods" is "wasabi woods".
    bool sameLetters(std::string_view given, std::string_view name)
    {
        // Given both ends, std::equal also refuses texts of different length. The unsigned char
        // parameters matter because std::tolower is undefined for negative values.
        return std::equal(given.begin(), given.end(), name.begin(), name.end(), [](unsigned char a, unsigned char b) {
            return std::tolower(a) == std::tolower(b);
        });
    }
}

std::optional<Level::LevelName> LevelArgument::parse(std::string_view text)
{
    for (int i = 0; i < Level::LV_LIMIT; ++i)
        if (sameLetters(text, LEVEL_NAMES[static_cast<std::size_t>(i)]) || sameLetters(text, Level::NameOLevel(i)))
            return static_cast<Level::LevelName>(i);
    // The whole text must be the number: "3" is level 3, while "3x" and "-1" are refused.
    if (const std::optional<int> number = OptionTable::readNumber(text, 0, Level::LV_LIMIT - 1))
        return static_cast<Level::LevelName>(*number);
    return std::nullopt;
}

std::string LevelArgument::error(std::string_view text)
{
    std::string levels = list();
    levels.pop_back(); // the line it ends in is the teller's
    return "must be a level's number, name or shown name, not " + Quoted::text(text) + ". The levels:\n" + levels;
}

OptionTable::Apply LevelArgument::into(std::optional<Level::LevelName>& out)
{
    return [&out](const std::vector<std::string_view>& values) {
        // Assigned even on failure, so a wrong level also clears one given earlier.
        out = parse(values.front());
        return out ? std::string() : error(values.front());
    };
}

std::string LevelArgument::hint()
{
    return "0 to " + std::to_string(Level::LV_LIMIT - 1) + ", a name such as " + LEVEL_NAMES[Level::LV_WOODS_1] +
           ", or the name the level select screen shows, such as \"" + Level::NameOLevel(Level::LV_WOODS_1) +
           "\", in any case";
}

std::string LevelArgument::list()
{
    std::size_t width = 0;
    for (const char* name : LEVEL_NAMES)
        width = std::max(width, std::string_view(name).size());
    std::string lines;
    for (int i = 0; i < Level::LV_LIMIT; ++i)
    {
        std::string name = LEVEL_NAMES[static_cast<std::size_t>(i)];
        // Pads to the longest name plus two spaces: with LV_MOUNTAIN_1 at 13 letters, the shown
        // names start 15 columns after the enumerator names.
        name.resize(width + 2, ' ');
        lines.append("  ").append(std::to_string(i)).append("  ").append(name).append(Level::NameOLevel(i)).append("\n");
    }
    return lines;
}
