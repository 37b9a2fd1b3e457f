#include "progress/inventory.hpp"

#include "render/graphics.hpp"
#include "render/text_component_marquee.hpp"

#include <algorithm>
#include <cstdlib>
#include <string_view>

namespace
{
    constexpr long long RAND_LIMIT = 2147483647;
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

    template <std::size_t N>
    std::size_t longestLength(const std::array<const char*, N>& texts)
    {
        std::size_t longest = 0;
        for (const char* t : texts)
            longest = std::max(longest, std::string_view(t).size());
        return longest;
    }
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
    gem_scores_.fill(-1);
    time_scores_.fill(-1);
    // Give the news line room for the longest message now, so swapping
    // messages during play never allocates.
    marquee_.replaceWords(std::string(longestLength(marquee_messages_), ' '));
    setMarqueeMessage(0);
}

Inventory::~Inventory() = default;

void Inventory::init(std::unique_ptr<Clock> clock)
{
    clock_ = std::move(clock);
    marquee_.setX(MARQUEE_START_X);
    setMarqueeMessage(randomMarqueeIndex());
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

void Inventory::update()
{
    if (funds_shown_ < funds_.value())
        funds_shown_ += FUNDS_ROLL;
    if (funds_shown_ > funds_.value())
        funds_shown_ -= FUNDS_ROLL;

    marquee_.update();
    if (marquee_.flipped())
        setMarqueeMessage(randomMarqueeIndex());

    if (clock_)
        clock_->update();
}

void Inventory::updateLevelSelect()
{
    if (total_funds_shown_ < total_funds_)
        total_funds_shown_ += TOTAL_FUNDS_ROLL;
    if (total_funds_ - total_funds_shown_ < TOTAL_FUNDS_ROLL)
        total_funds_shown_ = total_funds_;
}

void Inventory::render(Graphics& graphics)
{
    graphics.renderRect(bg_pos_, BACKDROP_COLOR, 255);
    gem_icon_gfx_.render(graphics, gem_icon_pos_, nullptr, false);
    Text::renderNumber(graphics, funds_shown_, FUNDS_X, VERTICAL_POS, FUNDS_DIGITS, Text::FontShade::DARK_GRAY);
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
    funds_shown_ = funds_.value();
}

bool Inventory::victory(int level) const
{
    return isInLevelBoundaries(level) && victories_[level];
}

std::string Inventory::gemScore(int level) const
{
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
    const long long index = r * MARQUEE_COUNT / RAND_LIMIT;
    return index < MARQUEE_COUNT ? static_cast<int>(index) : -1;
}

int Inventory::randomMarqueeIndex()
{
    int index = -1;
    while (index < 0)
        index = marqueeIndex(std::rand());
    return index;
}

std::string Inventory::randomMarqueeMessage()
{
    return marquee_messages_[randomMarqueeIndex()];
}

void Inventory::setMarqueeMessage(int index)
{
    marquee_.replaceWords(marquee_messages_[index]);
}
