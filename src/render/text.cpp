/*
 * Turns strings into 8 by 8 cells of the font sheet and moves, fades and formats them. A byte
 * becomes a glyph number through a table built at compile time, and the glyph and shade together
 * give the source rectangle. Each frame, update() runs the component and then the blink, and
 * render() draws the resulting position and shade. Widths are counted in bytes, not characters,
 * throughout.
 */
#include "render/text.hpp"

#include "core/unit.hpp"
#include "render/graphics.hpp"

#include <cmath>
#include <cstdlib>

namespace
{
    // The font has capitals only; ¡ and ¿ are found by the second byte of their
    // UTF-8 form, the first leaving its cell empty.
    constexpr std::array<int, 256> makeCharConversion()
    {
        // Bytes not listed below stay 0, which is also the glyph of the digit '0'.
        std::array<int, 256> table {};
        for (int c = '0'; c <= '9'; ++c)
            table[c] = c - '0';
        for (int c = 0; c < 26; ++c)
        {
            // Both cases share a glyph: 'A' and 'a' give 10, 'Z' and 'z' give 35.
            table['A' + c] = 10 + c;
            table['a' + c] = 10 + c;
        }
        const struct { unsigned char byte; int glyph; } others[] = {
            { '?', 36 }, { '!', 37 }, { 0xA1, 38 }, { 0xBF, 39 }, { '@', 40 }, { '#', 41 }, { '$', 42 },
            { '%', 43 }, { '^', 44 }, { '&', 45 }, { '*', 46 }, { '(', 47 }, { ')', 48 }, { '[', 49 },
            { ']', 50 }, { ',', 51 }, { '.', 52 }, { '/', 53 }, { '\'', 54 }, { 0x99, 54 }, { ':', 55 },
            { ';', 56 }, { '{', 57 }, { '}', 58 }, { '-', 59 }, { '_', 60 }, { '=', 61 }, { '"', 62 },
            { '\\', 64 }, { '~', 65 }, { '|', 66 }, { '+', 67 },
            { '\t', 68 }, // the gem
            { 1, 69 }, { 2, 70 }, { 3, 71 }, { 4, 72 }, { 5, 73 }, { 0xAD, 74 },
            { ' ', 127 },
        };
        for (const auto& entry : others)
            table[entry.byte] = entry.glyph;
        return table;
    }

    constexpr int BLINK_TOP_SHADE = 5;
}

const std::array<int, 256> Text::char_conversion_ = makeCharConversion();

Text::Text(std::string words, int x, int y, FontShade shade, FontAlign align, bool blink,
           std::unique_ptr<TextComponent> component, int line_limit)
    : words_(std::move(words)), x_(x), y_(y), shade_(shade), align_(align), blink_(blink),
      blink_counter_(0, BLINK_TOP_SHADE, 0, true, false),
      blink_timer_(Timer::NORMAL_FRAMES, true, 0, Direction::Vertical::UP), blink_dir_(Direction::Vertical::UP),
      component_(std::move(component)), flipped_(false), line_limit_(line_limit)
{
    // Replaces the x passed in. It is worked out once, so a later setWords() does not centre the
    // text again.
    if (align_ == FontAlign::FA_CENTER)
        x_ = centerX();
}

Text::Text(const Text& other)
    : words_(other.words_), x_(other.x_), y_(other.y_), shade_(other.shade_), align_(other.align_),
      blink_(other.blink_), blink_counter_(other.blink_counter_), blink_timer_(other.blink_timer_),
      blink_dir_(other.blink_dir_), component_(other.component_ ? other.component_->clone() : nullptr),
      flipped_(other.flipped_), line_limit_(other.line_limit_)
{
}

Text& Text::operator=(const Text& other)
{
    if (this != &other)
    {
        // Cloning the component may throw; doing it in a copy first leaves this text untouched if
        // it does.
        Text copy(other);
        *this = std::move(copy);
    }
    return *this;
}

void Text::update()
{
    // Cleared before the component runs, so after update() flipped() tells only of a wrap made in
    // this frame.
    flipped_ = false;
    if (component_)
        component_->update(*this);
    if (!blink_)
        return;
    // The timer's pulse is read before its own update, so a step lands one
    // frame after the pulse.
    if (blink_timer_.hit())
    {
        // The direction turns on the very step that reaches 0 or 5, so the shade runs up to white
        // and back down without stepping past either end.
        if (blink_dir_ == Direction::Vertical::DOWN)
        {
            --blink_counter_;
            if (blink_counter_.value() == 0)
                blink_dir_ = Direction::Vertical::UP;
        }
        else
        {
            ++blink_counter_;
            if (blink_counter_.value() == BLINK_TOP_SHADE)
                blink_dir_ = Direction::Vertical::DOWN;
        }
    }
    blink_timer_.update();
    const int shade = blink_counter_.value();
    // Only real shades are cast. A blinking text thus loses the shade it was constructed with.
    if (shade >= 0 && shade <= BLINK_TOP_SHADE)
        shade_ = static_cast<FontShade>(shade);
}

void Text::render(Graphics& graphics, Camera* camera, FontShade shade) const
{
    renderText(graphics, words_, x_, y_, camera, shade == FontShade::__NULL ? shade_ : shade, line_limit_);
}

void Text::renderText(Graphics& graphics, const std::string& text, int x, int y, Camera* /*camera*/,
                      FontShade shade, int line_limit)
{
    forEachGlyph(text, x, y, line_limit, [&](int glyph, int cell_x, int cell_y) {
        const SDL_Rect source = { frameX(glyph), frameY(glyph, shade), CHAR_SIZE_PIXELS, CHAR_SIZE_PIXELS };
        const SDL_Rect dest = { cell_x, cell_y, CHAR_SIZE_PIXELS, CHAR_SIZE_PIXELS };
        graphics.renderObject(Graphics::SpriteSheet::CHARSET, source, dest, SDL_FLIP_NONE, 0.0);
    });
}

void Text::renderNumber(Graphics& graphics, int n, int x, int y, int digits, FontShade shade, Camera* camera)
{
    renderText(graphics, formatNumDigitPadding(n, digits), x, y, camera, shade, -1);
}

void Text::moveLeft(int n)
{
    x_ -= n;
    // Wraps only once the last cell is wholly off the left: three characters are 24 pixels wide,
    // so x -24 stays and -25 jumps to the right edge.
    if (right() < 0)
    {
        x_ = Unit::WINDOW_WIDTH_PIXELS;
        flipped_ = true;
    }
}

void Text::moveRight(int n)
{
    x_ += n;
    if (x_ > Unit::WINDOW_WIDTH_PIXELS)
    {
        flipped_ = true;
        // Puts the right end at 0, just off the left edge, so the text slides in from there.
        x_ = -CHAR_SIZE_PIXELS * static_cast<int>(words_.size());
    }
}

int Text::right() const
{
    return x_ + CHAR_SIZE_PIXELS * static_cast<int>(words_.size());
}

std::string Text::stringifyNum(int n)
{
    return std::to_string(n);
}

std::string Text::formatNumCommas(int n)
{
    return formatNumCommas(stringifyNum(n));
}

std::string Text::formatNumCommas(std::string text)
{
    // Works from the right so earlier insertions don't shift later positions: 1234567 gets a comma
    // at 4, then at 1, giving 1,234,567. Stopping at 0 avoids a leading comma.
    for (int k = static_cast<int>(text.size()) - 3; k > 0; k -= 3)
        text.insert(static_cast<std::size_t>(k), 1, ',');
    return text;
}

std::string Text::formatNumDigitPadding(int n, int digits)
{
    return formatNumDigitPadding(stringifyNum(n), digits);
}

std::string Text::formatNumDigitPadding(std::string text, int digits)
{
    // Text already long enough is returned whole, never cut; the test also keeps the unsigned
    // subtraction from wrapping. 7 padded to 3 digits gives 007.
    if (digits > 0 && static_cast<int>(text.size()) < digits)
        text.insert(0, static_cast<std::size_t>(digits) - text.size(), '0');
    return text;
}

std::string Text::timeToString(int seconds, int minutes, int minutes_padding)
{
    return timeToString(stringifyNum(seconds), stringifyNum(minutes), minutes_padding);
}

std::string Text::timeToString(const std::string& seconds, const std::string& minutes, int minutes_padding)
{
    // Seconds are always padded to two digits: 3 minutes and 5 seconds with a minutes padding of 2
    // give 03:05.
    return formatNumDigitPadding(minutes, minutes_padding) + ":" + formatNumDigitPadding(seconds, 2);
}

int Text::getDigit(int n, int d, int remain)
{
    // d counts from 1 at the right: n 1234, d 2 and remain 10 give 123 % 10 = 3. A larger remain
    // keeps higher digits too; it must not be 0.
    return static_cast<int>(std::floor(n / std::pow(10.0, d - 1))) % remain;
}

int Text::numODigits(int n)
{
    // Widened before taking the absolute value, since the lowest int has no positive int
    // counterpart. The sign is not counted, and 0 has one digit.
    long long rest = std::llabs(static_cast<long long>(n));
    int digits = 1;
    while (rest >= 10)
    {
        rest /= 10;
        ++digits;
    }
    return digits;
}

int Text::frameX(int glyph)
{
    return CHAR_SIZE_PIXELS * (glyph % CHARSET_WIDTH_MINI_BLOCKS);
}

// Glyph 36 in white lies at x 8 * (36 % 32) = 32 and y 160 + 8 * (36 / 32) = 168.
int Text::frameY(int glyph, FontShade shade)
{
    return shadeOffset(shade) + CHAR_SIZE_PIXELS * (glyph / CHARSET_WIDTH_MINI_BLOCKS);
}

int Text::centerX() const
{
    // Both halves round down to whole cells, so a five-character text starts two cells left of the
    // middle.
    return CHAR_SIZE_PIXELS * (Unit::WINDOW_WIDTH_MINIBLOCKS / 2 - static_cast<int>(words_.size()) / 2);
}

// A band of the sheet is 4 glyph rows; __NULL reads as the first band.
int Text::shadeOffset(FontShade shade)
{
    if (shade == FontShade::__NULL)
        return 0;
    return 4 * CHAR_SIZE_PIXELS * static_cast<int>(shade);
}
