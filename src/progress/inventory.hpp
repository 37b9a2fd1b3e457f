#pragma once

#include "core/counter.hpp"
#include "progress/clock.hpp"
#include "render/text.hpp"
#include "sprites/sprite_graphics.hpp"

#include <SDL2/SDL_rect.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class Graphics;

// The news line's random numbers: the sequence the C library's rand() gives
// before anything seeds it (glibc's additive feedback generator, seeded with
// 1), held as a value instead of in hidden global state. Each Game starts one
// afresh, so every game of a process, the first included, shows the same news
// at the same frames.
class MarqueeRandom
{
public:
    static constexpr int MAX = 2147483647;

    explicit MarqueeRandom(std::uint32_t seed = 1);
    // The next number, 0 to MAX.
    int next();

private:
    static constexpr int DEGREE = 31;
    static constexpr int SEPARATION = 3;
    std::array<std::uint32_t, DEGREE> state_ {};
    int front_ = SEPARATION;
    int rear_ = 0;
};

// The player's progress for one run: the gems of the current level, the banked
// total, the hearts shown, which levels were won with their best scores, and the
// level clock. Also draws the in-level status bar and the level select line.
class Inventory
{
public:
    static constexpr int HEARTS_MAX = 3;
    static constexpr int FUNDS_MAX = 99999;
    static constexpr int TOTAL_FUNDS_MAX = 999999999;
    static constexpr int VERTICAL_POS = 152;
    static constexpr int FUNDS_X = 16;
    static constexpr int CLOCK_X = 120;
    static constexpr int VERTICAL_POS_LEVEL_SELECT = 160;
    static constexpr int LEVEL_COUNT = 10;
    static constexpr int MARQUEE_COUNT = 10;
    // How far the shown numbers move towards the real ones each frame.
    static constexpr int FUNDS_ROLL = 25;
    static constexpr int TOTAL_FUNDS_ROLL = 100;

    static const std::array<const char*, MARQUEE_COUNT> marquee_messages_;

    explicit Inventory(std::unique_ptr<Clock> clock);
    ~Inventory();
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // Start of every level: the new clock replaces the old, the news line
    // starts over with a message drawn from `news`.
    void init(std::unique_ptr<Clock> clock, MarqueeRandom& news);
    // Back at the level select screen: banks a won level's funds, then reset().
    void initLevelSelect(bool won);
    void reset();

    // Marks `level` won and keeps the funds and the clock's time as best scores
    // when they beat the stored ones. Call before initLevelSelect, which clears the funds.
    void recordVictory(int level);

    // A frame of the in-level bar; a news line that wraps draws its next message from `news`.
    void update(MarqueeRandom& news);
    void updateLevelSelect();
    void render(Graphics& graphics);
    void renderLevelSelect(Graphics& graphics);

    void addFunds(int n);
    void loseFunds(int n);
    void setFunds(int n);
    int funds() const { return funds_.value(); }
    int fundsShown() const { return funds_shown_; }
    int totalFunds() const { return total_funds_; }
    int totalFundsShown() const { return total_funds_shown_; }

    void loseHeart() { --hearts_; }
    void gainHeart() { ++hearts_; }
    int hearts() const { return hearts_; }
    static constexpr int maxHP() { return HEARTS_MAX; }

    int clockTime() const { return clock_->totalSeconds(); }
    Clock* clock() const { return clock_.get(); }

    bool victory(int level) const;
    std::string gemScore(int level) const;
    std::string timeScore(int level) const;
    static bool isInLevelBoundaries(int level) { return level >= 0 && level < LEVEL_COUNT; }

    static std::string randomMarqueeMessage(MarqueeRandom& news);
    // The message a draw r picks, or -1 when r must be drawn again.
    static int marqueeIndex(long long r);
    // Draws until a draw picks a message; what randomMarqueeMessage copies.
    static int randomMarqueeIndex(MarqueeRandom& news);
    const Text& marquee() const { return marquee_; }

private:
    std::array<bool, LEVEL_COUNT> victories_;
    std::array<int, LEVEL_COUNT> gem_scores_;
    std::array<int, LEVEL_COUNT> time_scores_;
    Counter funds_;
    int funds_shown_;
    int total_funds_;
    int total_funds_shown_;
    int hearts_;
    SDL_Rect bg_pos_;
    SpriteGraphics gem_icon_gfx_;
    SDL_Rect gem_icon_pos_;
    SpriteGraphics heart_icon_gfx_;
    SDL_Rect heart_icon_pos_;
    Text marquee_;
    SpriteGraphics clock_gfx_;
    SDL_Rect clock_gfx_pos_;
    std::unique_ptr<Clock> clock_;
    SDL_Rect lv_select_gem_icon_pos_;

    void setMarqueeMessage(int index);
};
