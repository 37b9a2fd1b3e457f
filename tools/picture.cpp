// The two picture chores of tools/docs.sh.
//
//   picture same A.png B.png      exits 0 when both show the same pixels, whatever
//                                 their PNG encoding; otherwise says how they differ
//                                 and exits 1 (2 when a picture cannot be read)
//   picture scale N IN.png OUT.png  enlarges N times, each pixel a square of N by N
#include "core/quoted.hpp"
#include "harness/stop_signal.hpp"
#include "harness/tool_command_line.hpp"
#include "render/sdl2.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace
{
    // Works on SDL surfaces in memory, either to compare two pictures or to enlarge one. main
    // picks same or scale from the first word and the number of words, and returns their result as
    // the exit status. Both take their pictures from load, which brings them to one 32-bit format,
    // and pixel depends on that format to read four bytes per pixel. A null surface from load is
    // how a failed read reaches them, and they turn it into status 2.
    sdl2::SurfacePtr load(const char* path)
    {
        sdl2::SurfacePtr read(IMG_Load(path));
        if (!read)
        {
            std::fprintf(stderr, "picture: cannot read %s: %s\n", path, IMG_GetError());
            return nullptr;
        }
        // One pixel format for both, so an indexed and an RGB picture compare by colour.
        return sdl2::SurfacePtr(SDL_ConvertSurfaceFormat(read.get(), SDL_PIXELFORMAT_ABGR8888, 0));
    }

    // x and y must lie inside the surface, as nothing here checks them. The top eight bits are the
    // alpha in ABGR8888, so scale too writes a fully transparent pixel as 0.
    Uint32 pixel(const SDL_Surface* s, int x, int y)
    {
        Uint32 value;
        // Rows are pitch bytes apart, which can be more than 4 times the width.
        std::memcpy(&value, static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4, sizeof value);
        // Fully transparent pixels are the same whatever colour they carry.
        return (value >> 24) == 0 ? 0 : value;
    }

    int same(const char* path_a, const char* path_b)
    {
        // Both are loaded before either is checked, so two unreadable pictures are both reported.
        const sdl2::SurfacePtr a = load(path_a);
        const sdl2::SurfacePtr b = load(path_b);
        if (!a || !b)
            return 2;
        // The loop below takes its bounds from a alone, so equal sizes are what keep its reads of
        // b in range.
        if (a->w != b->w || a->h != b->h)
        {
            std::printf("%d by %d pixels, not %d by %d\n", a->w, a->h, b->w, b->h);
            return 1;
        }
        long differ = 0;
        int first_x = -1, first_y = -1;
        // Goes row by row, so the first difference is the leftmost one in the topmost differing
        // row. differ++ counts each differing pixel but equals 0 just once, so later ones leave
        // first_x and first_y alone.
        for (int y = 0; y < a->h; ++y)
            for (int x = 0; x < a->w; ++x)
                if (pixel(a.get(), x, y) != pixel(b.get(), x, y) && differ++ == 0)
                {
                    first_x = x;
                    first_y = y;
                }
        if (differ == 0)
            return 0;
        std::printf("%ld of %d pixels differ, the first at (%d, %d)\n", differ, a->w * a->h, first_x, first_y);
        return 1;
    }

    int scale(int factor, const char* in, const char* out)
    {
        const sdl2::SurfacePtr picture = load(in);
        if (!picture)
            return 2;
        sdl2::SurfacePtr big(
            SDL_CreateRGBSurfaceWithFormat(0, picture->w * factor, picture->h * factor, 32, SDL_PIXELFORMAT_ABGR8888));
        if (!big)
        {
            std::fprintf(stderr, "picture: SDL_CreateRGBSurfaceWithFormat failed: %s\n", SDL_GetError());
            return 2;
        }
        for (int y = 0; y < big->h; ++y)
            for (int x = 0; x < big->w; ++x)
            {
                // Integer division maps each square back to its source pixel: with factor 3, x 0
                // to 2 read column 0 and x 3 to 5 column 1. The last x, w * 3 - 1, gives w - 1,
                // still inside.
                const Uint32 value = pixel(picture.get(), x / factor, y / factor);
                std::memcpy(static_cast<Uint8*>(big->pixels) + y * big->pitch + x * 4, &value, sizeof value);
            }
        if (IMG_SavePNG(big.get(), out) != 0)
        {
            std::fprintf(stderr, "picture: cannot write %s: %s\n", out, IMG_GetError());
            return 2;
        }
        return 0;
    }
}

int main(int argc, char** argv)
{
    StopSignal::endAtOnce();
    ToolCommandLine command("same A.png B.png\nscale N IN.png OUT.png",
                            "same: whether two pictures show the same pixels (status 1, saying where they differ, "
                            "when they do not); scale: IN.png with every pixel made N by N (1 to 16) into OUT.png.",
                            {});
    if (const std::optional<int> status = command.read(argc, argv, 1, 4))
        return *status;
    const std::string_view verb = command.words().front();
    // A string_view need not end in a null, so the words are copied to strings, which live until
    // same returns.
    if (verb == "same" && command.wordCount() == 3)
        return same(std::string(command.words()[1]).c_str(), std::string(command.words()[2]).c_str());
    if (verb == "scale" && command.wordCount() == 4)
    {
        const std::optional<int> factor = command.number(1, "N", 1, 16);
        if (!factor)
            return ToolCommandLine::WRONG;
        return scale(*factor, std::string(command.words()[2]).c_str(), std::string(command.words()[3]).c_str());
    }
    return command.wrong("unknown command " + Quoted::text(verb), true);
}
