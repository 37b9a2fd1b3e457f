// Any bytes as a picture file: the check the game makes before decoding, the
// decoding behind it, and what the game then does with a picture it takes
// (recolour it, make a texture of it and draw it). Nothing may crash, hang,
// leak or read out of bounds. Each input is tried as it is and again with
// every chunk's check value made right, since the decoder refuses a chunk
// whose check value is wrong before it reads what the chunk holds.
#include "render/palette.hpp"
#include "render/picture_check.hpp"
#include "render/sdl2.hpp"
#include "render/sheet_file.hpp"

#include <SDL2/SDL.h>
#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace
{
    // Any picture the format allows is taken, down to one pixel.
    const SheetFile ANY_SIZE = { .sheet = Graphics::SpriteSheet::CHARSET, .file = "fuzzed.png", .min_width = 1,
                                 .min_height = 1 };

    struct Drawing
    {
        sdl2::SurfacePtr target { SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888) };
        sdl2::RendererPtr renderer { SDL_CreateSoftwareRenderer(target.get()) };
    };

    std::uint32_t bigEndian(const std::uint8_t* bytes)
    {
        return (std::uint32_t { bytes[0] } << 24) | (std::uint32_t { bytes[1] } << 16) |
               (std::uint32_t { bytes[2] } << 8) | bytes[3];
    }

    // The same bytes with the check value of every whole chunk after the
    // signature made right.
    std::vector<std::uint8_t> withRightChecks(std::span<const std::uint8_t> bytes)
    {
        std::vector<std::uint8_t> fixed(bytes.begin(), bytes.end());
        for (std::size_t at = 8; fixed.size() - at >= 12;)
        {
            const std::uint32_t length = bigEndian(&fixed[at]);
            if (length > fixed.size() - at - 12)
                break;
            const auto check = static_cast<std::uint32_t>(crc32(0, &fixed[at + 4], length + 4));
            for (int i = 0; i < 4; ++i)
                fixed[at + 8 + length + i] = static_cast<std::uint8_t>(check >> (24 - 8 * i));
            at += 12 + length;
        }
        return fixed;
    }

    void loadAndDraw(std::span<const std::uint8_t> bytes, Drawing& drawing)
    {
        sdl2::SurfacePtr picture;
        if (PictureCheck::checkBytes(bytes, "fuzzed.png", ANY_SIZE, picture))
            return;
        Palette(Palette::PaletteType::MOUNTAIN_RED, 2).applyPalette(picture.get());
        const sdl2::TexturePtr texture(SDL_CreateTextureFromSurface(drawing.renderer.get(), picture.get()));
        if (!texture)
            return;
        const SDL_Rect source = { 0, 0, picture->w, picture->h };
        const SDL_Rect dest = { 0, 0, 64, 64 };
        SDL_RenderCopyEx(drawing.renderer.get(), texture.get(), &source, &dest, 90.0, nullptr, SDL_FLIP_HORIZONTAL);
    }
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    static Drawing drawing;
    if (!started || !drawing.renderer)
        return 0;
    const std::span<const std::uint8_t> bytes(data, size);
    loadAndDraw(bytes, drawing);
    if (size >= 8)
        loadAndDraw(withRightChecks(bytes), drawing);
    return 0;
}
