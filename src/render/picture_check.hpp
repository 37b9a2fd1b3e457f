#pragma once

#include "render/sdl2.hpp"

#include <optional>
#include <span>
#include <string>

struct SheetFile;

// Whether a picture file can serve as a sheet. The file is read once, up to
// a size no picture can pass, and its chunks are walked to their end before
// anything is decoded: the decoder, handed a file that ends too soon, reads on
// past its end for good, and a picture is decoded whole, so its size, not its
// file's, decides what decoding it costs.
class PictureCheck
{
public:
    // No sheet may be larger in either direction.
    static constexpr int MAX_PICTURE_SIZE = 4096;
    // Room for the largest picture stored with no compression at all
    // (4096 rows of 4097 bytes), twice over.
    static constexpr long long MAX_FILE_BYTES = 32LL << 20;

    // Why a picture cannot be used. `step` names the SDL step that failed,
    // whose failure the game tells as "<step> failed: <why>", with SDL's
    // error as `why`; it is null when the file itself is refused.
    struct Refusal
    {
        const char* step = nullptr;
        std::string why;
    };

    // None when the picture file at `path` can serve as `sheet`: then
    // `picture` holds it, decoded.
    static std::optional<Refusal> check(const std::string& path, const SheetFile& sheet, sdl2::SurfacePtr& picture);
    // The same for the bytes of a file; `name` names it in the decoder's error.
    static std::optional<Refusal> checkBytes(std::span<const unsigned char> bytes, const std::string& name,
                                             const SheetFile& sheet, sdl2::SurfacePtr& picture);
};
