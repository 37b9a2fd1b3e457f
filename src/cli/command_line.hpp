#pragma once

#include "world/level.hpp"

#include <optional>
#include <string>
#include <string_view>

// What the player asked for on the command line. Every option the game takes
// is a row of the option table in command_line.cpp, which also writes the
// usage text.
struct CommandLine
{
    bool help = false;
    bool version = false;
    // Start in this level, as if it had been chosen on the level select screen.
    std::optional<Level::LevelName> level;
    // Record the play of that level into this replay file; `force` lets it
    // replace an existing file.
    std::string record;
    bool force = false;
    // Start in a window instead of full screen.
    bool window = false;
    // Draw with the SDL renderer of this name; empty leaves it to the game.
    std::string renderer;
    // Set when the command line is wrong: the game prints it (with the usage
    // when `show_usage`: an option it does not know or given the wrong way; a
    // wrong value is told in one line) and exits with status 2, without
    // opening a window.
    std::string error;
    bool show_usage = false;

    static CommandLine parse(int argc, const char* const* argv);
    // The usage text: how to start the game, every option, and the controls.
    static std::string usage(std::string_view program);
    static const char* versionText();
};
