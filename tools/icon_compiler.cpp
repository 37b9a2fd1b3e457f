// Icon compiler: writes the game's icon into an icon theme folder, as
// THEME/NxN/apps/NAME.png at every size of GameIcon::THEME_SIZES. The window
// shows the same picture (render/game_icon).
//
// Usage: icon_compiler THEME_DIR NAME
#include "render/game_icon.hpp"

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

int main(int argc, char** argv)
{
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: %s THEME_DIR NAME\n", argv[0]);
        return 2;
    }
    for (const int size : GameIcon::THEME_SIZES)
    {
        const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = std::filesystem::path(argv[1]) / dimensions / "apps";
        const std::string path = (folder / (std::string(argv[2]) + ".png")).string();
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        const sdl2::SurfacePtr icon = GameIcon::make(size);
        if (!icon)
        {
            std::fprintf(stderr, "%s: no frame of the icon makes a %d pixel icon\n", argv[0], size);
            return 1;
        }
        if (IMG_SavePNG(icon.get(), path.c_str()) != 0)
        {
            std::fprintf(stderr, "%s: IMG_SavePNG failed: %s\n", path.c_str(), IMG_GetError());
            return 1;
        }
    }
    return 0;
}
