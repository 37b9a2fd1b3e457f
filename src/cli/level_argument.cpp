#include "cli/level_argument.hpp"

#include "core/quoted.hpp"

#include <array>

namespace
{
    constexpr std::array<const char*, Level::LV_LIMIT> LEVEL_NAMES = {
        "LV_CITY_1", "LV_SEWER_1", "LV_WOODS_1", "LV_MOUNTAIN_1", "LV_SAW",
        "LV_WOODS_2", "LV_CITY_2", "LV_CITY_3", "LV_CITY_4", "LV_SNEAK",
    };
}

std::optional<Level::LevelName> LevelArgument::parse(std::string_view text)
{
    for (int i = 0; i < Level::LV_LIMIT; ++i)
        if (text == LEVEL_NAMES[static_cast<std::size_t>(i)])
            return static_cast<Level::LevelName>(i);
    if (const std::optional<int> number = OptionTable::readNumber(text, 0, Level::LV_LIMIT - 1))
        return static_cast<Level::LevelName>(*number);
    return std::nullopt;
}

std::string LevelArgument::error(std::string_view text)
{
    return "must be a level number from 0 to " + std::to_string(Level::LV_LIMIT - 1) + " or a name from " +
           LEVEL_NAMES.front() + " to " + LEVEL_NAMES.back() + ", not " + Quoted::text(text);
}

OptionTable::Apply LevelArgument::into(std::optional<Level::LevelName>& out)
{
    return [&out](const std::vector<std::string_view>& values) {
        out = parse(values.front());
        return out ? std::string() : error(values.front());
    };
}

std::string LevelArgument::hint()
{
    return "0 to " + std::to_string(Level::LV_LIMIT - 1) + ", or a name such as " + LEVEL_NAMES[Level::LV_WOODS_1];
}
