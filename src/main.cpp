#include "core/command_line.hpp"
#include "core/game.hpp"

#include <cstdio>

int main(int argc, char** argv)
{
    const char* program = argc > 0 ? argv[0] : "VelquarranLand";
    const CommandLine command = CommandLine::parse(argc, argv);
    if (!command.error.empty())
    {
        std::fprintf(stderr, "%s: %s\n%s", program, command.error.c_str(), CommandLine::usage(program).c_str());
        return 2;
    }
    if (command.help)
    {
        std::printf("%s", CommandLine::usage(program).c_str());
        return 0;
    }
    if (command.version)
    {
        std::printf("%s %s\n", Game::TITLE, CommandLine::versionText());
        return 0;
    }

    Game game(Graphics::Output::WINDOW, {},
              command.window ? Graphics::WindowMode::WINDOWED : Graphics::WindowMode::FULL_SCREEN);
    if (!game.running())
        return 1;
    while (game.running())
        game.execute();
    return 0;
}
