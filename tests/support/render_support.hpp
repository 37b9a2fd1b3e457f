#pragma once

// Helpers for tests that draw: a font whose glyphs can be read back from the
// pixels, reading the offscreen target, and catching SDL's log lines.

#include "render/graphics.hpp"
#include "render/text.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <string>
#include <vector>

namespace render_support
{
    // The font sheet's grid, with glyph n of band s drawn as one row of bits:
    // pixels 0 to 6 of its top row are the seven bits of n (ink where set),
    // pixel 7 is always ink, the other rows are empty. Band s is inked in
    // palette index 6 - s, as the real font is.
    inline bool writeReadableFont(const std::string& path)
    {
        constexpr int W = Text::CHAR_SIZE_PIXELS * Text::CHARSET_WIDTH_MINI_BLOCKS;
        constexpr int H = 4 * Text::CHAR_SIZE_PIXELS * Text::NUM_OF_FONT_SHADES;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, W, H, 8, SDL_PIXELFORMAT_INDEX8);
        if (!surface)
            return false;
        const SDL_Color greys[7] = { { 255, 255, 255, 0 }, { 255, 255, 255, 255 }, { 161, 161, 161, 255 },
                                     { 121, 121, 121, 255 }, { 81, 81, 81, 255 }, { 40, 40, 40, 255 },
                                     { 0, 0, 0, 255 } };
        SDL_SetPaletteColors(surface->format->palette, greys, 0, 7);
        SDL_SetColorKey(surface, SDL_TRUE, 0);
        SDL_FillRect(surface, nullptr, 0);
        auto* pixels = static_cast<Uint8*>(surface->pixels);
        for (int band = 0; band < Text::NUM_OF_FONT_SHADES; ++band)
            for (int n = 0; n < 128; ++n)
            {
                const int x = Text::frameX(n);
                const int y = Text::frameY(n, static_cast<Text::FontShade>(band));
                const Uint8 ink = static_cast<Uint8>(6 - band);
                for (int bit = 0; bit < 7; ++bit)
                    if (n & (1 << bit))
                        pixels[y * surface->pitch + x + bit] = ink;
                pixels[y * surface->pitch + x + 7] = ink;
            }
        const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
        SDL_FreeSurface(surface);
        return saved;
    }

    inline SDL_Color pixelAt(const SDL_Surface* target, int x, int y)
    {
        SDL_Color c { 0, 0, 0, 0 };
        if (!target || x < 0 || y < 0 || x >= target->w || y >= target->h)
            return c;
        const auto* row = static_cast<const Uint8*>(target->pixels) + y * target->pitch;
        Uint32 value = 0;
        SDL_memcpy(&value, row + x * 4, 4);
        SDL_GetRGBA(value, target->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

    inline bool sameRgb(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; }

    // What a cell drawn with the readable font shows: the glyph number, or -1
    // when the cell is only canvas; `ink` receives the ink colour.
    inline int readGlyph(const SDL_Surface* target, int x, int y, SDL_Color canvas, SDL_Color* ink = nullptr)
    {
        const SDL_Color marker = pixelAt(target, x + 7, y);
        if (sameRgb(marker, canvas))
            return -1;
        if (ink)
            *ink = marker;
        int n = 0;
        for (int bit = 0; bit < 7; ++bit)
            if (sameRgb(pixelAt(target, x + bit, y), marker))
                n |= 1 << bit;
        return n;
    }

    // Collects SDL log lines while alive.
    class LogCapture
    {
    public:
        LogCapture()
        {
            SDL_LogGetOutputFunction(&previous_, &previous_data_);
            SDL_LogSetOutputFunction(&LogCapture::collect, this);
        }
        ~LogCapture() { SDL_LogSetOutputFunction(previous_, previous_data_); }
        LogCapture(const LogCapture&) = delete;
        LogCapture& operator=(const LogCapture&) = delete;

        const std::vector<std::string>& lines() const { return lines_; }
        int count(const std::string& start) const
        {
            int n = 0;
            for (const auto& line : lines_)
                if (line.rfind(start, 0) == 0)
                    ++n;
            return n;
        }
        void clear() { lines_.clear(); }

    private:
        SDL_LogOutputFunction previous_ = nullptr;
        void* previous_data_ = nullptr;
        std::vector<std::string> lines_;

        static void collect(void* self, int, SDL_LogPriority, const char* message)
        {
            static_cast<LogCapture*>(self)->lines_.emplace_back(message);
        }
    };
}
