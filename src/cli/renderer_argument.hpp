#pragma once

#include "cli/option_table.hpp"

#include <string>
#include <vector>

// A renderer given on the game's command line: one of the renderers SDL
// offers, by the name SDL gives it, in any case.
class RendererArgument
{
public:
    // SDL's renderers, in SDL's order of preference ("opengl", ..., "software").
    static std::vector<std::string> names();
    // The option table's reading of a renderer.
    static OptionTable::Apply into(std::string& out);
    // The names as a usage text lists them: "opengl, opengles2 or software".
    static std::string hint();
};
