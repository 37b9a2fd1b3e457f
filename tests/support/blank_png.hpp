#pragma once

// Writes a valid PNG file of any size and kind whose pixels are all zero,
// without holding its pixels: the zero rows are compressed as they are
// counted (one literal, then back-references of 258 bytes), so a 16384 by
// 16384 picture is a 1.7 MB file made in a moment.

#include <array>
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace blank_png
{
    struct Kind
    {
        int bit_depth = 8;
        int colour_type = 3; // 3 indexed, 6 RGBA, 0 grey, 2 RGB
        int palette_colors = 7;
    };

    namespace detail
    {
        inline std::uint32_t crc(const std::vector<unsigned char>& bytes)
        {
            static const std::array<std::uint32_t, 256> table = [] {
                std::array<std::uint32_t, 256> t {};
                for (std::uint32_t n = 0; n < 256; ++n)
                {
                    std::uint32_t c = n;
                    for (int k = 0; k < 8; ++k)
                        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
                    t[n] = c;
                }
                return t;
            }();
            std::uint32_t c = 0xFFFFFFFFu;
            for (unsigned char b : bytes)
                c = table[(c ^ b) & 0xFF] ^ (c >> 8);
            return c ^ 0xFFFFFFFFu;
        }

        inline void put32(std::vector<unsigned char>& out, std::uint32_t v)
        {
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(static_cast<unsigned char>(v >> shift));
        }

        inline void chunk(std::ofstream& file, const char* type, const std::vector<unsigned char>& data)
        {
            std::vector<unsigned char> body(type, type + 4);
            body.insert(body.end(), data.begin(), data.end());
            std::vector<unsigned char> out;
            put32(out, static_cast<std::uint32_t>(data.size()));
            out.insert(out.end(), body.begin(), body.end());
            put32(out, crc(body));
            file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
        }

        // Deflate's bits go in least significant first; its Huffman codes
        // most significant first.
        class Bits
        {
        public:
            explicit Bits(std::vector<unsigned char>& out) : out_(out) {}
            void put(std::uint32_t value, int count)
            {
                for (int i = 0; i < count; ++i)
                    bit((value >> i) & 1u);
            }
            void code(std::uint32_t value, int count)
            {
                for (int i = count - 1; i >= 0; --i)
                    bit((value >> i) & 1u);
            }
            void flush()
            {
                if (used_ > 0)
                    out_.push_back(current_);
                current_ = 0;
                used_ = 0;
            }

        private:
            std::vector<unsigned char>& out_;
            unsigned char current_ = 0;
            int used_ = 0;
            void bit(std::uint32_t b)
            {
                current_ = static_cast<unsigned char>(current_ | (b << used_));
                if (++used_ == 8)
                    flush();
            }
        };

        // A zlib stream of `count` zero bytes in one block of deflate's fixed codes.
        inline std::vector<unsigned char> zeros(std::uint64_t count)
        {
            std::vector<unsigned char> out = { 0x78, 0x01 };
            Bits bits(out);
            bits.put(1, 1); // the last block
            bits.put(1, 2); // fixed codes
            constexpr std::uint32_t LITERAL_0 = 0x30; // 8 bits
            constexpr std::uint32_t LENGTH_258 = 0xC5; // code 285, 8 bits
            std::uint64_t left = count;
            if (left > 0)
            {
                bits.code(LITERAL_0, 8);
                --left;
            }
            for (; left >= 258; left -= 258)
            {
                bits.code(LENGTH_258, 8);
                bits.code(0, 5); // distance 1
            }
            for (; left > 0; --left)
                bits.code(LITERAL_0, 8);
            bits.code(0, 7); // end of block
            bits.flush();
            // Adler-32 of zeros: the byte sum stays 1, the running sum is the count.
            put32(out, static_cast<std::uint32_t>(((count % 65521) << 16) | 1));
            return out;
        }
    }

    inline bool write(const std::string& path, std::uint32_t width, std::uint32_t height, Kind kind = {})
    {
        std::ofstream file(path, std::ios::binary);
        const unsigned char signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
        file.write(reinterpret_cast<const char*>(signature), sizeof signature);

        std::vector<unsigned char> header;
        detail::put32(header, width);
        detail::put32(header, height);
        header.push_back(static_cast<unsigned char>(kind.bit_depth));
        header.push_back(static_cast<unsigned char>(kind.colour_type));
        header.insert(header.end(), { 0, 0, 0 });
        detail::chunk(file, "IHDR", header);

        if (kind.colour_type == 3)
        {
            std::vector<unsigned char> palette;
            for (int i = 0; i < kind.palette_colors; ++i)
                palette.insert(palette.end(), 3, static_cast<unsigned char>(255 - i * 40));
            detail::chunk(file, "PLTE", palette);
        }

        const int channels = kind.colour_type == 6 ? 4 : kind.colour_type == 2 ? 3 : kind.colour_type == 4 ? 2 : 1;
        const std::uint64_t row_bytes = (std::uint64_t { width } * channels * kind.bit_depth + 7) / 8;
        detail::chunk(file, "IDAT", detail::zeros(std::uint64_t { height } * (row_bytes + 1)));
        detail::chunk(file, "IEND", {});
        return file.good();
    }
}
