// Every picture is checked as it is loaded. A picture that is missing, broken,
// of the wrong kind or of a size the game cannot use is reported once, by file
// and folder and what is wrong with it, and the game draws nothing from that
// sheet; a huge one is refused by its header, before anything is decoded.
#include "render/graphics.hpp"
#include "render/picture_check.hpp"
#include "render/sdl2.hpp"
#include "render/sheet_file.hpp"

#include "support/blank_png.hpp"
#include "support/memory_support.hpp"
#include "support/render_support.hpp"
#include "support/scratch_folder.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace
{

    struct BadPicture
    {
        const char* what;
        std::function<void(const std::string& path)> make;
        const char* reason; // what the report says is wrong, or how it begins
    };

    void truncatedCharset(const std::string& path)
    {
        std::ifstream real(std::string(VELQUARRAN_RUNTIME_DIR) + "/charset.png", std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(real)), std::istreambuf_iterator<char>());
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    }

    const BadPicture BAD_PICTURES[] = {
        { "a zero-byte file", [](const std::string& p) { std::ofstream { p }; }, "an empty file" },
        { "a truncated PNG", truncatedCharset, "cannot be decoded: " },
        { "a folder", [](const std::string& p) { std::filesystem::create_directory(p); }, "a folder, not a file" },
        { "a text file", [](const std::string& p) { std::ofstream { p } << "not a picture\n"; }, "not a PNG file" },
        { "an RGBA picture", [](const std::string& p) { blank_png::write(p, 256, 192, { 8, 6, 0 }); },
          "8-bit RGBA, not 8-bit indexed" },
        { "a 4-bit indexed picture", [](const std::string& p) { blank_png::write(p, 256, 192, { 4, 3, 7 }); },
          "4-bit indexed, not 8-bit indexed" },
        { "a colour table too short to recolour",
          [](const std::string& p) { blank_png::write(p, 256, 192, { 8, 3, 2 }); },
          "a colour table of 2 colours, fewer than the 7 the palettes recolour" },
        { "a picture smaller than its frames", [](const std::string& p) { blank_png::write(p, 8, 8); },
          "8 by 8 pixels, smaller than the 256 by 192 its frames need" },
        { "a picture one row short", [](const std::string& p) { blank_png::write(p, 256, 191); },
          "256 by 191 pixels, smaller than the 256 by 192 its frames need" },
        { "a 16384 by 16384 picture", [](const std::string& p) { blank_png::write(p, 16384, 16384); },
          "16384 by 16384 pixels, larger than the 4096 by 4096 allowed" },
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
        const std::string start = "Picture charset.png in " + folder.path().string() + "/ cannot be used: ";
        const std::string& line = log.lines()[0];
        ASSERT_EQ(line.rfind(start, 0), 0u) << line;
        EXPECT_EQ(line.substr(start.size(), std::string(bad.reason).size()), bad.reason) << line;
        EXPECT_TRUE(line.ends_with("; nothing is drawn from it")) << line;
        EXPECT_TRUE(onlyCanvas(graphics));
    }
    // Decoded, the huge picture alone would have taken 256 MB.
    EXPECT_LT(memory_support::peakResidentBytes() - peak_before, 64 * memory_support::MEGABYTE);
    SDL_Quit();
}

TEST(Pictures, PicturesWithinTheBoundsAreTaken)
{
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0);
    // Blank pictures made the same way as the bad ones, at the smallest and the largest size allowed.
    ScratchFolder folder;
    for (const auto& [width, height] : { std::pair { 256, 192 }, std::pair { 4096, 4096 } })
    {
        ASSERT_TRUE(blank_png::write(folder.file("charset.png"), width, height));
        sdl2::SurfacePtr picture;
        const SheetFile& charset = SheetFile::of(Graphics::SpriteSheet::CHARSET);
        EXPECT_EQ(PictureCheck::check(folder.file("charset.png"), charset, picture), "");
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
        EXPECT_EQ(PictureCheck::check(graphics.imgAddress(sheet.file), sheet, picture), "") << sheet.file;
        graphics.renderObject(sheet.sheet, { 0, 0, 8, 8 }, { 0, 0, 8, 8 });
    }
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();
    SDL_Quit();
}
