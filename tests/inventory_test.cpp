/*
 * Checks how Inventory and Clock change update by update and how the inventory is drawn. An
 * Inventory owns the Clock handed to it, takes one update per frame, and moves a level's funds to
 * the total on initLevelSelect(true), so the order of calls matters. Random news lines come from a
 * generator the caller holds, which lets a second one with the same seed predict them. The drawing
 * tests render offscreen and compare areas with pictures built from single items.
 */
#include "core/game.hpp"
#include "progress/clock.hpp"
#include "progress/inventory.hpp"
#include "render/graphics.hpp"
#include "render/text.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
    std::unique_ptr<Clock> upClock(int start = 0)
    {
        return std::make_unique<Clock>(start, Direction::Vertical::UP, 599);
    }

    std::vector<int> shownOver(Inventory& inventory, int frames)
    {
        MarqueeRandom news;
        std::vector<int> shown;
        for (int i = 0; i < frames; ++i)
        {
            inventory.update(news);
            shown.push_back(inventory.fundsShown());
        }
        return shown;
    }
}

// --- funds ---------------------------------------------------------------------

TEST(Inventory, FundsAreClampedToTheirBounds)
{
    struct Case { const char* what; std::function<void(Inventory&)> act; int funds; };
    const Case cases[] = {
        { "add past the top", [](Inventory& i) { i.addFunds(99900); i.addFunds(500); }, 99999 },
        { "lose below zero", [](Inventory& i) { i.addFunds(100); i.loseFunds(250); }, 0 },
        { "set above the top", [](Inventory& i) { i.setFunds(123456); }, 99999 },
        { "set below zero", [](Inventory& i) { i.setFunds(-5); }, 0 },
        { "add and lose", [](Inventory& i) { i.addFunds(500); i.loseFunds(100); }, 400 },
    };
    for (const Case& c : cases)
    {
        Inventory inventory(upClock());
        c.act(inventory);
        EXPECT_EQ(inventory.funds(), c.funds) << c.what;
    }
}

TEST(Inventory, TheShownFundsRollTwentyFiveAFrame)
{
    struct Case
    {
        const char* what;
        std::function<void(Inventory&)> before;
        std::function<void(Inventory&)> act;
        std::vector<int> shown;
    };
    // addFunds and loseFunds leave the shown value to roll, whereas setFunds changes it at once;
    // that is why losing 100 from 500 begins at 475. A step that would pass the real value is not
    // taken: with 60 the display goes 25, 50 and stays. The repeated last entries prove that it
    // has stopped.
    const Case cases[] = {
        { "a 250 gem", [](Inventory&) {}, [](Inventory& i) { i.addFunds(250); },
          { 25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 250 } },
        { "losing 100 from 500", [](Inventory& i) { i.setFunds(500); }, [](Inventory& i) { i.loseFunds(100); },
          { 475, 450, 425, 400, 400 } },
        { "set to 0 from 500 shows at once", [](Inventory& i) { i.setFunds(500); },
          [](Inventory& i) { i.setFunds(0); }, { 0, 0 } },
        { "an odd difference stops on the last step below", [](Inventory&) {},
          [](Inventory& i) { i.addFunds(60); }, { 25, 50, 50, 50 } },
    };
    for (const Case& c : cases)
    {
        Inventory inventory(upClock());
        c.before(inventory);
        c.act(inventory);
        EXPECT_EQ(shownOver(inventory, static_cast<int>(c.shown.size())), c.shown) << c.what;
    }

    Inventory full(upClock());
    full.addFunds(Inventory::FUNDS_MAX);
    // 3999 steps of 25 make 99975, and one more would pass 99999; 5000 frames are more than enough
    // to get there.
    shownOver(full, 5000);
    EXPECT_EQ(full.fundsShown(), 99975);
}

TEST(Inventory, WonFundsAreBankedLostOnesThrownAwayAndTheTotalSettlesExactly)
{
    Inventory inventory(upClock());
    inventory.addFunds(250);
    inventory.loseHeart();
    inventory.initLevelSelect(true);
    EXPECT_EQ(inventory.totalFunds(), 250);
    EXPECT_EQ(inventory.funds(), 0);
    EXPECT_EQ(inventory.fundsShown(), 0);
    EXPECT_EQ(inventory.hearts(), Inventory::HEARTS_MAX);

    // Within 100 of the total it jumps there.
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i)
    {
        inventory.updateLevelSelect();
        shown.push_back(inventory.totalFundsShown());
    }
    // The first update leaves 150 to go, so there is no jump. The second steps to 200, and the
    // last 50 are added in the same call. Unlike the roll during a level, this one ends on the
    // exact total.
    EXPECT_EQ(shown, (std::vector<int>{ 100, 250, 250 }));

    inventory.addFunds(900);
    inventory.initLevelSelect(false);
    EXPECT_EQ(inventory.totalFunds(), 250);
    EXPECT_EQ(inventory.funds(), 0);
}

TEST(Inventory, TheTotalStopsAtItsMaximum)
{
    Inventory inventory(upClock());
    // Bank in steps of the largest amount a level can hold.
    const int steps = Inventory::TOTAL_FUNDS_MAX / Inventory::FUNDS_MAX;
    for (int i = 0; i < steps; ++i)
    {
        inventory.addFunds(Inventory::FUNDS_MAX);
        inventory.initLevelSelect(true);
    }
    const int short_of_max = Inventory::TOTAL_FUNDS_MAX - inventory.totalFunds();
    ASSERT_LT(short_of_max, Inventory::FUNDS_MAX);
    // Being below FUNDS_MAX, the remainder fits in one level without being clamped. Stopping 100
    // short makes the next 500 cross the maximum part way, with 400 of it dropped.
    inventory.addFunds(short_of_max - 100);
    inventory.initLevelSelect(true);
    ASSERT_EQ(inventory.totalFunds(), Inventory::TOTAL_FUNDS_MAX - 100);
    inventory.addFunds(500);
    inventory.initLevelSelect(true);
    EXPECT_EQ(inventory.totalFunds(), Inventory::TOTAL_FUNDS_MAX);
    inventory.addFunds(Inventory::FUNDS_MAX);
    inventory.initLevelSelect(true);
    EXPECT_EQ(inventory.totalFunds(), Inventory::TOTAL_FUNDS_MAX);
}

// --- victories and scores ---------------------------------------------------------

TEST(Inventory, RecordsVictoriesAndBestScores)
{
    MarqueeRandom news;
    Inventory inventory(upClock());
    const int level = 2;
    EXPECT_FALSE(inventory.victory(level));
    EXPECT_EQ(inventory.gemScore(level), "-");
    EXPECT_EQ(inventory.timeScore(level), "-");

    struct Win { int funds; int seconds; const char* gems; const char* time; };
    // The wins run in order on one inventory, so each row is judged against the records left by
    // those before it. Funds and time are kept separately: the last row improves the time alone.
    const Win wins[] = {
        { 0, 0, "000000", "0:00" },
        { 300, 75, "000300", "1:15" },   // a stored time of 0 counts as none
        { 100, 80, "000300", "1:15" },   // neither beats the record
        { 300, 70, "000300", "1:10" },
    };
    for (const Win& w : wins)
    {
        inventory.init(upClock(w.seconds), news);
        inventory.setFunds(w.funds);
        // The victory has to be recorded before initLevelSelect, which sets the level's funds to 0
        // and would leave nothing to score.
        inventory.recordVictory(level);
        inventory.initLevelSelect(true);
        EXPECT_TRUE(inventory.victory(level));
        EXPECT_EQ(inventory.gemScore(level), w.gems) << w.funds << " at " << w.seconds;
        EXPECT_EQ(inventory.timeScore(level), w.time) << w.funds << " at " << w.seconds;
    }
    EXPECT_FALSE(inventory.victory(level + 1));
    // Funds are banked even when no record is beaten: 0 + 300 + 100 + 300.
    EXPECT_EQ(inventory.totalFunds(), 700);
}

TEST(Inventory, LevelNumbersOutsideTheListGiveNoScores)
{
    Inventory inventory(upClock());
    for (int level : { -1, 10 })
    {
        inventory.recordVictory(level);
        EXPECT_FALSE(inventory.victory(level));
        EXPECT_EQ(inventory.gemScore(level), "");
        EXPECT_EQ(inventory.timeScore(level), "-");
        EXPECT_FALSE(Inventory::isInLevelBoundaries(level));
    }
}

// --- clock ----------------------------------------------------------------------

TEST(Clock, SecondsAdvanceOnTheSixtySecondUpdateThenEveryFiftyNine)
{
    Clock clock(0, Direction::Vertical::UP, 599);
    std::vector<int> advanced_at;
    // The test's name means the 62nd update, not a count of seconds. The bound is 62 + 177 = 239,
    // so the fourth advance falls on the last update.
    for (int update = 1; update <= 62 + 59 * 3; ++update)
    {
        const int before = clock.totalSeconds();
        clock.update();
        if (clock.totalSeconds() != before)
            advanced_at.push_back(update);
    }
    EXPECT_EQ(advanced_at, (std::vector<int>{ 62, 121, 180, 239 }));
}

TEST(Clock, ACountDownShowsTheSecondsLeftAndStopsAtZero)
{
    // totalSeconds counts up even here; counting down shows in shownSeconds, which is the limit
    // less the total. At the start that is 60, and after the first beat at update 62 it is 59.
    Clock clock(0, Direction::Vertical::DOWN, 60);
    EXPECT_EQ(Clock::timeToString(clock.shownSeconds()), "1:00");
    for (int i = 0; i < 62; ++i)
        clock.update();
    EXPECT_EQ(Clock::timeToString(clock.shownSeconds()), "0:59");

    // The first beat comes at update 62 and the other 59 follow 59 updates apart, which gives
    // 3543. The loop ends at 3542, one update short, so the total is still 59.
    const int sixtieth_beat = 62 + 59 * 59;
    for (int update = 63; update < sixtieth_beat; ++update)
        clock.update();
    EXPECT_FALSE(clock.hitLimit());
    EXPECT_EQ(Clock::timeToString(clock.shownSeconds()), "0:01");
    clock.update();
    EXPECT_TRUE(clock.hitLimit());
    EXPECT_EQ(clock.totalSeconds(), 60);
    for (int i = 0; i < 500; ++i)
        clock.update();
    EXPECT_EQ(clock.totalSeconds(), 60);
    EXPECT_EQ(Clock::timeToString(clock.shownSeconds()), "0:00");
}

TEST(Clock, CountingUpStopsAtTheLimit)
{
    Clock clock(598, Direction::Vertical::UP, 599);
    // These 357 updates span six beats, but the clock starts one second under its limit: the first
    // beat takes it to 599 and the rest add nothing.
    for (int i = 0; i < 62 + 59 * 5; ++i)
        clock.update();
    EXPECT_EQ(clock.totalSeconds(), 599);
    EXPECT_EQ(Clock::timeToString(clock.shownSeconds()), "9:59");
}

TEST(Clock, TimesAreWrittenMinutesColonTwoDigitSeconds)
{
    const std::pair<int, const char*> cases[] = { { 0, "0:00" }, { 5, "0:05" }, { 75, "1:15" }, { 599, "9:59" } };
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(Clock::timeToString(seconds), text);
}

// --- news line --------------------------------------------------------------------

TEST(Inventory, TheRandomMessageIsScaledFromTheFullRangeOfRand)
{
    // The results agree with r * 10 / 2147483647 rounded down: 214748364 * 10 falls 7 short of the
    // divisor and gives 0, while the next r gives 1. The largest r would give 10, past index 9, so
    // it yields -1 instead. The product does not fit in 32 bits.
    const std::pair<long long, int> cases[] = {
        { 0, 0 },
        { 214748364, 0 },
        { 214748365, 1 },
        { 1073741823, 4 },
        { 1073741824, 5 },
        { 2147483646, 9 },
        { 2147483647, -1 }, // drawn again
    };
    for (const auto& [r, index] : cases)
        EXPECT_EQ(Inventory::marqueeIndex(r), index) << r;
}

TEST(Inventory, EveryNewsLineUsesOnlyCharactersTheFontHas)
{
    for (const char* message : Inventory::marquee_messages_)
    {
        const std::string text = message;
        for (std::size_t i = 0; i < text.size(); ++i)
        {
            unsigned char c = static_cast<unsigned char>(text[i]);
            // A byte with the top bit set opens a two-byte UTF-8 character, and the font is looked
            // up by the second byte: C2 A1 is tested as A1. Longer sequences are not handled, so
            // the messages have to keep to two bytes.
            if (c & 0x80)
                c = static_cast<unsigned char>(text[++i]);
            // glyph gives 0 for '0' as well, so that character is let through by name.
            EXPECT_TRUE(Text::glyph(c) != 0 || c == '0') << "byte " << int(c) << " in: " << text;
        }
    }
    const std::string seventh = Inventory::marquee_messages_[7];
    EXPECT_EQ(seventh.rfind("NEWSFLASH: ", 0), 0u);
    EXPECT_TRUE(seventh.ends_with(" Details @ 11."));
    const std::string fifth = Inventory::marquee_messages_[5];
    // The literal is split because a hex escape takes in as many hex digits as follow, and the A
    // would become part of \xA1.
    EXPECT_EQ(fifth, "\xC2\xA1" "A" + std::string(50, 'H') + "!");
}

TEST(Inventory, TheNewsLineScrollsLeftAndTakesANewMessageWhenItWraps)
{
    MarqueeRandom news;
    // Both generators start from the same default seed. The twin must be asked for one message
    // each time the inventory picks one, or the two fall out of step.
    MarqueeRandom twin;
    Inventory inventory(upClock());
    EXPECT_EQ(inventory.marquee().words(), Inventory::marquee_messages_[0]);
    EXPECT_EQ(inventory.marquee().x(), 320);
    inventory.update(news);
    EXPECT_EQ(inventory.marquee().x(), 319);

    // Message 0 has 54 bytes: it has left the screen once x + 432 < 0.
    for (int i = 1; i < 320 + 432; ++i)
        inventory.update(news);
    // At -432 the text's right edge sits at 0, which is not yet below it, so message 0 stays; the
    // next update would reach -433 and wraps to 320 instead.
    EXPECT_EQ(inventory.marquee().x(), -432);
    inventory.update(news);
    EXPECT_EQ(inventory.marquee().x(), 320);
    EXPECT_TRUE(inventory.marquee().flipped());
    EXPECT_EQ(inventory.marquee().words(), Inventory::randomMarqueeMessage(twin));

    // A level's start draws the next message from the same generator.
    inventory.init(upClock(), news);
    EXPECT_EQ(inventory.marquee().x(), 320);
    EXPECT_EQ(inventory.marquee().words(), Inventory::randomMarqueeMessage(twin));
}

TEST(Inventory, TheNewsGeneratorDrawsWhatAnUnseededRandDraws)
{
    // The C library promises an unseeded rand() draws what srand(1) starts;
    // the game's first news lines are those draws. Other seeds follow the
    // library's seeding too, the large one through its signed arithmetic.
    for (const unsigned seed : { 1u, 0u, 12345u, 3000000000u })
    {
        // Seed 0 is compared with srand(1), so the generator has to treat the two alike. The test
        // holds just where the C library's rand uses the algorithm the generator reproduces.
        std::srand(seed == 0 ? 1 : seed);
        MarqueeRandom news(seed);
        for (int i = 0; i < 5000; ++i)
            ASSERT_EQ(news.next(), std::rand()) << "seed " << seed << ", draw " << i;
    }
}

// --- status bar -------------------------------------------------------------------

namespace
{
    // Draws into the game's offscreen target and compares areas of it.
    class Canvas
    {
    public:
        Graphics& g() { return game_.graphics(); }

        std::vector<std::uint32_t> capture(const std::function<void(Graphics&)>& draw)
        {
            g().presentScreen();
            // The fill gives each capture the same start, so two captures differ just by what was
            // drawn, and untouched pixels can be told from painted ones.
            SDL_FillRect(g().target(), nullptr, SDL_MapRGB(g().target()->format, 255, 0, 255));
            draw(g());
            g().presentScreen();
            SDL_Surface* t = g().target();
            // The pixels are copied out without row padding, so a later capture cannot alter an
            // earlier one. The copy reads four bytes per pixel and needs a 32-bit target.
            std::vector<std::uint32_t> out(static_cast<std::size_t>(t->w * t->h));
            for (int y = 0; y < t->h; ++y)
                for (int x = 0; x < t->w; ++x)
                    out[static_cast<std::size_t>(y * t->w + x)] =
                        *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(t->pixels)
                                                                + y * t->pitch + x * 4);
            return out;
        }

        // The status bar's backdrop with one item drawn on it.
        std::vector<std::uint32_t> backdropWith(const std::function<void(Graphics&)>& item)
        {
            return capture([&](Graphics& g) {
                g.renderRect({ 0, 144, 320, 32 }, 1, 255);
                item(g);
            });
        }

    private:
        Game game_{ Graphics::Output::OFFSCREEN };
    };

    bool sameArea(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b, SDL_Rect r)
    {
        // The row length of 320 is fixed here, so both captures must be that wide and the
        // rectangle must lie inside them.
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x)
                if (a[static_cast<std::size_t>(y * 320 + x)] != b[static_cast<std::size_t>(y * 320 + x)])
                    return false;
        return true;
    }

    void icon(Graphics& g, Graphics::SpriteSheet sheet, int fx, int fy, int x, int y)
    {
        g.renderObject(sheet, { fx, fy, 8, 8 }, { x, y, 8, 8 });
    }
}

TEST(StatusBar, DrawsEachItemInItsPlace)
{
    Canvas canvas;
    Inventory inventory(std::make_unique<Clock>(0, Direction::Vertical::DOWN, 60));
    // setFunds also sets the shown value, so 000250 appears without an update to roll it.
    inventory.setFunds(250);
    const auto bar = canvas.capture([&](Graphics& g) { inventory.render(g); });

    using Sheet = Graphics::SpriteSheet;
    // Each reference picture holds at most one group of items, and just that group's rectangle is
    // compared with the bar. Widths follow from 8 pixels per character: six digits make 48, and
    // the clock's icon with '1:00' makes 40.
    const auto blank = canvas.backdropWith([](Graphics&) {});
    const auto gem = canvas.backdropWith([](Graphics& g) { icon(g, Sheet::CHARSET, 32, 16, 8, 152); });
    const auto funds = canvas.backdropWith(
        [](Graphics& g) { Text::renderText(g, "000250", 16, 152, nullptr, Text::FontShade::DARK_GRAY, -1); });
    const auto hearts = canvas.backdropWith([](Graphics& g) {
        for (int x : { 80, 88, 96 })
            icon(g, Sheet::LVTILESET_UNIVERSAL, 32, 8, x, 152);
    });
    const auto clock = canvas.backdropWith([](Graphics& g) {
        icon(g, Sheet::LVTILESET_UNIVERSAL, 40, 0, 112, 152);
        Text::renderText(g, "1:00", 120, 152, nullptr, Text::FontShade::BLACK, -1);
    });
    const auto marquee = canvas.backdropWith([&](Graphics& g) {
        Text::renderText(g, Inventory::marquee_messages_[0], 320, 168, nullptr, Text::FontShade::BLACK, -1);
    });

    EXPECT_TRUE(sameArea(bar, canvas.capture([](Graphics&) {}), { 0, 0, 320, 144 })) << "nothing above the bar";
    EXPECT_TRUE(sameArea(bar, blank, { 0, 144, 320, 8 })) << "plain backdrop above the icons";
    EXPECT_TRUE(sameArea(bar, gem, { 8, 152, 8, 8 }));
    EXPECT_TRUE(sameArea(bar, funds, { 16, 152, 48, 8 }));
    EXPECT_TRUE(sameArea(bar, hearts, { 80, 152, 24, 8 }));
    EXPECT_TRUE(sameArea(bar, blank, { 104, 152, 8, 8 })) << "no fourth heart";
    EXPECT_TRUE(sameArea(bar, clock, { 112, 152, 40, 8 }));
    EXPECT_TRUE(sameArea(bar, blank, { 152, 152, 168, 8 }));
    EXPECT_TRUE(sameArea(bar, marquee, { 0, 160, 320, 16 })) << "the news line starts off the right edge";
    // If the gem's frame were blank, the gem comparison above would pass with no gem drawn.
    EXPECT_FALSE(sameArea(gem, blank, { 8, 152, 8, 8 })) << "the gem frame has pixels";
}

TEST(StatusBar, DrawsOneHeartPerHeartAndNoneAtZero)
{
    Canvas canvas;
    Inventory inventory(upClock());
    const auto blank = canvas.backdropWith([](Graphics&) {});
    for (int hearts = 3; hearts >= 0; --hearts)
    {
        const auto bar = canvas.capture([&](Graphics& g) { inventory.render(g); });
        const auto expected = canvas.backdropWith([&](Graphics& g) {
            for (int i = 0; i < hearts; ++i)
                icon(g, Graphics::SpriteSheet::LVTILESET_UNIVERSAL, 32, 8, 80 + 8 * i, 152);
        });
        EXPECT_TRUE(sameArea(bar, expected, { 80, 152, 32, 8 })) << hearts << " hearts";
        // The fourth call, made when the hearts are already at 0, sets up the check after the
        // loop.
        inventory.loseHeart();
    }
    EXPECT_TRUE(sameArea(canvas.capture([&](Graphics& g) { inventory.render(g); }), blank, { 80, 152, 32, 8 }))
        << "below zero draws none";
}

TEST(StatusBar, TheLevelSelectLineShowsTheGemAndANineDigitTotal)
{
    Canvas canvas;
    Inventory inventory(upClock());
    inventory.addFunds(1234);
    inventory.initLevelSelect(true);
    // The shown total climbs by 100 an update and jumps once it is near, so 1234 is reached after
    // 12 updates and 20 leave room.
    for (int i = 0; i < 20; ++i)
        inventory.updateLevelSelect();
    const auto line = canvas.capture([&](Graphics& g) { inventory.renderLevelSelect(g); });
    const auto expected = canvas.capture([](Graphics& g) {
        icon(g, Graphics::SpriteSheet::CHARSET, 32, 16, 8, 160);
        Text::renderText(g, "000001234", 16, 160, nullptr, Text::FontShade::BLACK, -1);
    });
    EXPECT_TRUE(sameArea(line, expected, { 0, 0, 320, 176 }));
}
