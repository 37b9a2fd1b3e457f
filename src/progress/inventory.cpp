/*
 * Keeps the run's funds, hearts, scores and clock, and draws them with a scrolling news line. A
 * level begins with init, then update and render run each frame; on a win recordVictory must read
 * the funds and clock before initLevelSelect banks the funds and clears them. Each amount exists
 * twice, as the real value and as a shown one that update or updateLevelSelect moves after it.
 * News messages are picked with a generator the caller passes in, so its state lives outside the
 * inventory.
 */
#include "progress/inventory.hpp"

#include "render/graphics.hpp"
#include "render/text_component_marquee.hpp"

#include <algorithm>
#include <string_view>

namespace
{
    constexpr long long RAND_LIMIT = MarqueeRandom::MAX;
    // The C library's seeding: the table is filled by steps of 16807 x modulo
    // 2^31 - 1 (in Schrage's form, 127773 x 16807 + 2836 being that modulus),
    // and the first ten rounds of draws are thrown away.
    constexpr std::int32_t SEED_MODULUS = 2147483647;
    constexpr std::int32_t SEED_QUOTIENT = 127773;
    constexpr std::int32_t SEED_MULTIPLIER = 16807;
    constexpr std::int32_t SEED_REMAINDER = 2836;
    constexpr int DISCARDED_ROUNDS = 10;
    constexpr int MARQUEE_START_X = 320;
    constexpr int MARQUEE_Y = 168;
    constexpr int ICON_SIZE = 8;
    constexpr int BACKDROP_COLOR = 1;
    constexpr int FUNDS_DIGITS = 6;
    constexpr int TOTAL_FUNDS_DIGITS = 9;
    constexpr int LEVEL_SELECT_FUNDS_X = 16;

    SpriteGraphics icon(Graphics::SpriteSheet sheet, int frame_x, int frame_y)
    {
        return SpriteGraphics(sheet, frame_x, frame_y, false, false, 0.0, false, 0, 0, 0, 0);
    }

    // Counts bytes, not letters, so a character stored as several bytes, such as the opening
    // exclamation mark in UTF-8, gets its full room.
    template <std::size_t N>
    std::size_t longestLength(const std::array<const char*, N>& texts)
    {
        std::size_t longest = 0;
        for (const char* t : texts)
            longest = std::max(longest, std::string_view(t).size());
        return longest;
    }
}

MarqueeRandom::MarqueeRandom(std::uint32_t seed)
{
    // A zero word would stay zero through every step below and leave a table that yields nothing
    // but zeros, so seed 0 is taken as 1.
    std::int32_t word = static_cast<std::int32_t>(seed == 0 ? 1 : seed);
    state_[0] = static_cast<std::uint32_t>(word);
    for (int i = 1; i < DEGREE; ++i)
    {
        const std::int32_t high = word / SEED_QUOTIENT;
        const std::int32_t low = word % SEED_QUOTIENT;
        // Splitting the word keeps both products within 32 bits: low is at most 127772, and 16807
        // x 127772 is 2147464004. From seed 1 the words run 1, 16807, 282475249; the last splits
        // into high 2210 and low 96919 and gives 1622650073.
        word = SEED_MULTIPLIER * low - SEED_REMAINDER * high;
        if (word < 0)
            word += SEED_MODULUS;
        state_[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(word);
    }
    // 310 draws, which also bring both positions back to where they started, as 310 is a multiple
    // of 31.
    for (int i = 0; i < DISCARDED_ROUNDS * DEGREE; ++i)
        next();
}

// Adds the rear word into the front one, wrapping modulo 2^32, and returns the sum without its
// lowest bit, hence 0 to MAX. Both positions then step around the table together, which keeps them
// three entries apart.
int MarqueeRandom::next()
{
    std::uint32_t& front = state_[static_cast<std::size_t>(front_)];
    front += state_[static_cast<std::size_t>(rear_)];
    const int result = static_cast<int>(front >> 1);
    front_ = (front_ + 1) % DEGREE;
    rear_ = (rear_ + 1) % DEGREE;
    return result;
}

const std::array<const char*, Inventory::MARQUEE_COUNT> Inventory::marquee_messages_ = {
    "Kitties Want Answers In Possible Kitty Kibble Shortage",
    "Thank you for reading this message. This message loves you.",
    "Clean up on aisle Delfino.",
    "Experts declare, SimCity 3000 Marquee + platformer = bad game. 9/10.",
    "NEWSFLASH: Crazy woman running round grabbing floating gems everywhere she goes. Details @ 11.",
    "¡AHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHHH!",
    "WARNING: Playing games for too long can be dangerous. Take 15-minute breaks 'tween each session or "
    "we'll come to smash your hand with a hammer-& yes, Fennick, we'll find you @ 8142 Linden Row. "
    "We know where you live.",
    "NEWSFLASH: Lovesick cyclist still singing 'Daisy, Daisy, give me your answer, do' from a bicycle built "
    "for two. Details @ 11.",
    "Thou shalt not waste thine time reading these dumb newsflashes 'stead o' playing the game-"
    "¡Look out for that Bad Apple! ¡You fool!",
    "If you don't know 'bout the tavern, then it is time.",
};

Inventory::Inventory(std::unique_ptr<Clock> clock)
    : victories_{},
      funds_(0, FUNDS_MAX, 0, false, false),
      funds_shown_(0),
      total_funds_(0),
      total_funds_shown_(0),
      hearts_(HEARTS_MAX),
      bg_pos_{ 0, 144, 320, 32 },
      gem_icon_gfx_(icon(Graphics::SpriteSheet::CHARSET, 32, 16)),
      gem_icon_pos_{ 8, VERTICAL_POS, ICON_SIZE, ICON_SIZE },
      heart_icon_gfx_(icon(Graphics::SpriteSheet::LVTILESET_UNIVERSAL, 32, 8)),
      heart_icon_pos_{ 80, VERTICAL_POS, ICON_SIZE, ICON_SIZE },
      marquee_(marquee_messages_[0], MARQUEE_START_X, MARQUEE_Y, Text::FontShade::BLACK, Text::FontAlign::FA_LEFT,
               false, std::make_unique<TextComponentMarquee>(Direction::Horizontal::LEFT, 1)),
      clock_gfx_(icon(Graphics::SpriteSheet::LVTILESET_UNIVERSAL, 40, 0)),
      clock_gfx_pos_{ 112, VERTICAL_POS, ICON_SIZE, ICON_SIZE },
      clock_(std::move(clock)),
      lv_select_gem_icon_pos_{ 8, VERTICAL_POS_LEVEL_SELECT, ICON_SIZE, ICON_SIZE }
{
    // -1 means no score yet: it is shown as a dash, and even a win with 0 gems beats it.
    gem_scores_.fill(-1);
    time_scores_.fill(-1);
    // Give the news line room for the longest message now, so swapping
    // messages during play never allocates.
    marquee_.replaceWords(std::string(longestLength(marquee_messages_), ' '));
    setMarqueeMessage(0);
}

Inventory::~Inventory() = default;

void Inventory::init(std::unique_ptr<Clock> clock, MarqueeRandom& news)
{
    clock_ = std::move(clock);
    marquee_.setX(MARQUEE_START_X);
    setMarqueeMessage(randomMarqueeIndex(news));
    // Ends a roll cut short by leaving the level select screen, so the next visit rolls only
    // through what has been banked since.
    total_funds_shown_ = total_funds_;
}

void Inventory::initLevelSelect(bool won)
{
    if (won)
    {
        // Summed in 64 bits: two large amounts must clamp, not wrap.
        const long long total = static_cast<long long>(total_funds_) + funds_.value();
        total_funds_ = static_cast<int>(std::min<long long>(total, TOTAL_FUNDS_MAX));
    }
    reset();
}

void Inventory::reset()
{
    hearts_ = HEARTS_MAX;
    funds_ = 0;
    funds_shown_ = 0;
}

// Levels out of range are ignored. A clock must be present, because its time is read here without
// a check. More gems and less time win: a stored 40 seconds gives way to 35 but not to 50, and
// each score is judged separately.
void Inventory::recordVictory(int level)
{
    if (!isInLevelBoundaries(level))
        return;
    victories_[level] = true;
    if (funds() > gem_scores_[level])
        gem_scores_[level] = funds();
    // A stored time below 1 counts as none, so it is always replaced.
    const int time = clockTime();
    if (time < time_scores_[level] || time_scores_[level] < 1)
        time_scores_[level] = time;
}

void Inventory::update(MarqueeRandom& news)
{
    if (funds_shown_ < funds_.value())
        funds_shown_ += FUNDS_ROLL;
    if (funds_shown_ > funds_.value())
        funds_shown_ -= FUNDS_ROLL;

    marquee_.update();
    // Asked after the line has moved, so a wrap and its new message fall in the same frame.
    if (marquee_.flipped())
        setMarqueeMessage(randomMarqueeIndex(news));

    if (clock_)
        clock_->update();
}

void Inventory::updateLevelSelect()
{
    if (total_funds_shown_ < total_funds_)
        total_funds_shown_ += TOTAL_FUNDS_ROLL;
    // Closes a last gap smaller than a step. From 0 to 250 the number shows 100, then reaches 200
    // and jumps to 250 in the same frame.
    if (total_funds_ - total_funds_shown_ < TOTAL_FUNDS_ROLL)
        total_funds_shown_ = total_funds_;
}

void Inventory::render(Graphics& graphics)
{
    // The backdrop goes first, as everything after it is drawn on top.
    graphics.renderRect(bg_pos_, BACKDROP_COLOR, 255);
    gem_icon_gfx_.render(graphics, gem_icon_pos_, nullptr, false);
    Text::renderNumber(graphics, funds_shown_, FUNDS_X, VERTICAL_POS, FUNDS_DIGITS, Text::FontShade::DARK_GRAY);
    // A copy is moved along the row, so the stored position stays at the first heart. Three hearts
    // fill x 80 to 103, short of the clock icon at 112.
    SDL_Rect heart = heart_icon_pos_;
    for (int i = 0; i < hearts_; ++i)
    {
        heart_icon_gfx_.render(graphics, heart, nullptr, false);
        heart.x += ICON_SIZE;
    }
    marquee_.render(graphics);
    if (clock_)
    {
        clock_->render(graphics, CLOCK_X, VERTICAL_POS);
        clock_gfx_.render(graphics, clock_gfx_pos_, nullptr, false);
    }
}

void Inventory::renderLevelSelect(Graphics& graphics)
{
    gem_icon_gfx_.render(graphics, lv_select_gem_icon_pos_, nullptr, false);
    Text::renderNumber(graphics, total_funds_shown_, LEVEL_SELECT_FUNDS_X, VERTICAL_POS_LEVEL_SELECT,
                       TOTAL_FUNDS_DIGITS, Text::FontShade::BLACK);
}

void Inventory::addFunds(int n)
{
    funds_ += n;
}

void Inventory::loseFunds(int n)
{
    funds_ -= n;
}

void Inventory::setFunds(int n)
{
    funds_ = n;
    // Read back from the counter rather than taken from n, so the bar shows what is really held.
    // It jumps there at once, where addFunds and loseFunds leave the shown number to roll.
    funds_shown_ = funds_.value();
}

bool Inventory::victory(int level) const
{
    // The range test comes first and keeps a bad level from indexing the array.
    return isInLevelBoundaries(level) && victories_[level];
}

std::string Inventory::gemScore(int level) const
{
    // A level out of range gives an empty text here, while timeScore gives a dash for it.
    if (!isInLevelBoundaries(level))
        return "";
    if (gem_scores_[level] < 0)
        return "-";
    return Text::formatNumDigitPadding(gem_scores_[level], FUNDS_DIGITS);
}

std::string Inventory::timeScore(int level) const
{
    if (!isInLevelBoundaries(level) || time_scores_[level] < 0)
        return "-";
    return Clock::timeToString(time_scores_[level]);
}

int Inventory::marqueeIndex(long long r)
{
    // Multiplied in 64 bits, since ten times a draw can exceed an int. Draws up to 214748364 give
    // 0 and 214748365 gives 1; only MAX itself gives 10, which is no message and becomes -1.
    const long long index = r * MARQUEE_COUNT / RAND_LIMIT;
    return index < MARQUEE_COUNT ? static_cast<int>(index) : -1;
}

int Inventory::randomMarqueeIndex(MarqueeRandom& news)
{
    // Starts below zero so that at least one number is drawn; a rejected draw still advances the
    // generator.
    int index = -1;
    while (index < 0)
        index = marqueeIndex(news.next());
    return index;
}

std::string Inventory::randomMarqueeMessage(MarqueeRandom& news)
{
    return marquee_messages_[randomMarqueeIndex(news)];
}

void Inventory::setMarqueeMessage(int index)
{
    // The index is not checked, so it must be 0 to 9, as the draw above ensures.
    marquee_.replaceWords(marquee_messages_[index]);
}
