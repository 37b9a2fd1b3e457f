/*
 * Checks how a 320 by 176 picture is scaled onto a display, which colours a palette yields, where
 * text places its glyphs, and which pixels finally reach the target. The earlier tests call the
 * calculations directly or step objects by hand; the later ones draw through an offscreen
 * `Graphics` and read the pixels back, relying on the same glyph numbers and palette entries.
 * SDL's video state and the frame count are shared by the whole process, so devices are destroyed
 * before `SDL_Quit`, and the flashing test reads the current count instead of assuming it starts
 * at zero.
 */
#include "core/frame_count.hpp"
#include "core/game.hpp"
#include "core/game_state.hpp"
#include "render/graphics.hpp"
#include "render/palette.hpp"
#include "render/sdl2.hpp"
#include "render/text.hpp"
#include "render/text_component_marquee.hpp"

#include "support/render_support.hpp"
#include "support/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <tuple>
#include <vector>

namespace
{
    using PaletteType = Palette::PaletteType;
    using render_support::pixelAt;
    using render_support::readGlyph;
    using render_support::sameRgb;

    // SDL_Rect is a plain C struct without a comparison. The tests write EXPECT_TRUE(a == b)
    // because EXPECT_EQ compares inside a gtest template, and lookup from there goes by SDL_Rect's
    // global namespace and does not reach an operator in an unnamed one.
    bool operator==(const SDL_Rect& a, const SDL_Rect& b)
    {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }

    // --- layout -------------------------------------------------------------

    TEST(GraphicsLayout, MagnificationAndPlacementOnDisplays)
    {
        // The magnification is the largest whole number at which 320 by 176 still fits both ways,
        // and the leftover is split evenly. For 1366 by 768 the width allows 4 (1280) and the
        // height 4 (704), which leaves 86 / 2 = 43 at the left and 64 / 2 = 32 at the top.
        struct Case { int w; int h; int magnification; int left; int top; };
        const Case cases[] = {
            { 1920, 1080, 6, 0, 12 },
            { 2560, 1080, 6, 320, 12 },
            { 1366, 768, 4, 43, 32 },
            { 1024, 768, 3, 32, 120 },
            { 320, 176, 1, 0, 0 },   // exact multiples: no bars
            { 1280, 704, 4, 0, 0 },
            { 800, 440, 2, 80, 44 }, // exactly the game's ratio, not a multiple
            { 1080, 1920, 3, 60, 696 }, // a display on its side: limited by its width
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
            const Graphics::Layout l = Graphics::computeLayout(c.w, c.h);
            EXPECT_EQ(l.magnification, c.magnification);
            EXPECT_EQ(l.left_edge, c.left);
            EXPECT_EQ(l.top_edge, c.top);
            EXPECT_TRUE(l.screen == (SDL_Rect { c.left, c.top, 320 * c.magnification, 176 * c.magnification }));
            // The four bars and the game area cover the display exactly.
            EXPECT_EQ(l.top_bar.h + l.screen.h + l.bottom_bar.h, c.h);
            EXPECT_EQ(l.left_bar.w + l.screen.w + l.right_bar.w, c.w);
        }

        // On this display bars are needed on both axes. Each runs the full width or height of the
        // display, so they overlap in the corners; the far ones start where the game area ends, at
        // 12 + 1056 = 1068 and 320 + 1920 = 2240.
        const Graphics::Layout wide = Graphics::computeLayout(2560, 1080);
        EXPECT_TRUE(wide.top_bar == (SDL_Rect { 0, 0, 2560, 12 }));
        EXPECT_TRUE(wide.bottom_bar == (SDL_Rect { 0, 1068, 2560, 12 }));
        EXPECT_TRUE(wide.left_bar == (SDL_Rect { 0, 0, 320, 1080 }));
        EXPECT_TRUE(wide.right_bar == (SDL_Rect { 2240, 0, 320, 1080 }));
    }

    TEST(GraphicsLayout, WindowReadsTheDisplayAndOffscreenIsOneToOne)
    {
        SDL_Init(SDL_INIT_VIDEO);
        {
            // The dummy driver's display is 1024 by 768; it has no accelerated
            // renderer, so that step fails and is logged.
            render_support::LogCapture log;
            Graphics window(Graphics::Output::WINDOW);
            // The same numbers as the 1024 by 768 row of the layout table: 960 by 528 at three
            // times the size, centred.
            EXPECT_EQ(window.magnification(), 3);
            EXPECT_TRUE(window.screen() == (SDL_Rect { 32, 120, 960, 528 }));
            EXPECT_EQ(log.count("SDL_CreateRenderer failed: "), 1);

            Graphics offscreen(Graphics::Output::OFFSCREEN);
            EXPECT_EQ(offscreen.magnification(), 1);
            EXPECT_TRUE(offscreen.screen() == (SDL_Rect { 0, 0, 320, 176 }));
            ASSERT_NE(offscreen.target(), nullptr);
            EXPECT_EQ(offscreen.target()->w, 320);
            EXPECT_EQ(offscreen.target()->h, 176);
            EXPECT_EQ(offscreen.target()->format->BitsPerPixel, 32);
        }
        // The inner block has ended by now, so both devices are destroyed while SDL's video is
        // still up. Without that block their destructors would run after SDL_Quit.
        SDL_Quit();
    }

    // --- palettes -----------------------------------------------------------

    TEST(Palette, EveryRowKeepsTransparentWhiteAndBlackAroundFourTones)
    {
        // Code elsewhere picks colours by position alone, so the positions must mean the same in
        // each row: 0 transparent white, 1 white, 2 to 5 the palette's own tones, 6 black. Alpha
        // is checked separately from the other three channels because 0 and 1 differ in nothing
        // else.
        for (int p = 0; p < Palette::PALETTE_LIMIT; ++p)
        {
            SCOPED_TRACE(p);
            const auto& row = Palette::PALETTE_SETS[p];
            EXPECT_TRUE(sameRgb(row[0], { 255, 255, 255, 0 }) && row[0].a == 0);
            EXPECT_TRUE(sameRgb(row[1], { 255, 255, 255, 255 }) && row[1].a == 255);
            EXPECT_TRUE(sameRgb(row[6], { 0, 0, 0, 255 }) && row[6].a == 255);
            for (int n = 2; n <= 5; ++n)
                EXPECT_EQ(row[n].a, 255);
        }
        const auto& red = Palette::PALETTE_SETS[static_cast<int>(PaletteType::MOUNTAIN_RED)];
        EXPECT_TRUE(sameRgb(red[2], { 255, 183, 185, 255 }));
        EXPECT_TRUE(sameRgb(red[5], { 28, 26, 27, 255 }));
        const auto& purple = Palette::PALETTE_SETS[static_cast<int>(PaletteType::POISON_PURPLE)];
        EXPECT_TRUE(sameRgb(purple[3], { 160, 71, 236, 255 }));
        EXPECT_TRUE(sameRgb(purple[4], { 81, 42, 94, 255 }));
    }

    TEST(Palette, OutOfRangeTypesAndColoursFallBack)
    {
        // A type outside the table is drawn as GRAYSCALE, whose entry 3 is the grey 121.
        const Palette none(PaletteType::__NULL, 1);
        EXPECT_TRUE(sameRgb(none.getColor(3), { 121, 121, 121, 255 }));
        EXPECT_EQ(Palette::testPal(static_cast<PaletteType>(12)), PaletteType::GRAYSCALE);
        EXPECT_EQ(Palette::testPal(PaletteType::POISON_PURPLE), PaletteType::POISON_PURPLE);

        const Palette green(PaletteType::CLASSIC_GREEN, 1);
        // Drawing colours run from 1 to 6. Entry 0 exists in the table but is turned into 1 here
        // as well, just like 7 and 200, which lie past the end.
        for (const unsigned int n : { 0u, 7u, 200u })
        {
            EXPECT_EQ(Palette::testColor(n), 1u);
            EXPECT_TRUE(sameRgb(green.getColor(n), { 255, 255, 255, 255 }));
        }
        EXPECT_TRUE(sameRgb(green.getColor(4), { 48, 98, 48, 255 }));

        // A palette can also be built from a PaletteSet, which pairs the type with the
        // background's colour number. Here `bg` is entry 5, the darkest tone of the row.
        const Palette brown(Palette::PaletteSet { PaletteType::DUSTY_BROWN, 5 });
        EXPECT_TRUE(sameRgb(brown.bg(), { 94, 43, 14, 255 }));
        EXPECT_EQ(brown.bgR(), 94);
        EXPECT_EQ(brown.bgA(), 255);
        // The background number does not go through the fallback that `getColor` applies: 0 stays
        // 0 and keeps its alpha of 0, where `getColor(0)` would give entry 1.
        EXPECT_EQ(Palette(PaletteType::ICY_BLUE, 0).bgA(), 0); // colour 0: the transparent white
    }

    // Makes a surface of four pixels holding the indices 2 to 5, with each table entry set to the
    // marker 9, 9, 9, 9 so that an entry a palette did not write can be recognised. Returns null
    // if SDL cannot create the surface; callers assert on that.
    sdl2::SurfacePtr indexedSurface(int colors)
    {
        sdl2::SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 8, SDL_PIXELFORMAT_INDEX8));
        if (!s)
            return nullptr;
        std::vector<SDL_Color> grey(static_cast<std::size_t>(s->format->palette->ncolors), SDL_Color { 9, 9, 9, 9 });
        SDL_SetPaletteColors(s->format->palette, grey.data(), 0, static_cast<int>(grey.size()));
        // Lowers only the count. The table's memory keeps its full length, which is what lets a
        // test look at the entry just past the shortened end.
        if (colors < s->format->palette->ncolors)
            s->format->palette->ncolors = colors;
        auto* pixels = static_cast<Uint8*>(s->pixels);
        for (int x = 0; x < 4; ++x)
            pixels[x] = static_cast<Uint8>(x + 2);
        return s;
    }

    // Recolouring must not depend on what the table held before: orange followed by grey has to
    // equal grey alone. The pixel bytes stay as they were, so one surface can be recoloured again
    // and again without loss.
    TEST(Palette, RecolouringRewritesOnlyTheColourTable)
    {
        const sdl2::SurfacePtr fresh = indexedSurface(256);
        const sdl2::SurfacePtr twice = indexedSurface(256);
        ASSERT_TRUE(fresh && twice);
        const Palette grey(PaletteType::GRAYSCALE, 1);
        grey.applyPalette(fresh.get());
        Palette(PaletteType::MUSTARD_ORANGE, 1).applyPalette(twice.get());
        grey.applyPalette(twice.get());
        // Eight entries: the seven that a palette writes and the first one after them, which must
        // still hold the marker on both surfaces.
        for (int n = 0; n < 8; ++n)
        {
            SCOPED_TRACE(n);
            const SDL_Color a = fresh->format->palette->colors[n];
            const SDL_Color b = twice->format->palette->colors[n];
            EXPECT_TRUE(sameRgb(a, b) && a.a == b.a);
        }
        EXPECT_TRUE(sameRgb(twice->format->palette->colors[6], { 0, 0, 0, 255 }));
        EXPECT_TRUE(sameRgb(twice->format->palette->colors[7], { 9, 9, 9, 9 })); // past the seven
        const auto* pixels = static_cast<const Uint8*>(twice->pixels);
        EXPECT_EQ(pixels[0], 2);
        EXPECT_EQ(pixels[3], 5);

        // A shorter table takes as many colours as it has.
        const sdl2::SurfacePtr small = indexedSurface(3);
        ASSERT_TRUE(small);
        grey.applyPalette(small.get());
        EXPECT_TRUE(sameRgb(small->format->palette->colors[2], { 161, 161, 161, 255 }));
        EXPECT_TRUE(sameRgb(small->format->palette->colors[3], { 9, 9, 9, 9 }));

        // Surfaces without a colour table, and no surface at all, are left alone.
        const sdl2::SurfacePtr rgb(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888));
        ASSERT_TRUE(rgb);
        grey.applyPalette(rgb.get());
        grey.applyPalette(nullptr);
    }

    // A screen that only lets the canvas show.
    class BlankState : public GameState
    {
    public:
        // The state passes its PaletteSet on to GameState and draws nothing itself, so a pixel
        // read after a frame has the canvas colour.
        explicit BlankState(Palette::PaletteSet set) : GameState(StateID::__NULL, set) {}
        void update(Game&, Input&, Graphics&) override {}
        void stateRender(Graphics&) override {}
        void init(Game&, Graphics&) override {}
        void backFromPop(Game&, Graphics&) override {}
    };

    // With 9 as its background number a set flashes: white for the first 8 frames of each 256, the
    // mid grey of entry 3 for the other 248.
    TEST(Palette, FlashingBackgroundFollowsTheGlobalFrameCount)
    {
        ScratchFolder pictures;
        Game game(Graphics::Output::OFFSCREEN, pictures.path());
        game.changeState(std::make_unique<BlankState>(Palette::PaletteSet { PaletteType::GRAYSCALE, 9 }));
        const SDL_Color white = { 255, 255, 255, 255 };
        const SDL_Color mid = { 121, 121, 121, 255 };
        // Two whole periods, whatever frame the other tests left the count at.
        for (int i = 0; i < 2 * 256; ++i)
        {
            // Read before the frame runs, because `runFrame` draws with this count and then
            // advances it by one. That is why the canvas is compared with `frame` and the
            // `nextFrame` calls below with `frame + 1`.
            const std::uint64_t frame = FrameCount::frames();
            game.runFrame();
            const bool flash = frame % 256 < 8;
            ASSERT_TRUE(sameRgb(pixelAt(game.graphics().target(), 160, 88), flash ? white : mid)) << frame;
            ASSERT_EQ(FrameCount::nextFrame(256, 8), (frame + 1) % 256 < 8);
            // `nextFrame(interval, on)` holds while the count modulo the interval is below `on`.
            // With `on` equal to the interval or larger, as in these two calls, it holds on any
            // frame; with 4 and 1 it holds on one frame in four.
            ASSERT_TRUE(FrameCount::nextFrame(5, 5));
            ASSERT_TRUE(FrameCount::nextFrame(3, 7));
            ASSERT_EQ(FrameCount::nextFrame(4, 1), (frame + 1) % 4 == 0);
        }
    }

    // --- text ---------------------------------------------------------------

    TEST(Text, CharacterMap)
    {
        const std::pair<unsigned char, int> table[] = {
            { '0', 0 },    { '9', 9 },    { 'A', 10 },  { 'a', 10 },  { 'Z', 35 },  { 'z', 35 },
            { 'q', 26 },   { '?', 36 },   { '!', 37 },  { 0xA1, 38 }, { 0xBF, 39 }, { '@', 40 },
            { '#', 41 },   { '^', 44 },   { ')', 48 },  { ',', 51 },  { '.', 52 },  { '/', 53 },
            { '\'', 54 },  { 0x99, 54 },  { ':', 55 },  { '}', 58 },  { '-', 59 },  { '"', 62 },
            { '\\', 64 },  { '~', 65 },   { '|', 66 },  { '+', 67 },  { '\t', 68 }, { 1, 69 },
            { 5, 73 },     { 0xAD, 74 },  { ' ', 127 }, { '<', 0 },   { '>', 0 },   { '`', 0 },
            { 0, 0 },      { 0xC2, 0 },   { 6, 0 },
        };
        // Upper and lower case share a glyph, and a byte with no entry of its own gives 0, the
        // same number as the digit zero. A result of 0 therefore does not tell whether the byte
        // was mapped.
        for (const auto& [byte, glyph] : table)
            EXPECT_EQ(Text::glyph(byte), glyph) << int(byte);
        // Number 63 is a gap between the glyphs 62 and 64 that no byte may reach. The counter is
        // an int because an unsigned char would wrap from 255 to 0 and the loop would not end.
        for (int c = 0; c < 256; ++c)
            EXPECT_NE(Text::glyph(static_cast<unsigned char>(c)), 63) << c;
        // Glyph 68 of the black band, the gem, sits at (32, 16) of the sheet.
        EXPECT_EQ(Text::frameX(68), 32);
        // The sheet has 32 glyphs of 8 pixels to a row, and each shade is a band of four rows, 32
        // pixels high. 68 = 2 * 32 + 4 gives row 2, column 4. 127 is in row 3, so in band 5 it
        // lies at 160 + 24 = 184.
        EXPECT_EQ(Text::frameY(68, Text::FontShade::BLACK), 16);
        EXPECT_EQ(Text::frameY(127, Text::FontShade::WHITE), 32 * 5 + 24);
        // The null shade falls back to the first band: 40 is in row 1, which gives 8 with nothing
        // added.
        EXPECT_EQ(Text::frameY(40, Text::FontShade::__NULL), 8);
    }

    using Cell = std::tuple<int, int, int>; // glyph, x, y

    // Collects what `forEachGlyph` reports, in order, so that placement can be checked without a
    // device. A lead byte takes up a cell but is not reported, which makes the list shorter than
    // the string in bytes.
    std::vector<Cell> cells(const std::string& text, int x, int y, int line_limit)
    {
        std::vector<Cell> out;
        Text::forEachGlyph(text, x, y, line_limit, [&](int g, int cx, int cy) { out.emplace_back(g, cx, cy); });
        return out;
    }

    TEST(Text, TwoByteCharactersAndWrapping)
    {
        // The lead byte's cell stays empty; the mark is drawn one cell in.
        EXPECT_EQ(cells("\xC2\xA1Ok", 120, 40, -1),
                  (std::vector<Cell> { { 38, 128, 40 }, { 24, 136, 40 }, { 20, 144, 40 } }));

        // The 17th byte starts the second line at the text's x.
        const std::vector<Cell> wrapped = cells("ABCDEFGHIJKLMNOPQR", 16, 100, 16);
        ASSERT_EQ(wrapped.size(), 18u);
        EXPECT_EQ(wrapped[15], (Cell { 25, 16 + 8 * 15, 100 }));
        EXPECT_EQ(wrapped[16], (Cell { 26, 16, 108 }));
        EXPECT_EQ(wrapped[17], (Cell { 27, 24, 108 }));

        // A two-byte character across the line end draws at the start of the next line.
        const std::vector<Cell> straddle = cells("123456789012345\xC2\xBF!", 0, 0, 16);
        ASSERT_EQ(straddle.size(), 17u);
        EXPECT_EQ(straddle[15], (Cell { 39, 0, 8 }));
        EXPECT_EQ(straddle[16], (Cell { 37, 8, 8 }));

        // A lead byte at the very end has nothing after it to draw.
        EXPECT_EQ(cells("A\xC2", 0, 0, -1), (std::vector<Cell> { { 10, 0, 0 } }));
        // A limit of 0 means no wrapping, the same as -1.
        EXPECT_EQ(cells("AB", 0, 0, 0), (std::vector<Cell> { { 10, 0, 0 }, { 11, 8, 0 } }));
    }

    // Centring puts x at 160 - 8 * (bytes / 2) with whole-number division, so an odd length lands
    // half a cell to the right: 19 bytes give 160 - 72 = 88. A two-byte character counts twice,
    // although one of its cells is empty.
    TEST(Text, CentringUsesTheByteLength)
    {
        const std::pair<std::string, int> table[] = {
            { "Select a Level, yo.", 88 }, // 19 bytes
            { "R. K. Q. Quelt", 104 },
            { "Press Z to Continue", 88 },
            { "\xC2\xA1Success!", 120 },   // 10 bytes
            { "", 160 },
        };
        for (const auto& [words, x] : table)
            EXPECT_EQ(Text(words, 8, 0, Text::FontShade::BLACK, Text::FontAlign::FA_CENTER).x(), x) << words;
        // Left and right alignment both keep the x that was passed in; centring replaces it.
        // `right` is the x plus 8 pixels a byte: 8 + 5 * 8 = 48.
        EXPECT_EQ(Text("Hi", 8, 0, Text::FontShade::BLACK, Text::FontAlign::FA_LEFT).x(), 8);
        EXPECT_EQ(Text("Hi", 8, 0, Text::FontShade::BLACK, Text::FontAlign::FA_RIGHT).x(), 8);
        EXPECT_EQ(Text("Hello", 8, 0).right(), 48);
    }

    TEST(Text, BlinkFadesThroughTheSixShadesEverySeventyFrames)
    {
        // The blinking text is built in WHITE, yet its shade reads 0 from the first update on:
        // blinking sets the shade itself.
        Text blinking("Press Z to Continue", 8, 144, Text::FontShade::WHITE, Text::FontAlign::FA_CENTER, true);
        Text still("Press C to Quit", 8, 160, Text::FontShade::DARK_GRAY, Text::FontAlign::FA_CENTER, false);
        // The placeholder at the front makes the index equal to the number of updates made.
        std::vector<int> shades = { -1 }; // shade after update n, from 1
        for (int n = 1; n <= 160; ++n)
        {
            blinking.update();
            still.update();
            shades.push_back(static_cast<int>(blinking.shade()));
        }
        // After the first change at update 10 the shade moves one step every 7 updates, up to 5 at
        // update 38 and then back down. Ten such steps make the period of 70.
        const std::pair<int, int> table[] = {
            { 1, 0 }, { 9, 0 }, { 10, 1 }, { 16, 1 }, { 17, 2 }, { 24, 3 }, { 31, 4 },
            { 37, 4 }, { 38, 5 }, { 44, 5 }, { 45, 4 }, { 73, 0 }, { 79, 0 }, { 80, 1 },
        };
        for (const auto& [update, shade] : table)
            EXPECT_EQ(shades[update], shade) << "after update " << update;
        // The comparison starts at 10 because the opening stretch at shade 0 is longer than a
        // step: it covers updates 1 to 9.
        for (int n = 10; n + 70 <= 160; ++n)
            ASSERT_EQ(shades[n], shades[n + 70]) << n;
        EXPECT_EQ(still.shade(), Text::FontShade::DARK_GRAY);
    }

    // Ten characters are 80 pixels wide. Going left, the text jumps to 320 once its right edge
    // would pass 0; going right, it jumps to -80 once x would pass 320. Touching the edge exactly
    // is not enough, and `flipped` holds just for the update that jumped.
    TEST(Text, MarqueeWrapsAroundOnceTheTextHasLeft)
    {
        Text left("0123456789", -79, 160, Text::FontShade::BLACK, Text::FontAlign::FA_LEFT, false,
                  std::make_unique<TextComponentMarquee>(Direction::Horizontal::LEFT, 1));
        left.update();
        EXPECT_EQ(left.x(), -80); // right edge at 0: still there
        EXPECT_FALSE(left.flipped());
        left.update();
        EXPECT_EQ(left.x(), 320);
        EXPECT_TRUE(left.flipped());
        left.update();
        EXPECT_EQ(left.x(), 319);
        EXPECT_FALSE(left.flipped());

        Text right("0123456789", 318, 160, Text::FontShade::BLACK, Text::FontAlign::FA_LEFT, false,
                   std::make_unique<TextComponentMarquee>(Direction::Horizontal::RIGHT, 2));
        right.update();
        EXPECT_EQ(right.x(), 320);
        EXPECT_FALSE(right.flipped());
        right.update();
        EXPECT_EQ(right.x(), -80);
        EXPECT_TRUE(right.flipped());
    }

    TEST(Text, CopiesOwnTheirOwnBehaviour)
    {
        auto original = std::make_unique<Text>("news", 100, 160, Text::FontShade::BLACK, Text::FontAlign::FA_LEFT,
                                               false, std::make_unique<TextComponentMarquee>(Direction::Horizontal::LEFT, 3));
        // Both ways of copying are tried, construction and assignment over a text that had no
        // component. Moving the original by 3 must leave them at 100, so one update takes the copy
        // to 97 and two take the other to 94.
        Text copy(*original);
        Text assigned("other", 0, 0);
        assigned = *original;
        original->update();
        EXPECT_EQ(original->x(), 97);
        original.reset(); // the copies must not share the original's component
        copy.update();
        assigned.update();
        assigned.update();
        EXPECT_EQ(copy.x(), 97);
        EXPECT_EQ(assigned.x(), 94);
    }

    TEST(Text, NumberFormatting)
    {
        const std::pair<int, const char*> commas[] = {
            { 0, "0" }, { 999, "999" }, { 1000, "1,000" }, { 123456, "123,456" }, { 1234567, "1,234,567" },
        };
        for (const auto& [n, s] : commas)
            EXPECT_EQ(Text::formatNumCommas(n), s);
        EXPECT_EQ(Text::formatNumCommas(std::string("12345")), "12,345");

        // Padding adds zeros but does not cut: seven digits in a width of 6 stay seven. A width of
        // zero or less adds nothing.
        const std::tuple<int, int, const char*> padding[] = {
            { 1234567, 6, "1234567" }, { 42, 6, "000042" }, { 42, 0, "42" }, { 42, -3, "42" }, { 7, 1, "7" },
        };
        for (const auto& [n, digits, s] : padding)
            EXPECT_EQ(Text::formatNumDigitPadding(n, digits), s);
        EXPECT_EQ(Text::stringifyNum(-35), "-35");

        // The part after the colon comes first in the call and is padded to two digits; the part
        // before it comes second, and the last argument sets its width.
        EXPECT_EQ(Text::timeToString(5, 3, 2), "03:05");
        EXPECT_EQ(Text::timeToString(5, 3, 0), "3:05");
        EXPECT_EQ(Text::timeToString(59, 10, 2), "10:59");
        EXPECT_EQ(Text::timeToString(std::string("7"), std::string("12"), 3), "012:07");

        // The place counts from 1 at the right and removes single decimal digits; the last
        // argument is then the modulus. With 2 and 100, 1234 becomes 123, and 123 % 100 is 23, not
        // the pair 12.
        EXPECT_EQ(Text::getDigit(1234, 1, 10), 4);
        EXPECT_EQ(Text::getDigit(1234, 3, 10), 2);
        EXPECT_EQ(Text::getDigit(1234, 2, 100), 23);
        EXPECT_EQ(Text::numODigits(0), 1);
        EXPECT_EQ(Text::numODigits(-120), 3);
        // The sign is not counted. INT_MIN has no positive counterpart in an int, so its digits
        // cannot be counted by negating it first.
        EXPECT_EQ(Text::numODigits(INT_MIN), 10);
    }

    // --- drawing through the device ----------------------------------------

    class DrawingTest : public ::testing::Test
    {
    protected:
        // An ASSERT that fails here keeps the test body from running, so the tests may use
        // `graphics` without checking it for null.
        void SetUp() override
        {
            ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
            ASSERT_TRUE(render_support::writeReadableFont(pictures.file("charset.png")));
            graphics = std::make_unique<Graphics>(Graphics::Output::OFFSCREEN, pictures.path());
        }
        // The device goes first because what it holds belongs to SDL. This also runs after a
        // failed SetUp, where resetting an empty pointer does nothing.
        void TearDown() override
        {
            graphics.reset();
            SDL_Quit();
        }
        // Blackens the whole target, then paints the game area in the palette's background. Call
        // it before reading glyphs: `glyphAt` tells ink from that background colour, so leftovers
        // from an earlier draw or palette would be misread.
        void clear()
        {
            graphics->clearScreen();
            graphics->colorCanvas();
        }
        // Returns the number of the glyph found in the cell at x, y, or -1 if nothing was drawn
        // there. A space is not empty in this sense: it has a glyph of its own, 127. `ink`, if
        // given, receives the colour the glyph was drawn in.
        int glyphAt(int x, int y, SDL_Color* ink = nullptr)
        {
            return readGlyph(graphics->target(), x, y, graphics->palette().bg(), ink);
        }

        ScratchFolder pictures;
        std::unique_ptr<Graphics> graphics;
    };

    TEST_F(DrawingTest, TextLandsInItsCellsInItsShadeUnderTheCurrentPalette)
    {
        graphics->newPalette({ PaletteType::CLASSIC_GREEN, 1 });
        clear();
        const Text title("\xC2\xA1Hi 7<", 120, 40, Text::FontShade::DARK_MID_GRAY);
        title.render(*graphics);
        SDL_Color ink {};
        EXPECT_EQ(glyphAt(120, 40), -1); // the lead byte's cell
        EXPECT_EQ(glyphAt(128, 40, &ink), 38);
        EXPECT_TRUE(sameRgb(ink, { 48, 98, 48, 255 })); // band 2 is index 4
        EXPECT_EQ(glyphAt(136, 40), 17);
        EXPECT_EQ(glyphAt(144, 40), 18);
        EXPECT_EQ(glyphAt(152, 40), 127);
        EXPECT_EQ(glyphAt(160, 40), 7);
        EXPECT_EQ(glyphAt(168, 40), 0); // '<' has no glyph
        // Below the top row of each glyph the transparent index lets the canvas through.
        EXPECT_TRUE(sameRgb(pixelAt(graphics->target(), 131, 44), { 255, 255, 255, 255 }));

        // The same text in a shade given at draw time, after a palette change.
        graphics->newPalette({ PaletteType::MOUNTAIN_RED, 1 });
        clear();
        // The shade passed here applies to this one draw. The plain render further down is back in
        // the text's own shade, entry 4 of the new palette, which also shows that the font was
        // recoloured.
        title.render(*graphics, nullptr, Text::FontShade::BLACK);
        EXPECT_EQ(glyphAt(136, 40, &ink), 17);
        EXPECT_TRUE(sameRgb(ink, { 0, 0, 0, 255 }));
        clear();
        title.render(*graphics);
        EXPECT_EQ(glyphAt(136, 40, &ink), 17);
        EXPECT_TRUE(sameRgb(ink, { 171, 73, 72, 255 }));

        clear();
        // Padded to four digits, 42 is drawn as 0, 0, 4, 2 from x 0 to 24, and the cell at 32
        // stays empty.
        Text::renderNumber(*graphics, 42, 0, 0, 4, Text::FontShade::BLACK);
        EXPECT_EQ(glyphAt(0, 0), 0);
        EXPECT_EQ(glyphAt(8, 0), 0);
        EXPECT_EQ(glyphAt(16, 0), 4);
        EXPECT_EQ(glyphAt(24, 0), 2);
        EXPECT_EQ(glyphAt(32, 0), -1);
    }

    TEST_F(DrawingTest, RectanglesAndCanvasUsePaletteColours)
    {
        graphics->newPalette({ PaletteType::SUNNY_YELLOW, 4 });
        clear();
        const SDL_Color canvas = { 105, 90, 61, 255 };
        EXPECT_TRUE(sameRgb(pixelAt(graphics->target(), 0, 0), canvas));
        // The rectangle covers x 10 to 14 and y 20 to 24, so (14, 24) is its last pixel and (15,
        // 24) is canvas again.
        graphics->renderRect({ 10, 20, 5, 5 }, 6, 255);
        graphics->renderRect({ 30, 20, 5, 5 }, 9, 255); // out of range: white
        EXPECT_TRUE(sameRgb(pixelAt(graphics->target(), 14, 24), { 0, 0, 0, 255 }));
        EXPECT_TRUE(sameRgb(pixelAt(graphics->target(), 15, 24), canvas));
        EXPECT_TRUE(sameRgb(pixelAt(graphics->target(), 30, 20), { 255, 255, 255, 255 }));
        // Offscreen there are no bars, so drawing them covers nothing.
        graphics->screenBorders();
        EXPECT_TRUE(sameRgb(pixelAt(graphics->target(), 0, 0), canvas));
        EXPECT_TRUE(sameRgb(pixelAt(graphics->target(), 319, 175), canvas));
        // Clearing alone leaves black whatever the palette; the background colour comes from
        // `colorCanvas`.
        graphics->clearScreen();
        EXPECT_TRUE(sameRgb(pixelAt(graphics->target(), 0, 0), { 0, 0, 0, 255 }));
    }

    TEST_F(DrawingTest, MissingPictureIsReportedOnceAndNeverLookedForAgain)
    {
        render_support::LogCapture log;
        const auto sheet = Graphics::SpriteSheet::LVTILESET_UNIVERSAL;
        const SDL_Rect frame = { 0, 0, 8, 8 };
        clear();
        graphics->renderObject(sheet, frame, frame);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "SDL_RWFromFile failed: Couldn't open " + pictures.path().string() +
                                      "/tileset_level_universal.png");
        EXPECT_EQ(glyphAt(0, 0), -1);
        // The failure is remembered, so a hundred further draws neither try the file again nor add
        // to the log.
        for (int i = 0; i < 100; ++i)
            graphics->renderObject(sheet, frame, frame);
        EXPECT_EQ(log.lines().size(), 1u);

        // A picture is read once a run: one that appears later is not seen,
        // even after a palette change has dropped every texture.
        ASSERT_TRUE(render_support::writeReadableFont(pictures.file("tileset_level_universal.png")));
        graphics->newPalette({ PaletteType::CLASSIC_GREEN, 1 });
        clear();
        graphics->renderObject(sheet, frame, frame);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(glyphAt(0, 0), -1);
        // The same picture in a fresh device is found and drawn.
        Graphics fresh(Graphics::Output::OFFSCREEN, pictures.path());
        fresh.colorCanvas();
        fresh.renderObject(sheet, frame, frame);
        EXPECT_EQ(readGlyph(fresh.target(), 0, 0, fresh.palette().bg()), 0);
        EXPECT_EQ(log.lines().size(), 1u);

        // Emptied so that the check below sees just these two calls. Neither value stands for a
        // picture, and drawing with them returns without a lookup, which would have logged a
        // missing file.
        log.clear();
        graphics->renderObject(Graphics::SpriteSheet::LIMIT, frame, frame);
        graphics->renderObject(static_cast<Graphics::SpriteSheet>(20), frame, frame);
        EXPECT_TRUE(log.lines().empty());
    }

    TEST_F(DrawingTest, PicturesAreFoundInTheirFolder)
    {
        EXPECT_EQ(graphics->imgAddress("charset.png"), pictures.file("charset.png"));
        Graphics beside_the_program(Graphics::Output::OFFSCREEN);
        // SDL allocates this string, so it is released with `SDL_free` once it has been copied
        // into `expected`. It ends in a separator, hence none is added; null means SDL could not
        // tell, and the current folder is used.
        char* base = SDL_GetBasePath();
        const std::string expected = std::string(base ? base : "./") + "bg_level_rain.png";
        SDL_free(base);
        EXPECT_EQ(beside_the_program.imgAddress("bg_level_rain.png"), expected);
    }
}
