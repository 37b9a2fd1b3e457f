#include "render/picture_check.hpp"

#include "render/sheet_file.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>

namespace
{
    // A PNG file opens with its signature, then its header chunk: length 13,
    // "IHDR", width, height (big-endian), bit depth, colour type, and three
    // bytes that do not matter here.
    constexpr std::array<unsigned char, 8> PNG_SIGNATURE = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    constexpr std::size_t PNG_HEAD_SIZE = 8 + 8 + 13;
    constexpr int PNG_INDEXED = 3;

    std::uint32_t bigEndian(const unsigned char* bytes)
    {
        return (std::uint32_t { bytes[0] } << 24) | (std::uint32_t { bytes[1] } << 16) |
               (std::uint32_t { bytes[2] } << 8) | bytes[3];
    }

    std::string colourTypeName(int type)
    {
        switch (type)
        {
            case 0: return "grey";
            case 2: return "RGB";
            case 3: return "indexed";
            case 4: return "grey and alpha";
            case 6: return "RGBA";
            default: return "colour type " + std::to_string(type);
        }
    }

    std::string sizeText(long long width, long long height)
    {
        return std::to_string(width) + " by " + std::to_string(height);
    }

    // Why the first bytes of a file are not the head of a picture the game can
    // use, or empty.
    std::string checkHead(const unsigned char* head, std::size_t size, const SheetFile& sheet)
    {
        if (size < PNG_SIGNATURE.size() || !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), head))
            return "not a PNG file";
        if (size < PNG_HEAD_SIZE || bigEndian(head + 8) != 13 || std::string(head + 12, head + 16) != "IHDR")
            return "a PNG file cut short before its header";
        const std::uint32_t width = bigEndian(head + 16);
        const std::uint32_t height = bigEndian(head + 20);
        const int depth = head[24];
        const int type = head[25];
        if (width > PictureCheck::MAX_PICTURE_SIZE || height > PictureCheck::MAX_PICTURE_SIZE)
            return sizeText(width, height) + " pixels, larger than the " +
                   sizeText(PictureCheck::MAX_PICTURE_SIZE, PictureCheck::MAX_PICTURE_SIZE) + " allowed";
        if (type != PNG_INDEXED || depth != 8)
            return std::to_string(depth) + "-bit " + colourTypeName(type) + ", not 8-bit indexed";
        if (static_cast<int>(width) < sheet.min_width || static_cast<int>(height) < sheet.min_height)
            return sizeText(width, height) + " pixels, smaller than the " +
                   sizeText(sheet.min_width, sheet.min_height) + " its frames need";
        return {};
    }
}

std::string PictureCheck::check(const std::string& path, const SheetFile& sheet, sdl2::SurfacePtr& picture)
{
    picture.reset();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status))
        return "no such file";
    if (std::filesystem::is_directory(status))
        return "a folder, not a file";
    if (!std::filesystem::is_regular_file(status))
        return "not a regular file";

    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return std::string("SDL_RWFromFile failed: ") + SDL_GetError();
    std::array<unsigned char, PNG_HEAD_SIZE> head {};
    const std::size_t read = SDL_RWread(file, head.data(), 1, head.size());
    std::string why = read == 0 ? "an empty file" : checkHead(head.data(), read, sheet);
    if (why.empty())
    {
        SDL_RWseek(file, 0, RW_SEEK_SET);
        picture.reset(IMG_LoadPNG_RW(file));
        if (!picture)
            why = std::string("cannot be decoded: ") + IMG_GetError();
        else if (picture->format->format != SDL_PIXELFORMAT_INDEX8 || !picture->format->palette)
            why = "decoded without its colour table";
        else if (picture->format->palette->ncolors < MIN_PICTURE_COLORS)
            why = "a colour table of " + std::to_string(picture->format->palette->ncolors) +
                  " colours, fewer than the " + std::to_string(MIN_PICTURE_COLORS) + " the palettes recolour";
    }
    SDL_RWclose(file);
    if (!why.empty())
        picture.reset();
    return why;
}

