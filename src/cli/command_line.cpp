#include "cli/command_line.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>

#ifndef VELQUARRAN_VERSION
#define VELQUARRAN_VERSION "unknown"
#endif

namespace
{
    struct Option
    {
        const char* name;
        // The value's name in the usage text; null for an option without one.
        const char* value;
        const char* help;
        std::function<void(CommandLine&, std::string_view value)> apply;
    };

    const Option OPTIONS[] = {
        { "--help", nullptr, "print this help and exit", [](CommandLine& c, std::string_view) { c.help = true; } },
        { "--version", nullptr, "print the version and exit",
          [](CommandLine& c, std::string_view) { c.version = true; } },
        { "--level", "LEVEL", "start in LEVEL (0 to 9, or a name such as LV_WOODS_1)",
          [](CommandLine& c, std::string_view value) {
              c.level = CommandLine::parseLevel(value);
              if (!c.level)
                  c.error = "--level must be " + CommandLine::levelChoices() + ", not '" + std::string(value) + "'";
          } },
        { "--record", "FILE", "with --level: write what you play into the replay FILE",
          [](CommandLine& c, std::string_view value) {
              c.record = value;
              if (value.empty())
                  c.error = "--record needs FILE";
          } },
        { "--force", nullptr, "with --record: overwrite FILE if it exists",
          [](CommandLine& c, std::string_view) { c.force = true; } },
        { "--window", nullptr, "start in a window instead of full screen",
          [](CommandLine& c, std::string_view) { c.window = true; } },
    };

    constexpr std::array<const char*, Level::LV_LIMIT> LEVEL_NAMES = {
        "LV_CITY_1", "LV_SEWER_1", "LV_WOODS_1", "LV_MOUNTAIN_1", "LV_SAW",
        "LV_WOODS_2", "LV_CITY_2", "LV_CITY_3", "LV_CITY_4", "LV_SNEAK",
    };

    // The keys and the controller's buttons, as the README lists them.
    constexpr const char* CONTROLS = "Controls:\n"
                                     "  Z            jump; confirm in menus; dismiss a message\n"
                                     "  X            run; dismiss a message\n"
                                     "  C            pause during play; close the pause menu or a message;\n"
                                     "               back to the title from the level select; quit from the title\n"
                                     "  Left, Right  move\n"
                                     "  Up           climb; look up and scroll the view up; menu cursor\n"
                                     "  Down         duck; climb down; scroll the view down; menu cursor\n"
                                     "  A, S         scroll the view left, right\n"
                                     "  Escape       quit at once\n"
                                     "  F11          switch between full screen and a window (Alt+Enter too)\n"
                                     "\n"
                                     "A game controller plays too: d-pad or left stick as the arrows, A as Z,\n"
                                     "X or the right shoulder as X, Start as C, the triggers as A and S.\n";

    const Option* find(std::string_view name)
    {
        for (const Option& option : OPTIONS)
            if (name == option.name)
                return &option;
        return nullptr;
    }
}

CommandLine CommandLine::parse(int argc, const char* const* argv)
{
    CommandLine command;
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view word = argv[i];
        std::string_view name = word;
        std::optional<std::string_view> value;
        if (const std::size_t equals = word.find('='); word.starts_with("--") && equals != std::string_view::npos)
        {
            name = word.substr(0, equals);
            value = word.substr(equals + 1);
        }
        const Option* option = find(name);
        if (!option)
        {
            command.error = "unknown option '" + std::string(word) + "'";
            command.show_usage = true;
            return command;
        }
        if (option->value && !value)
        {
            if (i + 1 >= argc)
            {
                command.error = std::string(option->name) + " needs " + option->value;
                command.show_usage = true;
                return command;
            }
            value = argv[++i];
        }
        else if (!option->value && value)
        {
            command.error = std::string(option->name) + " takes no value";
            command.show_usage = true;
            return command;
        }
        option->apply(command, value.value_or(std::string_view{}));
        if (!command.error.empty())
            return command;
    }
    // A replay starts on the level select screen with the cursor on its level.
    if (!command.record.empty() && !command.level)
        command.error = "--record needs --level";
    else if (command.force && command.record.empty())
        command.error = "--force needs --record";
    return command;
}

std::string CommandLine::usage(std::string_view program)
{
    std::string text = "Usage: " + std::string(program) + " [OPTION]...\n"
                       "Velquarran Land, a small side-scrolling platform game.\n\nOptions:\n";
    for (const Option& option : OPTIONS)
    {
        std::string left = std::string("  ") + option.name;
        if (option.value)
            left += std::string(" ") + option.value;
        left.resize(std::max<std::size_t>(left.size() + 2, 22), ' ');
        text += left + option.help + "\n";
    }
    return text + "\n" + CONTROLS;
}

const char* CommandLine::versionText() { return VELQUARRAN_VERSION; }

std::optional<Level::LevelName> CommandLine::parseLevel(std::string_view text)
{
    for (int i = 0; i < Level::LV_LIMIT; ++i)
        if (text == LEVEL_NAMES[static_cast<std::size_t>(i)])
            return static_cast<Level::LevelName>(i);
    int number = -1;
    const auto parsed = std::from_chars(text.data(), text.data() + text.size(), number);
    if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || number < 0 ||
        number >= Level::LV_LIMIT)
        return std::nullopt;
    return static_cast<Level::LevelName>(number);
}

std::string CommandLine::levelChoices()
{
    return "a level number from 0 to " + std::to_string(Level::LV_LIMIT - 1) + " or a name from " +
           LEVEL_NAMES.front() + " to " + LEVEL_NAMES.back();
}
