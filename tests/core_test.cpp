/*
 * Checks the small core types that the rest of the game counts, measures and reads keys with: unit
 * conversion, directions, counters, timers and input. The timer tests step a timer one update at a
 * time and compare the exact update numbers at which it reports, so a shift of one update fails.
 * The input tests feed key and controller events by hand and call update() to end a frame, because
 * a press or a release lasts for one frame while a hold lasts until it is let go. Each test builds
 * its own objects, so no state passes from one to another.
 */
#include "core/counter.hpp"
#include "core/direction.hpp"
#include "core/input.hpp"
#include "core/timers/timer_repeat.hpp"
#include "core/timers/timer_simple.hpp"
#include "core/timers/timer_switch.hpp"
#include "core/unit.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
    using Direction::Horizontal;
    using Direction::Simple;
    using Direction::Vertical;

    TEST(Units, ConversionsTruncateTowardZero)
    {
        struct Case { int in; int pixels; int blocks_from_pixels; int blocks_from_subpixels; };
        // Each input goes through all three conversions, once read as pixels and twice as
        // subpixels. The negative rows tell truncation from rounding down: -1500 / 1000 gives -1
        // and -1500 / 16 gives -93, where rounding down would give -2 and -94.
        const Case cases[] = {
            // in, SubPixelsToPixels(in), PixelsToBlocks(in), SubPixelsToBlocks(in)
            { 1999, 1, 124, 0 },
            { -1500, -1, -93, 0 },
            { -999, 0, -62, 0 },
            { -1, 0, 0, 0 },
            { -17, 0, -1, 0 },
            { 16000, 16, 1000, 1 },
            { -32999, -32, -2062, -2 },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.in);
            EXPECT_EQ(Unit::SubPixelsToPixels(c.in), c.pixels);
            EXPECT_EQ(Unit::PixelsToBlocks(c.in), c.blocks_from_pixels);
            EXPECT_EQ(Unit::SubPixelsToBlocks(c.in), c.blocks_from_subpixels);
        }
        EXPECT_EQ(Unit::BlocksToSubPixels(3), 48000);
        EXPECT_EQ(Unit::MiniBlocksToPixels(-2), -16);

        // All four fields are converted on their own, the size as well as the position, so a
        // height of 999 subpixels becomes 0 pixels.
        const SDL_Rect box = { -1500, 2999, 16000, 999 };
        const SDL_Rect pixels = Unit::SubPixelsToPixels(box);
        EXPECT_EQ(pixels.x, -1);
        EXPECT_EQ(pixels.y, 2);
        EXPECT_EQ(pixels.w, 16);
        EXPECT_EQ(pixels.h, 0);
        EXPECT_EQ(box.x, -1500); // the argument is left alone
    }

    TEST(Directions, Conversions)
    {
        EXPECT_EQ(Direction::horizontalToSimple(Horizontal::LEFT), Simple::LEFT);
        EXPECT_EQ(Direction::horizontalToSimple(Horizontal::RIGHT), Simple::RIGHT);
        EXPECT_EQ(Direction::horizontalToSimple(Horizontal::__NULL), Simple::__NULL);
        EXPECT_EQ(Direction::verticalToSimple(Vertical::UP), Simple::UP);
        EXPECT_EQ(Direction::verticalToSimple(Vertical::DOWN), Simple::DOWN);
        EXPECT_EQ(Direction::verticalToSimple(Vertical::__NULL), Simple::__NULL);
        EXPECT_EQ(Direction::switchHorizontal(Horizontal::LEFT), Horizontal::RIGHT);
        EXPECT_EQ(Direction::switchHorizontal(Horizontal::RIGHT), Horizontal::LEFT);
        EXPECT_EQ(Direction::switchHorizontal(Horizontal::__NULL), Horizontal::__NULL);
    }

    TEST(Counter, JumpBackCycleIncludesTheUpperLimitAndNeverWrapsBackwards)
    {
        // The initial value is 0 and the limits are 3 and 0. The upper limit is itself a value of
        // the cycle: 3 is reported, and only the step past it goes back, which makes a cycle of
        // four values.
        Counter cycle(0, 3, 0, true, false);
        std::vector<int> seen;
        for (int i = 0; i < 5; ++i)
            seen.push_back((++cycle).value());
        EXPECT_EQ(seen, (std::vector<int> { 1, 2, 3, 0, 1 }));

        Counter at_zero(0, 3, 0, true, false);
        EXPECT_EQ((--at_zero).value(), 0);

        // Past a limit it returns to its initial value, not to the other limit.
        Counter from_two(2, 9, 0, true, false);
        // The initial value 2 differs from both limits, 9 and 0, so the result shows where the
        // counter goes: 9 + 1 passes the upper limit and gives 2, not 0, and 0 - 1 passes the
        // lower one and gives 2, not 9.
        from_two = 9;
        EXPECT_EQ((++from_two).value(), 2);
        from_two = 0;
        EXPECT_EQ((--from_two).value(), 2);
    }

    TEST(Counter, ClampingCounter)
    {
        // With the fourth argument false a change past a limit stops at that limit: 5 + 10 gives
        // 9, then 9 - 10 gives 0. Plain assignment is held to both limits.
        Counter c(5, 9, 0, false, false);
        c += 10;
        EXPECT_EQ(c.value(), 9);
        c -= 10;
        EXPECT_EQ(c.value(), 0);
        c = 12;
        EXPECT_EQ(c.value(), 9);
        c = -3;
        EXPECT_EQ(c.value(), 0);
        // The non-mutating forms test the same side as their mutating twins.
        c = 4;
        EXPECT_EQ(c + 100, 9);
        EXPECT_EQ(c - 100, 0);
        EXPECT_EQ(c.value(), 4);
        // Only the limit on the side of the change is tested.
        c += -10;
        // 4 + (-10) is below the lower limit, but += compares with the upper limit alone, so -6
        // stays. A caller that adds a negative amount must not count on the value staying in
        // range; the mirrored case below leaves 15 above a limit of 9.
        EXPECT_EQ(c.value(), -6);
        c.reset();
        EXPECT_EQ(c.value(), 5);
        c -= -10;
        EXPECT_EQ(c.value(), 15);
    }

    // The update numbers (from 1) after which a repeating timer reported a hit.
    template <typename T, typename Fired>
    std::vector<int> firings(T& timer, int updates, Fired fired)
    {
        // The state is sampled after each update and the numbering starts again at 1 on every
        // call. A state that lasts, such as done(), is therefore listed for each later update too,
        // not just for the first.
        std::vector<int> out;
        for (int n = 1; n <= updates; ++n)
        {
            timer.update();
            if (fired(timer))
                out.push_back(n);
        }
        return out;
    }

    TEST(Timers, RepeatingTimerPeriods)
    {
        struct Case
        {
            const char* name;
            int limit;
            // This changes the spacing of the hits and not just whether the timer runs at first:
            // with limit 8, hits come 7 updates apart when it is constructed running and 8 apart
            // when it is constructed stopped.
            bool starts_on;
            int start_count;
            Vertical direction;
            bool start_first;
            int updates;
            std::vector<int> hits;
        };
        // From count 0 the first hit comes one update after the limit is reached: limit 8 gives 9,
        // then 9 + 7 = 16. Starting at count 3 brings it forward by three, to 6. Calling start()
        // on a timer constructed running brings it forward by one, to 8. The clock's second thus
        // takes 61 updates the first time and 59 from then on.
        const Case cases[] = {
            { "running", 8, true, 0, Vertical::UP, false, 30, { 9, 16, 23, 30 } },
            { "stopped then started", 8, false, 0, Vertical::UP, true, 30, { 9, 17, 25 } },
            { "running and started again", 8, true, 0, Vertical::UP, true, 30, { 8, 15, 22, 29 } },
            { "running from a later count", 8, true, 3, Vertical::UP, false, 20, { 6, 13, 20 } },
            { "the clock's second", 60, true, 0, Vertical::UP, false, 180, { 61, 120, 179 } },
            { "limit 1", 1, true, 0, Vertical::UP, false, 5, { 2, 3, 4, 5 } },
            { "counting down", 0, true, 3, Vertical::DOWN, false, 6, { 4, 5, 6 } },
            { "__NULL counts up", 2, true, 0, Vertical::__NULL, false, 6, { 3, 4, 5, 6 } },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.name);
            TimerRepeat repeat(c.limit, c.starts_on, c.start_count, c.direction);
            // Built from the same arguments and started in the same way as the repeating timer, so
            // one list of hits serves for both.
            TimerSwitch flip(c.limit, c.starts_on, c.start_count, c.direction);
            if (c.start_first)
            {
                repeat.start();
                flip.start();
            }
            EXPECT_EQ(firings(repeat, c.updates, [](const TimerRepeat& t) { return t.hit(); }), c.hits);

            // A switch flips at the very updates a repeating timer fires.
            std::vector<int> flips;
            // Read after the optional start(), so that only changes made by update() count as
            // flips.
            bool last = flip.switchStatus();
            for (int n = 1; n <= c.updates; ++n)
            {
                flip.update();
                if (flip.switchStatus() != last)
                    flips.push_back(n);
                last = flip.switchStatus();
            }
            EXPECT_EQ(flips, c.hits);
        }
    }

    TEST(Timers, PausedTimerKeepsItsCountAndNeverFires)
    {
        TimerRepeat timer(8, true, 0, Vertical::UP);
        for (int i = 0; i < 5; ++i)
            timer.update();
        // The count stands at 5 here. The 20 updates during the pause must leave it there, so that
        // the hit comes 4 updates after resume(), at 5 + 4 = 9.
        timer.pause();
        EXPECT_TRUE(firings(timer, 20, [](const TimerRepeat& t) { return t.hit(); }).empty());
        EXPECT_EQ(timer.counter(), 5);
        timer.resume();
        // Five updates were done before the pause; the first hit was due at 9.
        EXPECT_EQ(firings(timer, 4, [](const TimerRepeat& t) { return t.hit(); }), (std::vector<int> { 4 }));

        TimerRepeat stopped(8, true, 0, Vertical::UP);
        for (int i = 0; i < 9; ++i)
            stopped.update();
        // Without a hit at this point the check after stop() would prove nothing. stop() clears
        // the hit at once, with no update in between.
        ASSERT_TRUE(stopped.hit());
        stopped.stop();
        EXPECT_FALSE(stopped.hit());
        EXPECT_FALSE(stopped.on());
    }

    TEST(Timers, SimpleTimerIsDoneOnceAndStaysDone)
    {
        TimerSimple timer(48, false, 0, Vertical::UP);
        timer.start();
        for (int i = 0; i < 48; ++i)
            timer.update();
        // Reaching the limit is not yet being done: update 48 brings the count to 48, and update
        // 49 sets done and turns the timer off without counting further.
        EXPECT_FALSE(timer.done());
        EXPECT_EQ(timer.counter(), 48);
        timer.update();
        EXPECT_TRUE(timer.done());
        EXPECT_FALSE(timer.on());
        for (int i = 0; i < 10; ++i)
            timer.update();
        EXPECT_TRUE(timer.done());
        EXPECT_EQ(timer.counter(), 48);

        // Unlike a repeating timer's hit, done survives stop(). Only start() clears it, and it
        // does so before any update.
        timer.stop();
        EXPECT_TRUE(timer.done());
        timer.start();
        EXPECT_FALSE(timer.done());
        EXPECT_EQ(timer.counter(), 0); // constructed stopped: restarts from 0

        // The guard's stun and the hydrant's wake-up: done L + 1 updates after start.
        for (const int limit : { 8, 32 })
        {
            TimerSimple t(limit, false, 0, Vertical::UP);
            t.start();
            // done() stays true, so the list runs from limit + 1 to limit + 5 and its front is the
            // update that finished the timer: 9 for limit 8, 33 for limit 32. The five spare
            // updates keep the list from being empty, which front() requires.
            EXPECT_EQ(firings(t, limit + 5, [](const TimerSimple& s) { return s.done(); }).front(), limit + 1);
        }
    }

    // Frames end with Input::update(), as the loop does.
    TEST(Input, LifeOfAKeyAcrossFrames)
    {
        Input input;
        // One key-down is a keyPress followed by a keyHold. Z serves both CONFIRM and JUMP, so a
        // single key answers for two actions.
        input.keyPress(SDLK_z);
        input.keyHold(SDLK_z);
        EXPECT_TRUE(input.pressed(Input::Action::CONFIRM));
        EXPECT_TRUE(input.pressed(Input::Action::JUMP));
        EXPECT_TRUE(input.held(Input::Action::JUMP));
        // Ends the frame: the press is forgotten, the hold is kept.
        input.update();

        // Key repeats while held are not new presses.
        for (int frame = 0; frame < 3; ++frame)
        {
            // The key is still held from the frame before, so this keyPress is ignored; otherwise
            // holding the key down would confirm or jump again on every repeat.
            input.keyPress(SDLK_z);
            input.keyHold(SDLK_z);
            EXPECT_FALSE(input.pressed(Input::Action::CONFIRM));
            EXPECT_TRUE(input.held(Input::Action::JUMP));
            EXPECT_FALSE(input.released(Input::Action::JUMP));
            input.update();
        }

        input.keyRelease(SDLK_z);
        EXPECT_TRUE(input.released(Input::Action::CONFIRM));
        EXPECT_FALSE(input.held(Input::Action::JUMP));
        input.update();
        EXPECT_FALSE(input.released(Input::Action::CONFIRM));

        // After the release the next key-down is a press again.
        input.keyPress(SDLK_z);
        input.keyHold(SDLK_z);
        EXPECT_TRUE(input.pressed(Input::Action::JUMP));
    }

    TEST(Input, ChangesBetweenTwoFrames)
    {
        // With no update() between the events, the release wipes out the press made in the same
        // frame. RUN and CANCEL both read X, so either can be asked.
        Input down_and_up;
        down_and_up.keyPress(SDLK_x);
        down_and_up.keyHold(SDLK_x);
        down_and_up.keyRelease(SDLK_x);
        EXPECT_FALSE(down_and_up.pressed(Input::Action::RUN)); // the press is lost
        EXPECT_TRUE(down_and_up.released(Input::Action::CANCEL));
        EXPECT_FALSE(down_and_up.held(Input::Action::RUN));

        Input up_and_down;
        up_and_down.keyPress(SDLK_x);
        up_and_down.keyHold(SDLK_x);
        // Puts the first press in an earlier frame, so that the press seen below can only come
        // from the second key-down. That press does not wipe out the release before it, and all
        // three states are true together.
        up_and_down.update();
        up_and_down.keyRelease(SDLK_x);
        up_and_down.keyPress(SDLK_x);
        up_and_down.keyHold(SDLK_x);
        EXPECT_TRUE(up_and_down.pressed(Input::Action::RUN));
        EXPECT_TRUE(up_and_down.released(Input::Action::RUN));
        EXPECT_TRUE(up_and_down.held(Input::Action::RUN));

        Input untouched;
        // Relies on the actions being numbered from 0 without gaps and ending with ESCAPE; an
        // action placed after it would go unchecked.
        for (int a = 0; a <= static_cast<int>(Input::Action::ESCAPE); ++a)
        {
            const auto action = static_cast<Input::Action>(a);
            EXPECT_FALSE(untouched.pressed(action) || untouched.released(action) || untouched.held(action));
        }
    }

    TEST(Input, EveryActionReadsItsKey)
    {
        // Written out by hand rather than taken from the game's own table, so a changed key fails
        // here. A new action needs its own row.
        const std::pair<Input::Action, SDL_Keycode> table[] = {
            { Input::Action::CONFIRM, SDLK_z }, { Input::Action::CANCEL, SDLK_x },
            { Input::Action::MENU, SDLK_c },    { Input::Action::JUMP, SDLK_z },
            { Input::Action::RUN, SDLK_x },     { Input::Action::MOVE_UP, SDLK_UP },
            { Input::Action::MOVE_RIGHT, SDLK_RIGHT }, { Input::Action::MOVE_DOWN, SDLK_DOWN },
            { Input::Action::MOVE_LEFT, SDLK_LEFT },   { Input::Action::EXTRA1, SDLK_a },
            { Input::Action::EXTRA2, SDLK_s },  { Input::Action::ESCAPE, SDLK_ESCAPE },
        };
        for (const auto& [action, key] : table)
        {
            SCOPED_TRACE(static_cast<int>(action));
            Input input;
            input.keyPress(key);
            input.keyHold(key);
            EXPECT_TRUE(input.pressed(action));
            EXPECT_TRUE(input.held(action));
            // No other key answers for this action.
            Input other;
            // Q is a key that no row of the table uses.
            other.keyPress(SDLK_q);
            other.keyHold(SDLK_q);
            EXPECT_FALSE(other.pressed(action));
        }
    }

    // SDL lets a controller's controls go before it reports it gone; should it
    // not, whatever the controller alone held is let go with it.
    TEST(Input, AControllerRemovedWhileHoldingLetsGoOfWhatOnlyItHeld)
    {
        using Control = Input::PadControl;
        Input input;
        input.padControl(7, Control::DPAD_RIGHT, true);
        input.padControl(7, Control::SOUTH_BUTTON, true);
        input.padControl(8, Control::STICK_RIGHT, true);
        input.keyPress(SDLK_z);
        input.keyHold(SDLK_z);
        // Clears the presses of the first frame, leaving three holders: controllers 7 and 8, which
        // both hold MOVE_RIGHT, and the keyboard, which holds JUMP.
        input.update();

        input.padRemoved(7);
        EXPECT_TRUE(input.held(Input::Action::MOVE_RIGHT)) << "the other controller's stick";
        EXPECT_TRUE(input.held(Input::Action::JUMP)) << "the keyboard's Z";
        // An action that something else still holds must not report a release, or the game would
        // see a key let go that is still down.
        EXPECT_FALSE(input.released(Input::Action::JUMP));
        EXPECT_FALSE(input.padHeld(7, Control::DPAD_RIGHT));
        input.padRemoved(8);
        // Controller 8 was the last to hold MOVE_RIGHT, so its removal ends the hold and reports a
        // release in the same frame, just as keyRelease does.
        EXPECT_FALSE(input.held(Input::Action::MOVE_RIGHT));
        EXPECT_TRUE(input.released(Input::Action::MOVE_RIGHT));
    }
}
