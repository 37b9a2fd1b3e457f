// The fourteen picture sheets as the build writes them: format, size, the frames
// the game cuts from them, the font's glyphs and the seams of the picture layers.
#include "render/graphics.hpp"
#include "render/sdl2.hpp"
#include "render/sheet_file.hpp"
#include "render/text.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    struct SheetSize
    {
        const char* name;
        int width;
        int height;
        bool exact; // otherwise a minimum: the sheet may grow
    };

    const SheetSize SHEETS[] = {
        { "charset", 256, 192, true },
        { "tobbin_logo", 320, 48, true },
        { "tileset_level_universal", 48, 16, false },
        { "tileset_level_city", 256, 48, false },
        { "sprites_level_autumn", 128, 48, false },
        { "sprites_level_hydrant", 48, 32, true },
        { "bg_level_city", 264, 144, true },
        { "bg_level_woods", 256, 256, true },
        { "bg_level_woods2", 640, 256, true },
        { "bg_level_mountain", 64, 192, true },
        { "bg_level_smog", 16, 16, true },
        { "bg_level_rain", 16, 8, true },
        { "sprites_level_saw", 80, 256, true },
        { "sprites_level_eyeguard", 16, 24, true },
    };

    void PrintTo(const SheetSize& sheet, std::ostream* out)
    {
        *out << sheet.name;
    }

    using sdl2::SurfacePtr;

    // Loaded the way the game loads them.
    SurfacePtr loadSheet(const std::string& name)
    {
        const std::string path = std::string(VELQUARRAN_RUNTIME_DIR) + "/" + name + ".png";
        SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
        if (!file)
            return nullptr;
        SurfacePtr surface(IMG_LoadPNG_RW(file));
        SDL_RWclose(file);
        return surface;
    }

    // Palette index of one pixel of an 8-bit surface.
    int at(const SDL_Surface& s, int x, int y)
    {
        return static_cast<const Uint8*>(s.pixels)[y * s.pitch + x];
    }

    bool hasInk(const SDL_Surface& s, const SDL_Rect& r)
    {
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (at(s, x, y) != 0)
                    return true;
        return false;
    }

    struct Frame
    {
        int line;
        SDL_Rect rect;
    };

    // Frame map lines are "x y w h  what it shows"; '#' starts a comment line.
    std::vector<Frame> readFrames(const std::string& name, std::vector<int>& bad_lines)
    {
        std::ifstream in(std::string(VELQUARRAN_SOURCE_DIR) + "/assets/sheets/" + name + ".frames");
        std::vector<Frame> frames;
        std::string text;
        for (int line = 1; std::getline(in, text); ++line)
        {
            const auto first = text.find_first_not_of(" \t\r");
            if (first == std::string::npos || text[first] == '#')
                continue;
            std::istringstream words(text);
            SDL_Rect r {};
            if (words >> r.x >> r.y >> r.w >> r.h)
                frames.push_back({ line, r });
            else
                bad_lines.push_back(line);
        }
        return frames;
    }

    class SheetTest : public ::testing::TestWithParam<SheetSize>
    {
    };

    TEST_P(SheetTest, IsIndexedSizedAndEveryFrameIsInsideAndDrawn)
    {
        const SheetSize& sheet = GetParam();
        const SurfacePtr surface = loadSheet(sheet.name);
        ASSERT_TRUE(surface) << sheet.name << ".png does not load: " << IMG_GetError();
        const SDL_Surface& s = *surface;

        // The palettes recolour entries 0 to 6 of the colour table, so the sheet
        // must keep its colour table and use no index beyond it.
        ASSERT_EQ(s.format->format, SDL_PIXELFORMAT_INDEX8) << sheet.name << " is not 8-bit indexed";
        ASSERT_NE(s.format->palette, nullptr);
        EXPECT_GE(s.format->palette->ncolors, 7) << sheet.name;
        Uint32 key = 1;
        const bool keyed = SDL_GetColorKey(surface.get(), &key) == 0;
        EXPECT_TRUE((keyed && key == 0) || s.format->palette->colors[0].a == 0)
            << sheet.name << ": index 0 is not transparent";
        int highest = 0;
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                highest = std::max(highest, at(s, x, y));
        EXPECT_LE(highest, 6) << sheet.name << " uses an index no palette colours";

        if (sheet.exact)
        {
            EXPECT_EQ(s.w, sheet.width) << sheet.name;
            EXPECT_EQ(s.h, sheet.height) << sheet.name;
        }
        else
        {
            EXPECT_GE(s.w, sheet.width) << sheet.name;
            EXPECT_GE(s.h, sheet.height) << sheet.name;
        }

        // The game refuses a picture smaller than its frames need, so every
        // frame it draws must lie inside that least size too.
        const auto file = std::find_if(SheetFile::all().begin(), SheetFile::all().end(), [&](const SheetFile& f) {
            return f.file == std::string(sheet.name) + ".png";
        });
        ASSERT_NE(file, SheetFile::all().end()) << sheet.name;
        const SheetFile& least = *file;
        EXPECT_LE(least.min_width, s.w) << sheet.name << ": the game would refuse this sheet";
        EXPECT_LE(least.min_height, s.h) << sheet.name << ": the game would refuse this sheet";

        std::vector<int> bad_lines;
        const std::vector<Frame> frames = readFrames(sheet.name, bad_lines);
        EXPECT_FALSE(frames.empty()) << sheet.name << ".frames lists no frame";
        for (int line : bad_lines)
            ADD_FAILURE() << sheet.name << ".frames:" << line << ": expected 'x y w h  what it shows'";
        for (const Frame& f : frames)
        {
            const SDL_Rect& r = f.rect;
            const bool inside = r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= s.w && r.y + r.h <= s.h;
            EXPECT_TRUE(inside) << sheet.name << ".frames:" << f.line << ": (" << r.x << ", " << r.y << ", " << r.w
                                << ", " << r.h << ") is not inside the " << s.w << " by " << s.h << " sheet";
            EXPECT_TRUE(r.x + r.w <= least.min_width && r.y + r.h <= least.min_height)
                << sheet.name << ".frames:" << f.line << ": the frame lies outside the least size the game accepts ("
                << least.min_width << " by " << least.min_height << "); raise it in the table of SheetFile";
            if (inside)
            {
                EXPECT_TRUE(hasInk(s, r)) << sheet.name << ".frames:" << f.line << ": the frame is empty";
            }
        }
    }

    INSTANTIATE_TEST_SUITE_P(AllSheets, SheetTest, ::testing::ValuesIn(SHEETS),
                             [](const ::testing::TestParamInfo<SheetSize>& sheet) { return std::string(sheet.param.name); });

    // Each sheet has one row in the game's table of pictures, and each row's
    // file is one of the sheets checked above.
    TEST(SheetFiles, EverySheetHasOneRowAndEveryRowIsChecked)
    {
        for (int i = 0; i < Graphics::SHEET_COUNT; ++i)
        {
            const auto sheet = static_cast<Graphics::SpriteSheet>(i);
            EXPECT_EQ(std::count_if(SheetFile::all().begin(), SheetFile::all().end(),
                                    [&](const SheetFile& row) { return row.sheet == sheet; }),
                      1)
                << "sheet " << i;
        }
        for (const SheetFile& row : SheetFile::all())
            EXPECT_TRUE(std::any_of(std::begin(SHEETS), std::end(SHEETS), [&](const SheetSize& checked) {
                return row.file == std::string(checked.name) + ".png";
            })) << row.file;
    }

    TEST(SheetFont, EveryByteATextCanHoldDrawsAGlyphInEveryShade)
    {
        const SurfacePtr font = loadSheet("charset");
        ASSERT_TRUE(font);
        ASSERT_EQ(font->format->format, SDL_PIXELFORMAT_INDEX8);
        for (int band = 0; band < Text::NUM_OF_FONT_SHADES; ++band)
        {
            const auto shade = static_cast<Text::FontShade>(band);
            for (int byte = 0; byte < 256; ++byte)
            {
                const int glyph = Text::glyph(static_cast<unsigned char>(byte));
                const SDL_Rect cell = { Text::frameX(glyph), Text::frameY(glyph, shade), Text::CHAR_SIZE_PIXELS,
                                        Text::CHAR_SIZE_PIXELS };
                ASSERT_LE(cell.x + cell.w, font->w);
                ASSERT_LE(cell.y + cell.h, font->h);
                // A space must stay blank; every other byte, unknown ones included
                // (they fall back to glyph 0), must show something.
                EXPECT_EQ(hasInk(*font, cell), byte != ' ')
                    << "byte " << byte << " (glyph " << glyph << ") in band " << band;
            }
        }
    }

    TEST(SheetFont, LettersKeepTheirSpacingColumnAndRow)
    {
        // Neighbouring letters and lines of text must never touch.
        const SurfacePtr font = loadSheet("charset");
        ASSERT_TRUE(font);
        for (int band = 0; band < Text::NUM_OF_FONT_SHADES; ++band)
            for (unsigned char c : std::string("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ?!@#$%&*()[],./:;{}-=+"))
            {
                const int glyph = Text::glyph(c);
                const int x = Text::frameX(glyph);
                const int y = Text::frameY(glyph, static_cast<Text::FontShade>(band));
                EXPECT_FALSE(hasInk(*font, { x + 7, y, 1, 8 })) << "'" << c << "' band " << band;
                EXPECT_FALSE(hasInk(*font, { x, y + 7, 8, 1 })) << "'" << c << "' band " << band;
            }
    }

    // How many pixels differ between two columns (or rows) of one frame.
    int columnJump(const SDL_Surface& s, int frame_x, int height, int a, int b)
    {
        int n = 0;
        for (int y = 0; y < height; ++y)
            n += at(s, frame_x + a, y) != at(s, frame_x + b, y);
        return n;
    }

    int rowJump(const SDL_Surface& s, int frame_x, int width, int a, int b)
    {
        int n = 0;
        for (int x = 0; x < width; ++x)
            n += at(s, frame_x + x, a) != at(s, frame_x + x, b);
        return n;
    }

    struct Layer
    {
        const char* name;
        int frame_width;
        int frames;
        bool wraps_down; // the layer also repeats vertically
    };

    // A layer repeats its frame; the seam, where the last column meets the first
    // again, may change no more pixels than the sharpest step between two
    // neighbouring columns inside the picture itself. The same holds for rows of
    // layers that scroll vertically.
    TEST(SheetLayers, RepeatWithoutAVisibleSeam)
    {
        const Layer layers[] = {
            { "bg_level_city", 264, 1, false },   { "bg_level_woods", 256, 1, true },
            { "bg_level_woods2", 640, 1, true },  { "bg_level_mountain", 64, 1, true },
            { "bg_level_smog", 16, 1, true },     { "bg_level_rain", 8, 2, true },
        };
        for (const Layer& layer : layers)
        {
            const SurfacePtr surface = loadSheet(layer.name);
            if (!surface)
            {
                ADD_FAILURE() << layer.name << ".png does not load";
                continue;
            }
            const SDL_Surface& s = *surface;
            ASSERT_EQ(s.format->format, SDL_PIXELFORMAT_INDEX8) << layer.name;
            ASSERT_GE(s.w, layer.frame_width * layer.frames) << layer.name;
            const int w = layer.frame_width;
            for (int frame = 0; frame < layer.frames; ++frame)
            {
                const int fx = frame * w;
                int sharpest = 0;
                for (int x = 0; x + 1 < w; ++x)
                    sharpest = std::max(sharpest, columnJump(s, fx, s.h, x, x + 1));
                EXPECT_LE(columnJump(s, fx, s.h, w - 1, 0), sharpest)
                    << layer.name << " frame " << frame << ": left and right edges do not meet";
                if (!layer.wraps_down)
                    continue;
                sharpest = 0;
                for (int y = 0; y + 1 < s.h; ++y)
                    sharpest = std::max(sharpest, rowJump(s, fx, w, y, y + 1));
                EXPECT_LE(rowJump(s, fx, w, s.h - 1, 0), sharpest)
                    << layer.name << " frame " << frame << ": top and bottom edges do not meet";
            }
        }
    }
}
