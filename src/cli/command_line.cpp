/*
 * Fills a CommandLine from argv and writes the usage text, both from the same option rows. parse()
 * binds the rows to a local result, lets the table fill it, then checks what one option demands of
 * another, which no single row can see. usage() builds the rows again over a throwaway object and
 * joins their help with the level list and the controls text.
 */
#include "cli/command_line.hpp"

#include "cli/level_argument.hpp"
#include "cli/option_table.hpp"
#include "cli/renderer_argument.hpp"
#include "core/controls.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#ifndef VELQUARRAN_VERSION
// Used when the build defines no version; versionText() then returns "unknown".
#define VELQUARRAN_VERSION "unknown"
#endif

namespace
{
    // Every option the game takes, read into `command`.
    OptionTable options(CommandLine& command)
    {
        // The rows hold references to the fields of `command`, so the table must not outlive it.
        return OptionTable({
            { .name = "--help", .value = nullptr, .help = "print this help and exit",
              .apply = OptionTable::flag(command.help) },
            { .name = "--version", .value = nullptr, .help = "print the version and exit",
              .apply = OptionTable::flag(command.version) },
            { .name = "--level", .value = "LEVEL", .help = "start in LEVEL, as if chosen on the level select screen (see Levels)",
              .apply = LevelArgument::into(command.level) },
            { .name = "--record", .value = "FILE", .help = "with --level: write what you play into the replay FILE",
              .apply =
                  [&command](const std::vector<std::string_view>& values) {
                      // The one-word value name FILE makes the table pass exactly one value, so
                      // front() is there.
                      command.record = values.front();
                      // "--record=" gives an empty name, which parse() could not tell from no
                      // --record at all. The table puts the option's name before the text:
                      // "--record needs FILE".
                      return command.record.empty() ? std::string("needs FILE") : std::string();
                  } },
            { .name = "--force", .value = nullptr, .help = "with --record: overwrite FILE if it exists",
              .apply = OptionTable::flag(command.force) },
            { .name = "--window", .value = nullptr, .help = "start in a window instead of full screen",
              .apply = OptionTable::flag(command.window) },
            { .name = "--renderer", .value = "NAME",
              .help = "draw with SDL's renderer NAME (" + RendererArgument::hint() +
                      "); without it, SDL's default, or software where that is OpenGL drawn by the CPU",
              .apply = RendererArgument::into(command.renderer) },
        });
    }

    // The controls, from the table the game reads them from: a line a key,
    // then which of a controller's controls stand for which keys.
    std::string controlsText()
    {
        std::string text = "Controls:\n";
        // A vector of pairs rather than a map keeps the pad texts in the order the table first
        // names them.
        std::vector<std::pair<std::string, std::vector<std::string>>> pad_keys;
        for (const Control& control : Controls::table())
        {
            text += OptionTable::helpLine(std::string("  ") + control.name, control.help);
            // A control without a pad text still has its key line above, but stays out of the
            // controller sentence.
            const std::string pad = Controls::padText(control);
            if (pad.empty())
                continue;
            auto same = std::find_if(pad_keys.begin(), pad_keys.end(), [&](const auto& p) { return p.first == pad; });
            // insert() returns the new element's position, so `same` is valid below even if the
            // vector has moved its storage.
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
                // The last name is joined by "and", the others by commas: three keys read "A, B
                // and C", two read "A and B".
                if (i > 0)
                    names += i + 1 == keys.size() ? " and " : ", ";
                names += keys[i];
            }
            if (!pads.empty())
                pads += "; ";
            pads += pad + " as " + names;
        }
        return text + "\n" + OptionTable::wrapped("A game controller plays too: " + pads + ".");
    }
}

CommandLine CommandLine::parse(int argc, const char* const* argv)
{
    CommandLine command;
    // No word limit is passed, so the default of 0 makes a word that belongs to no option an
    // error.
    const OptionTable::Parsed parsed = options(command).parse(argc, argv);
    command.error = parsed.error;
    command.show_usage = parsed.show_usage;
    // The table stops at its first error and leaves later options unread, so the checks below
    // could wrongly report one of those as missing.
    if (!command.error.empty())
        return command;
    // A replay starts on the level select screen with the cursor on its level.
    if (!command.record.empty() && !command.level)
        command.error = "--record needs --level";
    else if (command.force && command.record.empty())
        command.error = "--force needs --record";
    return command;
}

std::string CommandLine::usage(std::string_view program)
{
    // The rows need fields to refer to, but help() applies none of them, so this object stays as
    // it is.
    CommandLine unused;
    return "Usage: " + std::string(program) + " [OPTION]...\n"
           "Velquarran Land, a small side-scrolling platform game.\n\nOptions:\n" +
           options(unused).help() + "\nLevels (LEVEL is the number, the name or the shown name, in any case):\n" +
           LevelArgument::list() + "\n" + controlsText();
}

const char* CommandLine::versionText() { return VELQUARRAN_VERSION; }
