/*
 * Checks a renderer name against the ones SDL reports and stores it in SDL's own spelling. The
 * check, its error message and the usage hint all draw on the same list of names.
 */
#include "cli/renderer_argument.hpp"

#include "core/quoted.hpp"

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_stdinc.h>

#include <algorithm>

namespace
{
    std::string listed(const std::vector<std::string>& names, const char* last_joint)
    {
        std::string text;
        for (std::size_t i = 0; i < names.size(); ++i)
        {
            // The last joint goes before the final name only: two names give "a or b", and a
            // single name gets no joint.
            if (i > 0)
                text += i + 1 == names.size() ? last_joint : ", ";
            text += names[i];
        }
        return text;
    }
}

// SDL knows its renderers before it is started.
std::vector<std::string> RendererArgument::names()
{
    std::vector<std::string> names;
    for (int index = 0; index < SDL_GetNumRenderDrivers(); ++index)
    {
        SDL_RendererInfo info;
        if (SDL_GetRenderDriverInfo(index, &info) == 0)
            names.emplace_back(info.name);
    }
    return names;
}

// In any case, as SDL reads SDL_RENDER_DRIVER; kept as SDL spells it.
OptionTable::Apply RendererArgument::into(std::string& out)
{
    // `out` is held by reference, so it must outlive the returned function. `values` must not be
    // empty.
    return [&out](const std::vector<std::string_view>& values) {
        const std::string_view given = values.front();
        const std::vector<std::string> known = names();
        const auto found = std::find_if(known.begin(), known.end(), [&](const std::string& name) {
            // Equal sizes are required first, so "open" does not match "opengl".
            return name.size() == given.size() && SDL_strncasecmp(name.c_str(), given.data(), given.size()) == 0;
        });
        if (found == known.end())
            return "must be one of " + listed(known, " and ") + ", not " + Quoted::text(given);
        out = *found;
        return std::string();
    };
}

std::string RendererArgument::hint()
{
    return listed(names(), " or ");
}
