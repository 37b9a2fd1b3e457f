#include "cli/command_line.hpp"

#include "core/controls.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <utility>
#include <vector>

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

    // Where the help of an option or a key starts, and where a line ends.
    constexpr std::size_t HELP_COLUMN = 22;
    constexpr std::size_t LINE_WIDTH = 79;

    // `text` broken between words into lines of at most LINE_WIDTH, every
    // line but the first indented to `indent`; the first goes on after `left`.
    std::string wrapped(std::string left, std::size_t indent, std::string_view text)
    {
        std::string lines;
        std::string line = std::move(left);
        bool line_has_words = false;
        while (!text.empty())
        {
            const std::size_t end = text.find(' ');
            const std::string_view word = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
            if (line_has_words && line.size() + 1 + word.size() > LINE_WIDTH)
            {
                lines += line + "\n";
                line = std::string(indent, ' ');
                line_has_words = false;
            }
            if (line_has_words)
                line += ' ';
            line += word;
            line_has_words = true;
        }
        return lines + line + "\n";
    }

    std::string column(std::string left)
    {
        left.resize(std::max(left.size() + 2, HELP_COLUMN), ' ');
        return left;
    }

    // The controls, from the table the game reads them from: a line a key,
    // then which of a controller's controls stand for which keys.
    std::string controlsText()
    {
        std::string text = "Controls:\n";
        std::vector<std::pair<std::string, std::vector<std::string>>> pad_keys;
        for (const Control& control : Controls::table())
        {
            text += wrapped(column(std::string("  ") + control.name), HELP_COLUMN, control.help);
            const std::string pad = Controls::padText(control);
            if (pad.empty())
                continue;
            auto same = std::find_if(pad_keys.begin(), pad_keys.end(), [&](const auto& p) { return p.first == pad; });
            if (same == pad_keys.end())
                same = pad_keys.insert(pad_keys.end(), { pad, {} });
            same->second.push_back(control.name);
        }
        std::string pads;
        for (const auto& [pad, keys] : pad_keys)
        {
            std::string names;
            for (std::size_t i = 0; i < keys.size(); ++i)
            {
                if (i > 0)
                    names += i + 1 == keys.size() ? " and " : ", ";
                names += keys[i];
            }
            if (!pads.empty())
                pads += "; ";
            pads += pad + " as " + names;
        }
        return text + "\n" + wrapped({}, 0, "A game controller plays too: " + pads + ".");
    }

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
        text += wrapped(column(left), HELP_COLUMN, option.help);
    }
    return text + "\n" + controlsText();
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
