// Every picture is checked as it is loaded, its file read once and its chunks
// walked to their end before anything is decoded. A picture that is missing,
// broken, cut short, of the wrong kind or of a size the game cannot use is
// reported once, and the game draws nothing from that sheet: a file SDL cannot
// open or decode in the words of the step that failed, any other by file and
// folder and what is wrong with it.
#include "render/graphics.hpp"
#include "render/picture_check.hpp"
#include "render/sdl2.hpp"
#include "render/sheet_file.hpp"

#include "support/blank_png.hpp"
#include "support/memory_support.hpp"
#include "support/render_support.hpp"
#include "support/scratch_folder.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace
{
    using Bytes = std::vector<unsigned char>;

    Bytes readBytes(const std::string& path)
    {
        std::ifstream file(path, std::ios::binary);
        return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    }

    void writeBytes(const std::string& path, const Bytes& bytes)
    {
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    Bytes realCharset() { return readBytes(std::string(VELQUARRAN_RUNTIME_DIR) + "/charset.png"); }

    // A PNG file of the given chunks, each with its length and check value.
    Bytes png(const std::vector<std::pair<std::string, Bytes>>& chunks)
    {
        Bytes out = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
        for (const auto& [type, data] : chunks)
        {
            Bytes body(type.begin(), type.end());
            body.insert(body.end(), data.begin(), data.end());
            blank_png::detail::put32(out, static_cast<std::uint32_t>(data.size()));
            out.insert(out.end(), body.begin(), body.end());
            blank_png::detail::put32(out, blank_png::detail::crc(body));
        }
        return out;
    }

    Bytes header(std::uint32_t width, std::uint32_t height)
    {
        Bytes data;
        blank_png::detail::put32(data, width);
        blank_png::detail::put32(data, height);
        data.insert(data.end(), { 8, 3, 0, 0, 0 });
        return data;
    }

    const Bytes GREYS = { 255, 255, 255, 200, 200, 200, 0, 0, 0 };

    enum class Said
    {
        REFUSED, // "Picture charset.png in FOLDER/ cannot be used: WHY; nothing is drawn from it"
        NOT_OPENED, // "SDL_RWFromFile failed: Couldn't open FOLDER/charset.png"
        NOT_DECODED, // "SDL_Surface failed: FOLDER/charset.png: ..."
    };

    struct BadPicture
    {
        const char* what;
        std::function<void(const std::string& path)> make;
        Said said;
        const char* why = ""; // how the reason begins, for a refusal
    };

    auto bytes(Bytes contents)
    {
        return [contents = std::move(contents)](const std::string& p) { writeBytes(p, contents); };
    }

    const BadPicture BAD_PICTURES[] = {
        { "no file at all", [](const std::string&) {}, Said::NOT_OPENED },
        { "a zero-byte file", [](const std::string& p) { std::ofstream { p }; }, Said::REFUSED, "an empty file" },
        { "a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, Said::REFUSED,
          "a folder, not a file" },
        { "a text file", [](const std::string& p) { std::ofstream { p } << "not a picture\n"; }, Said::REFUSED,
          "not a PNG file" },
        { "a real picture cut in half",
          [](const std::string& p) {
              Bytes half = realCharset();
              half.resize(half.size() / 2);
              writeBytes(p, half);
          },
          Said::REFUSED, "cut short inside its IDAT chunk" },
        { "a picture that ends after its data",
          bytes(png({ { "IHDR", header(256, 192) }, { "PLTE", GREYS }, { "IDAT", blank_png::detail::zeros(192 * 257) } })),
          Said::REFUSED, "cut short before its end chunk" },
        { "a chunk longer than the file",
          [](const std::string& p) {
              Bytes cut = png({ { "IHDR", header(256, 192) }, { "PLTE", GREYS }, { "IEND", {} } });
              cut[33] = 0x7F; // the colour table's length
              writeBytes(p, cut);
          },
          Said::REFUSED, "cut short inside its PLTE chunk" },
        { "a chunk length out of bounds",
          [](const std::string& p) {
              Bytes cut = png({ { "IHDR", header(256, 192) }, { "PLTE", GREYS }, { "IEND", {} } });
              cut[33] = 0xFF;
              writeBytes(p, cut);
          },
          Said::REFUSED, "a chunk length out of bounds" },
        { "no header first", bytes(png({ { "PLTE", GREYS }, { "IHDR", header(256, 192) }, { "IEND", {} } })),
          Said::REFUSED, "its first chunk is not the header" },
        { "two headers",
          bytes(png({ { "IHDR", header(256, 192) }, { "IHDR", header(256, 192) }, { "PLTE", GREYS }, { "IEND", {} } })),
          Said::REFUSED, "more than one header" },
        { "no picture data", bytes(png({ { "IHDR", header(256, 192) }, { "PLTE", GREYS }, { "IEND", {} } })),
          Said::REFUSED, "no picture data" },
        { "data before its colour table",
          bytes(png({ { "IHDR", header(256, 192) }, { "IDAT", blank_png::detail::zeros(192 * 257) }, { "PLTE", GREYS },
                      { "IEND", {} } })),
          Said::REFUSED, "its picture data comes before its colour table" },
        { "data that does not decode",
          bytes(png({ { "IHDR", header(256, 192) }, { "PLTE", GREYS }, { "IDAT", { 1, 2, 3, 4, 5, 6 } }, { "IEND", {} } })),
          Said::NOT_DECODED },
        { "an RGBA picture", [](const std::string& p) { blank_png::write(p, 256, 192, { 8, 6, 0 }); }, Said::REFUSED,
          "8-bit RGBA, not 8-bit indexed" },
        { "a 4-bit indexed picture", [](const std::string& p) { blank_png::write(p, 256, 192, { 4, 3, 7 }); },
          Said::REFUSED, "4-bit indexed, not 8-bit indexed" },
        { "a picture smaller than its frames", [](const std::string& p) { blank_png::write(p, 8, 8); }, Said::REFUSED,
          "8 by 8 pixels, smaller than the 256 by 192 its frames need" },
        { "a picture one row short", [](const std::string& p) { blank_png::write(p, 256, 191); }, Said::REFUSED,
          "256 by 191 pixels, smaller than the 256 by 192 its frames need" },
        { "a 16384 by 16384 picture", [](const std::string& p) { blank_png::write(p, 16384, 16384); }, Said::REFUSED,
          "16384 by 16384 pixels, larger than the 4096 by 4096 allowed" },
        { "a file larger than any picture",
          [](const std::string& p) {
              writeBytes(p, png({ { "IHDR", header(256, 192) } }));
              std::filesystem::resize_file(p, PictureCheck::MAX_FILE_BYTES + 1);
          },
          Said::REFUSED, "a file of 33554433 bytes, more than the 33554432 a picture may have" },
    };

    // Every pixel of the target is still the canvas colour.
    bool onlyCanvas(const Graphics& graphics)
    {
        const SDL_Color canvas = graphics.palette().bg();
        for (int y = 0; y < graphics.target()->h; ++y)
            for (int x = 0; x < graphics.target()->w; ++x)
                if (!render_support::sameRgb(render_support::pixelAt(graphics.target(), x, y), canvas))
                    return false;
        return true;
    }

    void expectSaid(const std::string& line, const BadPicture& bad, const std::string& folder)
    {
        const std::string path = folder + "/charset.png";
        switch (bad.said)
        {
            case Said::NOT_OPENED:
                EXPECT_EQ(line, "SDL_RWFromFile failed: Couldn't open " + path);
                break;
            case Said::NOT_DECODED:
                EXPECT_EQ(line.rfind("SDL_Surface failed: " + path + ": ", 0), 0u) << line;
                break;
            case Said::REFUSED:
            {
                const std::string start = "Picture charset.png in " + folder + "/ cannot be used: ";
                ASSERT_EQ(line.rfind(start, 0), 0u) << line;
                EXPECT_EQ(line.substr(start.size(), std::string(bad.why).size()), bad.why) << line;
                EXPECT_TRUE(line.ends_with("; nothing is drawn from it")) << line;
                break;
            }
        }
    }
}

TEST(Pictures, ABadPictureIsReportedOnceAndNothingIsDrawnFromIt)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    const long long peak_before = memory_support::peakResidentBytes();
    for (const BadPicture& bad : BAD_PICTURES)
    {
        SCOPED_TRACE(bad.what);
        ScratchFolder folder;
        bad.make(folder.file("charset.png"));
        render_support::LogCapture log;
        Graphics graphics(Graphics::Output::OFFSCREEN, folder.path());
        graphics.colorCanvas();
        for (int i = 0; i < 50; ++i)
            graphics.renderObject(Graphics::SpriteSheet::CHARSET, { 0, 0, 256, 192 }, { 0, 0, 256, 192 });
        ASSERT_EQ(log.lines().size(), 1u) << "reported once, not at every draw";
        expectSaid(log.lines()[0], bad, folder.path().string());
        EXPECT_TRUE(onlyCanvas(graphics));
    }
    // Decoded, the huge picture alone would have taken 256 MB, and the
    // largest file is never read.
    EXPECT_LT(memory_support::peakResidentBytes() - peak_before, 64 * memory_support::MEGABYTE);
    SDL_Quit();
}

// The decoder, handed a file that ends before its chunks do, once read on past
// the end for good: cuts at 826 to 830 bytes of the 4103 of charset.png (inside
// its first chunk of data, or just before it) hung the game at full load. Now
// every cut of a real picture is refused, without decoding anything.
TEST(Pictures, EveryCutOfARealPictureIsRefusedBeforeItIsDecoded)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    const Bytes whole = realCharset();
    ASSERT_GT(whole.size(), 830u);
    const SheetFile& charset = SheetFile::of(Graphics::SpriteSheet::CHARSET);
    sdl2::SurfacePtr picture;
    ASSERT_FALSE(PictureCheck::checkBytes(whole, "charset.png", charset, picture));
    for (std::size_t size = 0; size < whole.size(); ++size)
    {
        const std::optional<PictureCheck::Refusal> refusal =
            PictureCheck::checkBytes({ whole.data(), size }, "charset.png", charset, picture);
        ASSERT_TRUE(refusal) << "a cut at " << size << " bytes";
        EXPECT_EQ(refusal->step, nullptr) << "a cut at " << size << " bytes reached the decoder: " << refusal->why;
        EXPECT_FALSE(picture);
    }
    // The five cuts of the report, through the file as the game reads it.
    for (std::size_t size = 826; size <= 830; ++size)
    {
        ScratchFolder folder;
        writeBytes(folder.file("charset.png"), Bytes(whole.begin(), whole.begin() + static_cast<long>(size)));
        EXPECT_TRUE(PictureCheck::check(folder.file("charset.png"), charset, picture)) << size;
    }
    SDL_Quit();
}

TEST(Pictures, PicturesWithinTheBoundsAreTaken)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    // Blank pictures made the same way as the bad ones, at the smallest and the largest size allowed.
    ScratchFolder folder;
    const SheetFile& charset = SheetFile::of(Graphics::SpriteSheet::CHARSET);
    for (const auto& [width, height] : { std::pair { 256, 192 }, std::pair { 4096, 4096 } })
    {
        ASSERT_TRUE(blank_png::write(folder.file("charset.png"), width, height));
        sdl2::SurfacePtr picture;
        EXPECT_FALSE(PictureCheck::check(folder.file("charset.png"), charset, picture));
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->w, width);
        EXPECT_EQ(picture->h, height);
    }

    // Every sheet the build makes passes, and is drawn without a word in the log.
    render_support::LogCapture log;
    Graphics graphics(Graphics::Output::OFFSCREEN, VELQUARRAN_RUNTIME_DIR);
    for (const SheetFile& sheet : SheetFile::all())
    {
        sdl2::SurfacePtr picture;
        EXPECT_FALSE(PictureCheck::check(graphics.imgAddress(sheet.file), sheet, picture)) << sheet.file;
        graphics.renderObject(sheet.sheet, { 0, 0, 8, 8 }, { 0, 0, 8, 8 });
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    SDL_Quit();
}

// The palettes recolour the first seven entries of a colour table, fewer if
// it is shorter: a picture of two colours is taken and drawn, its colour 1 in
// the palette's colour 1.
TEST(Pictures, APictureWithAShortColourTableIsDrawn)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    ScratchFolder folder;
    {
        sdl2::SurfacePtr two(SDL_CreateRGBSurfaceWithFormat(0, 256, 192, 8, SDL_PIXELFORMAT_INDEX8));
        ASSERT_TRUE(two);
        SDL_Palette* palette = SDL_AllocPalette(2);
        const SDL_Color colours[2] = { { 255, 255, 255, 0 }, { 90, 90, 90, 255 } };
        SDL_SetPaletteColors(palette, colours, 0, 2);
        SDL_SetSurfacePalette(two.get(), palette);
        SDL_FreePalette(palette);
        SDL_FillRect(two.get(), nullptr, 1);
        ASSERT_EQ(IMG_SavePNG(two.get(), folder.file("charset.png").c_str()), 0) << IMG_GetError();
    }
    sdl2::SurfacePtr picture;
    ASSERT_FALSE(PictureCheck::check(folder.file("charset.png"), SheetFile::of(Graphics::SpriteSheet::CHARSET), picture));
    ASSERT_EQ(picture->format->palette->ncolors, 2);

    render_support::LogCapture log;
    Graphics graphics(Graphics::Output::OFFSCREEN, folder.path());
    graphics.newPalette({ Palette::PaletteType::CLASSIC_GREEN, 4 });
    graphics.colorCanvas();
    graphics.renderObject(Graphics::SpriteSheet::CHARSET, { 0, 0, 8, 8 }, { 0, 0, 8, 8 });
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    EXPECT_TRUE(render_support::sameRgb(render_support::pixelAt(graphics.target(), 3, 3), graphics.palette().getColor(1)));
    EXPECT_TRUE(render_support::sameRgb(render_support::pixelAt(graphics.target(), 8, 8), graphics.palette().bg()));
    SDL_Quit();
}
