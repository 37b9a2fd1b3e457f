/*
 * Checks when each goal rule wins or fails a level and what it does to funds, wind and the
 * heroine. Most tests wrap one goal in Rule, which hands the same heroine, inventory and events to
 * the goal on each call, then read the won and failed flags. Rule updates only the goal, so a test
 * that needs time to pass must update the inventory itself before the call. The wall rule depends
 * on movement and collisions, so it runs in a PlayRoom instead.
 */
#include "harness/play_room.hpp"

#include "progress/avoid_money_goal.hpp"
#include "progress/avoid_walls_goal.hpp"
#include "progress/collect_goal.hpp"
#include "progress/starving_goal.hpp"
#include "progress/timed_goal.hpp"
#include "progress/windy_goal.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
    // A goal with a bare inventory and heroine, called once per frame.
    struct Rule
    {
        // Takes ownership of the goal and the clock. Without a clock the inventory gets one that
        // counts up; only the timed test passes its own.
        explicit Rule(std::unique_ptr<Goal> g, std::unique_ptr<Clock> clock = nullptr)
            : goal(std::move(g)),
              inventory(clock ? std::move(clock) : std::make_unique<Clock>(0, Direction::Vertical::UP, 599))
        {
        }
        void call()
        {
            ++calls;
            goal->update(hero, inventory, events);
        }

        std::unique_ptr<Goal> goal;
        Inventory inventory;
        PlayerSprite hero{ 0, 0 };
        EventSystem events;
        // The first call leaves this at 1, and the expected frame numbers below, such as 19 and
        // 79, include that first call.
        int calls = 0;
    };
}

TEST(Goals, MessagesTypesAndValues)
{
    using T = Goal::GoalType;
    struct Case { std::function<std::unique_ptr<Goal>()> make; T type; const char* message; int value; };
    // The inverted exclamation mark is its own literal because a hex escape runs on over any hex
    // digit: joined up, the C of "Collect" or the D of "Don't" would become part of it.
    const Case cases[] = {
        { [] { return std::make_unique<Goal>("Plain", T::NORMAL, 0); }, T::NORMAL, "Plain", 0 },
        { [] { return std::make_unique<CollectGoal>(10000); }, T::COLLECT, "\xC2\xA1" "Collect 10,000\t!", 10000 },
        { [] { return std::make_unique<CollectGoal>(1234567); }, T::COLLECT, "\xC2\xA1" "Collect 1,234,567\t!",
          1234567 },
        { [] { return std::make_unique<CollectGoal>(500); }, T::COLLECT, "\xC2\xA1" "Collect 500\t!", 500 },
        { [] { return std::make_unique<TimedGoal>(60); }, T::TIMED, "\xC2\xA1" "Don't let time run out!", 60 },
        { [] { return std::make_unique<StarvingGoal>(100); }, T::STARVING,
          "\xC2\xA1" "Don't let your money run out!", 100 },
        { [] { return std::make_unique<AvoidMoneyGoal>(); }, T::AVOID_MONEY, "\xC2\xA1" "Don't touch any money!", 0 },
        { [] { return std::make_unique<AvoidWallsGoal>(); }, T::AVOID_WALLS,
          "\xC2\xA1" "Don't bump into any walls!", 0 },
        { [] { return std::make_unique<WindyGoal>(Direction::Horizontal::LEFT, 100u); }, T::WINDY,
          "O, fun: a lazy wind gimmick.", -100 },
        { [] { return std::make_unique<WindyGoal>(Direction::Horizontal::RIGHT, 100u); }, T::WINDY,
          "O, fun: a lazy wind gimmick.", 100 },
    };
    for (const Case& c : cases)
    {
        const auto goal = c.make();
        EXPECT_EQ(goal->type(), c.type) << c.message;
        EXPECT_EQ(goal->message(), c.message);
        EXPECT_EQ(goal->value(), c.value) << c.message;
    }
}

TEST(Goals, ThePlainGoalChangesNothing)
{
    Rule rule(std::make_unique<Goal>("Plain", Goal::GoalType::NORMAL, 0));
    rule.inventory.addFunds(500);
    for (int i = 0; i < 100; ++i)
        rule.call();
    EXPECT_FALSE(rule.events.won_);
    EXPECT_FALSE(rule.events.failed_);
    EXPECT_EQ(rule.inventory.funds(), 500);
}

TEST(Goals, CollectIsWonOnTheFrameTheFundsReachTheAmount)
{
    Rule rule(std::make_unique<CollectGoal>(10000));
    rule.inventory.addFunds(9999);
    rule.call();
    EXPECT_FALSE(rule.events.won_);
    rule.inventory.addFunds(1);
    rule.call();
    EXPECT_TRUE(rule.events.won_);
    EXPECT_FALSE(rule.events.failed_);
}

TEST(Goals, TimedFailsOnTheFrameTheElapsedSecondsReachTheValue)
{
    Rule rule(std::make_unique<TimedGoal>(60), std::make_unique<Clock>(0, Direction::Vertical::DOWN, 60));
    MarqueeRandom news;
    while (!rule.events.failed_ && rule.calls < 10000)
    {
        // The clock moves before the goal looks at it, so the failure falls on the same pass in
        // which the time reaches 60.
        rule.inventory.update(news);
        rule.call();
        if (!rule.events.failed_)
        {
            ASSERT_LT(rule.inventory.clockTime(), 60);
        }
    }
    // Although this clock runs down, clockTime() gives the elapsed seconds, rising to the goal's
    // value.
    EXPECT_EQ(rule.inventory.clockTime(), 60);
    // That is 3543 calls, well below the loop's cap of 10000, which only stops a goal that never
    // fails.
    EXPECT_EQ(rule.calls, 62 + 59 * 59);
}

TEST(Goals, StarvingFillsThePurseThenDrainsItAndFailsWhenEmpty)
{
    Rule rule(std::make_unique<StarvingGoal>(100));
    rule.call();
    EXPECT_EQ(rule.inventory.funds(), 500);
    EXPECT_EQ(rule.inventory.fundsShown(), 500);

    std::vector<int> drops;
    int funds = rule.inventory.funds();
    while (!rule.events.failed_ && rule.calls < 500)
    {
        rule.call();
        if (rule.inventory.funds() != funds)
        {
            drops.push_back(rule.calls);
            funds = rule.inventory.funds();
        }
    }
    // The first call fills the purse with 500; the drops then come 15 calls apart, and the fifth
    // empties it and fails the level in the same call.
    EXPECT_EQ(drops, (std::vector<int>{ 19, 34, 49, 64, 79 }));
    EXPECT_EQ(rule.calls, 79);
    EXPECT_EQ(rule.inventory.funds(), 0);
}

TEST(Goals, StarvingIsHeldOffByMoney)
{
    Rule rule(std::make_unique<StarvingGoal>(100));
    for (int i = 0; i < 70; ++i)
        rule.call();
    // The drops at calls 19, 34, 49 and 64 have passed by now, taking 400 of the 500.
    ASSERT_EQ(rule.inventory.funds(), 100);
    rule.inventory.addFunds(250);
    while (!rule.events.failed_ && rule.calls < 500)
        rule.call();
    // From 350 the funds go to 250 at call 79, 150 at 94, 50 at 109 and 0 at 124: the last drop
    // takes just the 50 that is left.
    EXPECT_EQ(rule.calls, 79 + 3 * 15) << "the 350 left last four more drops";
}

TEST(Goals, AvoidMoneyFailsOnTheFirstFrameWithAnyFunds)
{
    Rule rule(std::make_unique<AvoidMoneyGoal>());
    rule.call();
    EXPECT_FALSE(rule.events.failed_);
    rule.inventory.addFunds(100);
    rule.call();
    EXPECT_TRUE(rule.events.failed_);
}

TEST(Goals, WindySetsTheWindOfEverySprite)
{
    Rule rule(std::make_unique<WindyGoal>(Direction::Horizontal::LEFT, 100u));
    Sprite::resistance_x_ = 0;
    rule.call();
    EXPECT_EQ(Sprite::resistance_x_, -100);
    // The wind is static, shared by all sprites, so it must go back to zero or later tests in this
    // process would run in it.
    Sprite::resistance_x_ = 0;
}

TEST(Goals, AvoidWallsRunsHerRightAndKillsHerOnlyAtAWallInFront)
{
    // A wall two blocks high at column 14 (x 224) ahead of her, and one at
    // x 16 to 32 that her left side starts 1 px inside.
    std::vector<std::string> rows(8, std::string(30, '.'));
    // Row 8 is the floor; with 16 px blocks its top is at y 128, from which her start height is
    // reckoned.
    rows.push_back(std::string(30, '#'));
    rows[7][14] = rows[6][14] = '#';
    rows[7][1] = rows[6][1] = '#';

    PlayRoom room(rows, 31, 128 - 23);
    room.setGoal(std::make_unique<AvoidWallsGoal>());
    bool touched_left = false;
    for (int i = 0; i < 20; ++i)
    {
        room.frame();
        // Remembered across frames, since she runs away from the left wall and the contact does
        // not last.
        touched_left = touched_left || room.hero().collidedLeft();
    }
    EXPECT_TRUE(touched_left);
    EXPECT_TRUE(room.hero().cant_stop_);
    EXPECT_FALSE(room.hero().isDead()) << "the wall on her left is harmless";
    EXPECT_EQ(room.hero().vx_, 4000) << "running right with no key held";

    // Holding the opposite key must not save her: she still has to reach the wall on the right.
    room.press(SDLK_LEFT);
    int frames = 0;
    while (!room.hero().isDead() && frames++ < 200)
        room.frame();
    ASSERT_TRUE(room.hero().isDead());
    // Her right side must be within 4 px of the wall's face at x 224, so a death anywhere earlier
    // does not count.
    EXPECT_GE(room.hero().rightPixels(), 224 - 4);

    // The rule goes on running a dead heroine: she falls out and the level fails.
    while (!room.events().failed_ && frames++ < 400)
        room.frame();
    EXPECT_TRUE(room.events().failed_);
}
