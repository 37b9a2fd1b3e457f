// Everything that counts for as long as the game runs: the frame count across
// its wraps, and the clock, the funds and the timers over far longer runs than
// a level lasts. Under UndefinedBehaviorSanitizer an overflow fails here.
#include "core/counter.hpp"
#include "core/direction.hpp"
#include "core/frame_count.hpp"
#include "core/game.hpp"
#include "core/game_state.hpp"
#include "core/timers/timer_repeat.hpp"
#include "core/timers/timer_simple.hpp"
#include "core/timers/timer_switch.hpp"
#include "progress/clock.hpp"
#include "progress/inventory.hpp"

#include "support/render_support.hpp"
#include "support/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
    using Direction::Vertical;

    // A state that neither updates nor draws, so the pixel read back after a frame shows the
    // backdrop that its palette set gives.
    class StillState : public GameState
    {
    public:
        explicit StillState(Palette::PaletteSet set) : GameState(StateID::__NULL, set) {}
        void update(Game&, Input&, Graphics&) override {}
        void stateRender(Graphics&) override {}
        void init(Game&, Graphics&) override {}
        void backFromPop(Game&, Graphics&) override {}
    };

    struct Wrap
    {
        const char* name;
        std::uint64_t start;
        std::vector<int> intervals;
    };

    // Each run starts 300 frames before a wrap and lasts 512, so the wrap comes at i = 300 and 212
    // counts are checked from there on. The third start, the maximum less 299, is 2^64 - 300.
    TEST(FrameCount, NextFrameKeepsItsRhythmAcrossEveryWrap)
    {
        // Where a 32-bit signed or unsigned count would wrap, and where the
        // 64-bit one does. Across the last only intervals that divide 2^64
        // keep their rhythm, and those are the only ones the game asks for.
        const Wrap wraps[] = {
            { "2^31", (std::uint64_t { 1 } << 31) - 300, { 1, 3, 7, 8, 60, 256 } },
            { "2^32", (std::uint64_t { 1 } << 32) - 300, { 1, 3, 7, 8, 60, 256 } },
            { "2^64", std::numeric_limits<std::uint64_t>::max() - 299, { 1, 2, 8, 256 } },
        };
        ScratchFolder pictures;
        Game game(Graphics::Output::OFFSCREEN, pictures.path());
        // Background index 9 flashes white in the first 8 of every 256 frames.
        game.changeState(std::make_unique<StillState>(Palette::PaletteSet { Palette::PaletteType::GRAYSCALE, 9 }));
        const SDL_Color white = { 255, 255, 255, 255 };
        for (const Wrap& wrap : wraps)
        {
            SCOPED_TRACE(wrap.name);
            FrameCount::setFrames(wrap.start);
            // Any 512 counts in a row hold two full periods of 256 wherever the run starts, even
            // across the last wrap, because 256 divides 2^64. The sum therefore does not depend on
            // where in a period the run begins.
            int lit = 0;
            for (std::uint64_t i = 0; i < 512; ++i)
            {
                const std::uint64_t count = wrap.start + i; // wraps with the game's count
                ASSERT_EQ(FrameCount::frames(), count);
                for (int interval : wrap.intervals)
                {
                    // nextFrame() must hold in the first frames of each interval, as many as its
                    // second argument says: with 7 and 2, for counts whose remainder is 0 or 1.
                    // With 1 and 2 it holds on every frame.
                    ASSERT_EQ(FrameCount::nextFrame(interval, 1), count % interval == 0) << i << " of " << interval;
                    ASSERT_EQ(FrameCount::nextFrame(interval, 2), count % interval < 2) << i << " of " << interval;
                }
                game.runFrame();
                lit += render_support::sameRgb(render_support::pixelAt(game.graphics().target(), 160, 88), white);
            }
            EXPECT_EQ(lit, 2 * 8) << "two periods of 256 frames flash 8 frames each";
        }

        // A remainder by an interval of 0 is undefined, so this case needs its own answer; a
        // negative interval and a length of 0 give false too.
        EXPECT_FALSE(FrameCount::nextFrame(0, 1));
        EXPECT_FALSE(FrameCount::nextFrame(-4, 1));
        EXPECT_FALSE(FrameCount::nextFrame(4, 0));

        // The count is shared by the program and not held by one Game, so the leftover 12345 shows
        // that building a Game resets it.
        FrameCount::setFrames(12345);
        Game second(Graphics::Output::OFFSCREEN, pictures.path());
        EXPECT_EQ(FrameCount::frames(), 0u) << "every game counts its own frames from 0";
    }

    TEST(LongRun, CountersClampAtTheirLimitsWhateverTheAmount)
    {
        constexpr int BIG = std::numeric_limits<int>::max();
        constexpr int SMALL = std::numeric_limits<int>::min();
        Counter clamped(5, 9, 0, false, false);
        // 5 + BIG does not fit an int, so the step has to be clamped without first being computed
        // as a plain int sum.
        clamped += BIG;
        EXPECT_EQ(clamped.value(), 9);
        clamped -= BIG;
        EXPECT_EQ(clamped.value(), 0);
        EXPECT_EQ((clamped + BIG), 9);
        EXPECT_EQ((clamped - BIG), 0);
        // 0 - SMALL would be 2147483648, one more than an int holds, so the value stops at BIG and
        // not at the upper limit of 9.
        clamped -= SMALL; // a negative step up is not tested against the upper limit
        EXPECT_EQ(clamped.value(), BIG);

        Counter whole(0, BIG, SMALL, false, false);
        whole = BIG;
        ++whole;
        EXPECT_EQ(whole.value(), BIG);
        whole = SMALL;
        --whole;
        EXPECT_EQ(whole.value(), SMALL);
        // With true as the fourth argument the counter cycles: a step past the upper limit lands
        // on the lower one instead of staying put.
        Counter cycling(0, BIG, 0, true, false);
        cycling = BIG;
        ++cycling;
        EXPECT_EQ(cycling.value(), 0);

        Inventory inventory(std::make_unique<Clock>(0, Vertical::UP, 599));
        for (int i = 0; i < 100000; ++i)
            inventory.addFunds(500);
        EXPECT_EQ(inventory.funds(), Inventory::FUNDS_MAX);
        inventory.addFunds(BIG);
        EXPECT_EQ(inventory.funds(), Inventory::FUNDS_MAX);
        inventory.loseFunds(BIG);
        EXPECT_EQ(inventory.funds(), 0);
        inventory.setFunds(SMALL);
        EXPECT_EQ(inventory.funds(), 0);

        // Twenty thousand won levels at the most funds a level holds.
        for (int i = 0; i < 20000; ++i)
        {
            inventory.setFunds(Inventory::FUNDS_MAX);
            inventory.initLevelSelect(true);
        }
        EXPECT_EQ(inventory.totalFunds(), Inventory::TOTAL_FUNDS_MAX);
        // The shown total moves towards the real one over repeated calls. The cap of 10000000
        // turns a display that gets stuck into a failed check below instead of an endless loop.
        for (int i = 0; i < 10000000 && inventory.totalFundsShown() < inventory.totalFunds(); ++i)
            inventory.updateLevelSelect();
        EXPECT_EQ(inventory.totalFundsShown(), Inventory::TOTAL_FUNDS_MAX);
    }

    TEST(LongRun, ClocksTimersAndTheNewsLineStayInRangeOverHoursOfPlay)
    {
        // This makes 648000 frames, or 10800 seconds at 60 frames a second, far past the clocks'
        // limits of 599 and 60 seconds.
        constexpr int HOURS_OF_FRAMES = 3 * 60 * 60 * 60;

        Clock up(0, Vertical::UP, 599);
        Clock down(0, Vertical::DOWN, 60);
        TimerRepeat repeat(8, true, 0, Vertical::UP);
        TimerSimple simple(48, false, 0, Vertical::UP);
        simple.start();
        TimerSwitch flip(16, true, 0, Vertical::UP);
        TimerRepeat falling(0, true, 30, Vertical::DOWN);
        // Each extreme starts at the opposite end of its range and is updated every frame, because
        // the final counter alone would not show a value that left the range for a moment.
        int repeat_highest = 0;
        int flip_highest = 0;
        int falling_lowest = 30;
        int falling_highest = 0;
        for (int frame = 0; frame < HOURS_OF_FRAMES; ++frame)
        {
            up.update();
            down.update();
            repeat.update();
            simple.update();
            flip.update();
            falling.update();
            repeat_highest = std::max(repeat_highest, repeat.counter());
            flip_highest = std::max(flip_highest, flip.counter());
            falling_lowest = std::min(falling_lowest, falling.counter());
            falling_highest = std::max(falling_highest, falling.counter());
        }
        EXPECT_EQ(up.totalSeconds(), 599);
        EXPECT_EQ(up.shownSeconds(), 599);
        // A DOWN clock still counts its elapsed seconds up to the limit; what it shows is the
        // remainder, 60 - 60 = 0.
        EXPECT_EQ(down.totalSeconds(), 60);
        EXPECT_EQ(down.shownSeconds(), 0);
        EXPECT_LE(repeat_highest, 8);
        EXPECT_TRUE(simple.done());
        EXPECT_EQ(simple.counter(), 48);
        EXPECT_LE(flip_highest, 16);
        EXPECT_GE(falling_lowest, 0);
        EXPECT_LE(falling_highest, 30);

        // The news line keeps wrapping round the screen with one of its messages.
        MarqueeRandom news;
        Inventory inventory(std::make_unique<Clock>(0, Vertical::UP, 599));
        const std::vector<std::string> messages(Inventory::marquee_messages_.begin(),
                                                Inventory::marquee_messages_.end());
        std::size_t longest = 0;
        for (const std::string& m : messages)
            longest = std::max(longest, m.size());
        int wraps = 0;
        for (int frame = 0; frame < HOURS_OF_FRAMES / 10; ++frame)
        {
            inventory.update(news);
            const Text& line = inventory.marquee();
            ASSERT_LE(line.x(), 320);
            // A line may leave the screen on the left by its full width, at 8 pixels a character,
            // plus one pixel: a longest message of 40 characters would allow -321.
            ASSERT_GE(line.x(), -static_cast<int>(longest) * 8 - 1);
            wraps += line.flipped();
        }
        EXPECT_GT(wraps, 20);
        EXPECT_NE(std::find(messages.begin(), messages.end(), inventory.marquee().words()), messages.end());
        // Updating the inventory also runs its clock. The loop's 64800 frames are 1080 seconds at
        // 60 frames a second, so the clock has reached 599 and must stay there.
        EXPECT_EQ(inventory.clockTime(), 599);
    }
}
