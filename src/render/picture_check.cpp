/*
 * Decides whether a picture file can serve as a sheet and, if so, hands over the decoded surface.
 * The path goes through check, which turns away folders and special files and reads the rest into
 * memory, then checkBytes, which walks the PNG chunks and only then lets SDL_image decode them.
 * The helpers report with a text, empty when they find nothing wrong, and the two entry points
 * turn that text into a Refusal. After a refusal the caller's picture is null.
 */
#include "render/picture_check.hpp"

#include "render/sheet_file.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace
{
    constexpr std::array<unsigned char, 8> PNG_SIGNATURE = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    // A chunk: its length, its four-letter type, its data and a four-byte check value.
    constexpr std::size_t CHUNK_FRAME = 4 + 4 + 4;
    constexpr std::uint32_t MAX_CHUNK_LENGTH = 0x7FFFFFFF;
    // The header chunk's data: width, height (big-endian), bit depth, colour
    // type, and three bytes that do not matter here.
    constexpr std::uint32_t HEADER_LENGTH = 13;
    constexpr int PNG_INDEXED = 3;

    using Refusal = PictureCheck::Refusal;

    std::uint32_t bigEndian(const unsigned char* bytes)
    {
        // Each of the top three bytes is widened before its shift, as a plain byte would become a
        // signed int and 0x80 shifted by 24 would not fit it. The bytes 0, 0, 1, 64 give 256 + 64
        // = 320.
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

    std::string tooLarge(long long bytes)
    {
        return "a file of " + std::to_string(bytes) + " bytes, more than the " +
               std::to_string(PictureCheck::MAX_FILE_BYTES) + " a picture may have";
    }

    // Why a header chunk's data describe no picture the game can use, or empty.
    std::string checkHeader(const unsigned char* header, const SheetFile& sheet)
    {
        const std::uint32_t width = bigEndian(header);
        const std::uint32_t height = bigEndian(header + 4);
        const int depth = header[8];
        const int type = header[9];
        // Tested first, while the sizes are still unsigned: past this point both are at most 4096,
        // so the casts to int below cannot turn negative.
        if (width > PictureCheck::MAX_PICTURE_SIZE || height > PictureCheck::MAX_PICTURE_SIZE)
            return sizeText(width, height) + " pixels, larger than the " +
                   sizeText(PictureCheck::MAX_PICTURE_SIZE, PictureCheck::MAX_PICTURE_SIZE) + " allowed";
        // Both parts matter, since an indexed PNG may also have 1, 2 or 4 bits a pixel.
        if (type != PNG_INDEXED || depth != 8)
            return std::to_string(depth) + "-bit " + colourTypeName(type) + ", not 8-bit indexed";
        if (static_cast<int>(width) < sheet.min_width || static_cast<int>(height) < sheet.min_height)
            return sizeText(width, height) + " pixels, smaller than the " +
                   sizeText(sheet.min_width, sheet.min_height) + " its frames need";
        return {};
    }

    bool fourLetters(const unsigned char* type)
    {
        // The type is quoted in refusal texts, so plain letters also keep those printable.
        return std::all_of(type, type + 4, [](unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); });
    }

    // Walks the chunks from the signature to the end chunk: why they are not
    // those of a picture the game can use, or empty. Every length is checked
    // against what the file holds, so the decoder, which follows the same
    // lengths, never reads past the end.
    std::string walkChunks(std::span<const unsigned char> bytes, const SheetFile& sheet)
    {
        // The length goes first, or the comparison would read past the end of a shorter file.
        if (bytes.size() < PNG_SIGNATURE.size() || !std::equal(PNG_SIGNATURE.begin(), PNG_SIGNATURE.end(), bytes.begin()))
            return "not a PNG file";
        bool header = false;
        bool palette = false;
        bool data = false;
        // Only a return leaves this loop. It must end, because each pass moves on by at least the
        // 12 bytes of a chunk's frame.
        for (std::size_t at = PNG_SIGNATURE.size();;)
        {
            // Cannot wrap below zero: a chunk is stepped over only once all of it is known to lie
            // in the file.
            const std::size_t left = bytes.size() - at;
            // A length and a type take 8 bytes. This also catches a file that stops neatly after a
            // whole chunk but has no end chunk.
            if (left < 8)
                return header ? "cut short before its end chunk" : "a PNG file cut short before its header";
            const std::uint32_t length = bigEndian(&bytes[at]);
            const unsigned char* type_bytes = &bytes[at + 4];
            // With this bound the sum of frame and length below fits even a 32-bit size.
            if (length > MAX_CHUNK_LENGTH)
                return "a chunk length out of bounds";
            if (!fourLetters(type_bytes))
                return "a chunk whose type is not four letters";
            const std::string type(type_bytes, type_bytes + 4);
            // A header chunk needs 12 + 13 = 25 bytes; starting at 8, it puts the next chunk at
            // 33.
            if (left < CHUNK_FRAME + length)
                return "cut short inside its " + type + " chunk";
            if (!header && type != "IHDR")
                return "its first chunk is not the header";
            if (type == "IHDR")
            {
                if (header)
                    return "more than one header";
                if (length != HEADER_LENGTH)
                    return "a header of " + std::to_string(length) + " bytes, not " + std::to_string(HEADER_LENGTH);
                // The 13 bytes read here are known to be present, from the two length tests above.
                if (std::string why = checkHeader(&bytes[at + 8], sheet); !why.empty())
                    return why;
                header = true;
            }
            else if (type == "PLTE")
                palette = true;
            else if (type == "IDAT")
            {
                // checkHeader lets only indexed pictures through, and their pixels mean nothing
                // without a colour table.
                if (!palette)
                    return "its picture data comes before its colour table";
                data = true;
            }
            else if (type == "IEND")
                return data ? std::string() : "no picture data";
            at += CHUNK_FRAME + length;
        }
    }

    // The whole file, read once; why not, or empty.
    std::string readWhole(SDL_RWops* file, std::vector<unsigned char>& bytes)
    {
        const Sint64 size = SDL_RWsize(file);
        if (size > PictureCheck::MAX_FILE_BYTES)
            return tooLarge(size);
        // SDL gives a negative size when it cannot tell. That becomes no bytes at all, which
        // checkBytes refuses as an empty file.
        bytes.resize(size > 0 ? static_cast<std::size_t>(size) : 0);
        std::size_t read = 0;
        while (read < bytes.size())
        {
            // One read may bring fewer bytes than asked for, so the loop goes on from where it
            // stopped; a read of nothing must end it, or it would never finish.
            const std::size_t got = SDL_RWread(file, bytes.data() + read, 1, bytes.size() - read);
            if (got == 0)
                return "could not be read whole";
            read += got;
        }
        return {};
    }

    std::optional<Refusal> refused(std::string why) { return Refusal { nullptr, std::move(why) }; }
}

std::optional<Refusal> PictureCheck::check(const std::string& path, const SheetFile& sheet, sdl2::SurfacePtr& picture)
{
    // Cleared before any return, so a refusal cannot leave the caller with an earlier picture.
    picture.reset();
    // A missing file is SDL's to report, as it fails to open it; a folder or a
    // pipe opens, and a pipe might never end.
    std::error_code error;
    // The form with an error code does not throw. A missing file passes both tests below and fails
    // at the opening.
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (std::filesystem::is_directory(status))
        return refused("a folder, not a file");
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status))
        return refused("not a regular file");

    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (!file)
        return Refusal { "SDL_RWFromFile", SDL_GetError() };
    std::vector<unsigned char> bytes;
    const std::string why = readWhole(file, bytes);
    // Closed before the result is looked at, so a failed read releases the file too.
    SDL_RWclose(file);
    if (!why.empty())
        return refused(why);
    return checkBytes(bytes, path, sheet, picture);
}

std::optional<Refusal> PictureCheck::checkBytes(std::span<const unsigned char> bytes, const std::string& name,
                                                const SheetFile& sheet, sdl2::SurfacePtr& picture)
{
    picture.reset();
    if (bytes.empty())
        return refused("an empty file");
    // Tested again for callers that bring their own bytes; it also keeps the size within the int
    // that SDL takes below.
    if (bytes.size() > static_cast<std::size_t>(MAX_FILE_BYTES))
        return refused(tooLarge(static_cast<long long>(bytes.size())));
    if (std::string why = walkChunks(bytes, sheet); !why.empty())
        return refused(why);

    // SDL reads these bytes in place without copying them, so they must outlive this handle.
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!memory)
        return Refusal { "SDL_RWFromConstMem", SDL_GetError() };
    picture.reset(IMG_LoadPNG_RW(memory));
    // The PNG loader leaves its source open, so it is closed here whether or not decoding worked.
    SDL_RWclose(memory);
    if (!picture)
        return Refusal { "SDL_Surface", name + ": " + IMG_GetError() };
    // Recolouring works by replacing colour-table entries, so a surface without a table could not
    // follow a palette change.
    if (picture->format->format != SDL_PIXELFORMAT_INDEX8 || !picture->format->palette)
    {
        picture.reset();
        return refused("decoded without its colour table");
    }
    return std::nullopt;
}
