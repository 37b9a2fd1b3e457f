// The game's icon: the text grid reader it shares with the sheet compiler, its
// sheet, the sizes it is drawn at, and the icon theme the build writes from it.
#include "render/game_icon.hpp"
#include "render/pixel_grid.hpp"
#include "render/sdl2.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    std::optional<PixelGrid> read(const std::string& text, PixelGrid::Fault& fault)
    {
        std::istringstream in(text);
        return PixelGrid::read(in, fault);
    }

    // Rows are found in bytes through the pitch, which may exceed four times the width; the cast
    // to Uint32 then makes x count whole pixels. The surface must hold 32-bit pixels and contain
    // (x, y), since nothing here checks either.
    Uint32 pixel(const SDL_Surface& s, int x, int y)
    {
        return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch)[x];
    }

    Uint8 alpha(const SDL_Surface& s, int x, int y)
    {
        Uint8 r, g, b, a;
        SDL_GetRGBA(pixel(s, x, y), s.format, &r, &g, &b, &a);
        return a;
    }

    // True when `big` is `small` with every pixel magnified to a square.
    bool magnifies(const SDL_Surface& big, const SDL_Surface& small)
    {
        // Integer division gives the side of the square that one small pixel becomes: 48 / 16 is
        // 3, so big columns 0 to 2 are compared with small column 0. The big surface must be at
        // least as wide as the small one, or the factor is 0 and the loop divides by it.
        const int factor = big.w / small.w;
        for (int y = 0; y < big.h; ++y)
            for (int x = 0; x < big.w; ++x)
                if (pixel(big, x, y) != pixel(small, x / factor, y / factor))
                    return false;
        return true;
    }

    TEST(PixelGrid, ReadsTheSheetFormatAndNamesTheLineOfEachFault)
    {
        PixelGrid::Fault fault;
        // The sample mixes a comment, a blank line and both line endings, so a carriage return
        // must not count as a pixel. A dot reads as 0 and a digit as itself; index takes the
        // column first, so (2, 0) is the 6 of '.16' and (0, 1) the first 2 of '2.6'.
        const auto grid = read("# a comment\n\nsize 3 2\r\n.16\r\n2.6\r\n", fault);
        ASSERT_TRUE(grid) << fault.what;
        EXPECT_EQ(grid->width(), 3);
        EXPECT_EQ(grid->height(), 2);
        EXPECT_EQ(grid->index(0, 0), 0);
        EXPECT_EQ(grid->index(2, 0), 6);
        EXPECT_EQ(grid->index(0, 1), 2);

        struct Bad { const char* text; int line; const char* what; };
        const Bad bad[] = {
            { "", 0, "expected 'size W H'" },
            { "# only a comment\n", 1, "expected 'size W H'" },
            { "size 2\n..\n", 1, "expected 'size W H'" },
            { "size 0 1\n", 1, "expected 'size W H'" },
            { "size 2 2\n..\n.\n", 3, "row is 1 wide, not 2" },
            { "size 2 1\n.7\n", 2, "bad pixel '7'" },
            { "size 2 2\n..\n", 2, "1 rows, not 2" },
            { "size 1 1\n.\n.\n", 3, "2 rows, not 1" },
        };
        for (const Bad& b : bad)
        {
            SCOPED_TRACE(b.text);
            EXPECT_FALSE(read(b.text, fault));
            EXPECT_EQ(fault.line, b.line);
            EXPECT_EQ(fault.what, b.what);
        }
    }

    // Every opaque pixel at the edge of the drawing is ink, so the icon reads
    // on light and dark panels alike; the frame's own border stays clear.
    TEST(GameIcon, SheetFramesAreOutlinedAndAgreeWithTheFrameMap)
    {
        PixelGrid::Fault fault;
        const auto sheet = read(GameIcon::SHEET, fault);
        ASSERT_TRUE(sheet) << fault.line << ": " << fault.what;

        std::ifstream map(std::string(VELQUARRAN_SOURCE_DIR) + "/assets/desktop/icon.frames");
        std::set<std::vector<int>> mapped;
        for (std::string line; std::getline(map, line);)
        {
            std::istringstream words(line);
            int x, y, w, h;
            if (line.empty() || line[0] == '#' || !(words >> x >> y >> w >> h))
                continue;
            mapped.insert({ x, y, w, h });
        }
        std::set<std::vector<int>> drawn;
        for (const GameIcon::Frame& f : GameIcon::FRAMES)
            drawn.insert({ f.x, f.y, f.size, f.size });
        EXPECT_EQ(mapped, drawn);

        for (const GameIcon::Frame& f : GameIcon::FRAMES)
        {
            SCOPED_TRACE(f.size);
            ASSERT_LE(f.x + f.size, sheet->width());
            ASSERT_LE(f.y + f.size, sheet->height());
            // Coordinates are relative to the frame, and outside it reads as empty. That lets the
            // neighbour tests below step over the border without picking up pixels of an adjoining
            // frame.
            const auto at = [&](int x, int y) {
                return x < 0 || y < 0 || x >= f.size || y >= f.size ? 0 : sheet->index(f.x + x, f.y + y);
            };
            int opaque = 0;
            for (int y = 0; y < f.size; ++y)
                for (int x = 0; x < f.size; ++x)
                {
                    if (at(x, y) == 0)
                        continue;
                    ++opaque;
                    EXPECT_TRUE(x > 0 && y > 0 && x < f.size - 1 && y < f.size - 1) << x << "," << y;
                    // Just the four direct neighbours count, so a pixel that meets emptiness at a
                    // corner alone may have an index other than 6.
                    const bool edge = !at(x - 1, y) || !at(x + 1, y) || !at(x, y - 1) || !at(x, y + 1);
                    EXPECT_TRUE(!edge || at(x, y) == 6) << x << "," << y;
                }
            // A blank frame would pass the checks above, as they look at opaque pixels only. For
            // size 16 the bound is 256 / 3 = 85, so at least 86 pixels must be filled.
            EXPECT_GT(opaque, f.size * f.size / 3);
        }
    }

    TEST(GameIcon, EverySizeIsAWholeMagnificationOfOneFrame)
    {
        // Which frame draws which size, and by how much it is magnified.
        struct Case { int size; int from; };
        // 48 is three times 16 but no whole multiple of 32, so it comes from the small frame; 64,
        // 128 and 256 are 2, 4 and 8 times the large one.
        const Case cases[] = { { 16, 16 }, { 32, 32 }, { 48, 16 }, { 64, 32 }, { 128, 32 }, { 256, 32 } };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.size);
            const sdl2::SurfacePtr icon = GameIcon::make(c.size);
            const sdl2::SurfacePtr frame = GameIcon::make(c.from);
            ASSERT_TRUE(icon && frame);
            EXPECT_EQ(icon->w, c.size);
            EXPECT_EQ(icon->h, c.size);
            EXPECT_TRUE(magnifies(*icon, *frame));
            EXPECT_EQ(alpha(*icon, 0, 0), 0);
            EXPECT_EQ(alpha(*icon, c.size / 2, c.size / 2), 255);
        }
        // The small frame is drawn for small sizes, not shrunk from the large one.
        const sdl2::SurfacePtr small = GameIcon::make(16);
        const sdl2::SurfacePtr large = GameIcon::make(32);
        ASSERT_TRUE(small && large);
        EXPECT_FALSE(magnifies(*large, *small));

        // 0 and -32 divide evenly by 32, so a remainder test alone would let them through; 8 is
        // below the smallest frame, and 24, 40 and 100 are no multiple of 16.
        for (const int size : { 0, -32, 8, 24, 40, 100 })
            EXPECT_FALSE(GameIcon::make(size)) << size;
        EXPECT_TRUE(GameIcon::make(GameIcon::WINDOW_SIZE));
    }

    TEST(GameIcon, TheBuildsIconThemeIsTheWindowsIconAtEverySize)
    {
        const std::filesystem::path theme = VELQUARRAN_ICON_THEME_DIR;
        std::set<std::string> expected;
        for (const int size : GameIcon::THEME_SIZES)
        {
            const std::string dimensions = std::to_string(size) + "x" + std::to_string(size);
            expected.insert(dimensions);
            SCOPED_TRACE(dimensions);
            const std::string path = (theme / dimensions / "apps" / (std::string(VELQUARRAN_APP_ID) + ".png")).string();
            const sdl2::SurfacePtr loaded(IMG_Load(path.c_str()));
            ASSERT_TRUE(loaded) << path;
            // The image loader chooses a pixel format to suit the file, while the comparison below
            // is on raw 32-bit values, so the picture is converted first.
            const sdl2::SurfacePtr written(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
            const sdl2::SurfacePtr made = GameIcon::make(size);
            ASSERT_TRUE(written && made);
            ASSERT_EQ(written->w, size);
            ASSERT_EQ(written->h, size);
            int different = 0;
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x)
                    different += pixel(*written, x, y) != pixel(*made, x, y);
            EXPECT_EQ(different, 0);
        }
        std::set<std::string> found;
        // The listing must match exactly: a size directory too few, or another entry beside them,
        // fails.
        for (const auto& entry : std::filesystem::directory_iterator(theme))
            found.insert(entry.path().filename().string());
        EXPECT_EQ(found, expected);
    }
}
