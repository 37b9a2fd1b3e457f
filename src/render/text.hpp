#pragma once

#include "core/counter.hpp"
#include "core/direction.hpp"
#include "core/timers/timer_repeat.hpp"
#include "render/text_component.hpp"

#include <array>
#include <memory>
#include <string>
#include <string_view>

class Camera;
class Graphics;

// A positioned string drawn from the 8 by 8 font sheet, with an optional shade
// fade ("blink"), wrapping and a per-frame behaviour; plus the number formatting
// used by the status bars and the clock.
class Text
{
public:
    enum class FontShade { BLACK = 0, DARK_GRAY = 1, DARK_MID_GRAY = 2, LIGHT_MID_GRAY = 3, LIGHT_GRAY = 4, WHITE = 5, __NULL = 6 };
    enum class FontAlign { FA_LEFT = 0, FA_CENTER = 1, FA_RIGHT = 2 };

    static constexpr int CHAR_SIZE_PIXELS = 8;
    static constexpr int NUM_OF_FONT_SHADES = 6;
    static constexpr int CHARSET_WIDTH_MINI_BLOCKS = 32;

    Text(std::string words, int x, int y, FontShade shade = FontShade::BLACK, FontAlign align = FontAlign::FA_LEFT,
         bool blink = false, std::unique_ptr<TextComponent> component = nullptr, int line_limit = -1);
    Text(const Text& other);
    Text& operator=(const Text& other);
    Text(Text&&) noexcept = default;
    Text& operator=(Text&&) noexcept = default;
    ~Text() = default;

    void update();
    // `shade` __NULL draws in the text's own shade. The camera is not used.
    void render(Graphics& graphics, Camera* camera = nullptr, FontShade shade = FontShade::__NULL) const;
    static void renderText(Graphics& graphics, const std::string& text, int x, int y, Camera* camera,
                           FontShade shade, int line_limit);
    static void renderNumber(Graphics& graphics, int n, int x, int y, int digits, FontShade shade,
                             Camera* camera = nullptr);

    void moveLeft(int n);
    void moveRight(int n);
    int right() const;
    int x() const { return x_; }
    int y() const { return y_; }
    void setX(int x) { x_ = x; }
    bool flipped() const { return flipped_; }
    FontShade shade() const { return shade_; }
    const std::string& words() const { return words_; }
    void setWords(std::string words) { words_ = std::move(words); }
    // Copies into the text's own buffer: no allocation once it has room.
    void replaceWords(std::string_view words) { words_.assign(words.data(), words.size()); }

    static std::string stringifyNum(int n);
    static std::string formatNumCommas(int n);
    static std::string formatNumCommas(std::string text);
    static std::string formatNumDigitPadding(int n, int digits);
    static std::string formatNumDigitPadding(std::string text, int digits);
    static std::string timeToString(int seconds, int minutes, int minutes_padding);
    static std::string timeToString(const std::string& seconds, const std::string& minutes, int minutes_padding);
    static int getDigit(int n, int d, int remain);
    static int numODigits(int n);

    // The glyph a byte draws (glyph 0 for bytes without one).
    static int glyph(unsigned char c) { return char_conversion_[c]; }
    static int frameX(int glyph);
    static int frameY(int glyph, FontShade shade);

    // Calls draw(glyph, cell_x, cell_y) for every cell that shows a glyph. The
    // lead byte of a two-byte character leaves its cell empty and the glyph of
    // the byte after it goes in the next cell; lines wrap by byte count (a limit
    // of 0 or less is one line).
    template <typename Draw>
    static void forEachGlyph(const std::string& text, int x, int y, int line_limit, Draw&& draw)
    {
        const std::size_t length = text.size();
        for (std::size_t i = 0; i < length; ++i)
        {
            if (static_cast<unsigned char>(text[i]) & 0x80)
            {
                ++i;
                if (i >= length)
                    break;
            }
            const int cell = static_cast<int>(i);
            const bool one_line = line_limit <= 0;
            const int cell_x = one_line ? x + CHAR_SIZE_PIXELS * cell : x + CHAR_SIZE_PIXELS * (cell % line_limit);
            const int cell_y = one_line ? y : y + CHAR_SIZE_PIXELS * (cell / line_limit);
            draw(glyph(static_cast<unsigned char>(text[i])), cell_x, cell_y);
        }
    }

private:
    static const std::array<int, 256> char_conversion_;

    std::string words_;
    int x_;
    int y_;
    FontShade shade_;
    FontAlign align_;
    bool blink_;
    Counter blink_counter_;
    TimerRepeat blink_timer_;
    Direction::Vertical blink_dir_;
    std::unique_ptr<TextComponent> component_;
    bool flipped_;
    int line_limit_;

    int centerX() const;
    static int shadeOffset(FontShade shade);
};
