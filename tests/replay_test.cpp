// Recorded replays played through the real screens: each proves its level
// can be won, and any change to how the game plays shows up here.
#include "core/game.hpp"
#include "core/replay.hpp"
#include "progress/inventory.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace
{
    Replay load(const std::string& name)
    {
        std::ifstream file(std::string(VELQUARRAN_SOURCE_DIR) + "/tests/replays/" + name);
        std::string error;
        std::optional<Replay> replay = Replay::parse(file, &error);
        EXPECT_TRUE(replay.has_value()) << error;
        return replay.value_or(Replay{});
    }
}

TEST(Replay, ParsesRunsOfHeldKeysAndFeedsTheirChanges)
{
    std::istringstream text("# a comment\n2 -\n3 R X  # run\n1 RZX\n");
    std::optional<Replay> replay = Replay::parse(text);
    ASSERT_TRUE(replay);
    ASSERT_EQ(replay->frames(), 6);
    EXPECT_EQ(replay->keysAt(1), 0u);
    EXPECT_EQ(replay->keysAt(2), Replay::RIGHT | Replay::X);
    EXPECT_EQ(replay->keysAt(5), Replay::RIGHT | Replay::Z | Replay::X);
    EXPECT_EQ(replay->keysAt(6), 0u);

    Input input;
    replay->feed(input, 2);
    EXPECT_TRUE(input.pressed(Input::Action::MOVE_RIGHT));
    EXPECT_TRUE(input.held(Input::Action::RUN));
    input.update();
    replay->feed(input, 3);
    EXPECT_FALSE(input.pressed(Input::Action::MOVE_RIGHT)) << "a key held on is not pressed again";
    EXPECT_TRUE(input.held(Input::Action::MOVE_RIGHT));
    input.update();
    replay->feed(input, 6);
    EXPECT_TRUE(input.released(Input::Action::JUMP));
    EXPECT_FALSE(input.held(Input::Action::MOVE_RIGHT));

    for (const char* bad : { "x R\n", "3 Q\n", "-2 R\n" })
    {
        std::istringstream wrong(bad);
        std::string error;
        EXPECT_FALSE(Replay::parse(wrong, &error)) << bad;
        EXPECT_NE(error.find("line 1"), std::string::npos) << error;
    }
}

TEST(Replay, BlueberryBurroughsIsWonThroughTheCellarAndRecorded)
{
    const Replay replay = load("blueberry_burroughs.txt");
    ASSERT_GT(replay.frames(), 0);

    Game game(Graphics::Output::OFFSCREEN);
    game.changeState(std::make_unique<LevelSelectState>(nullptr, nullptr, Level::LV_CITY_1));

    bool visited_cellar = false;
    bool success_shown = false;
    for (int frame = 0; frame < replay.frames(); ++frame)
    {
        replay.feed(game.input(), frame);
        game.runFrame();
        if (auto* level = dynamic_cast<LevelState*>(game.top()))
        {
            visited_cellar = visited_cellar || level->level().currentMapIndex() == 1;
            ASSERT_FALSE(level->events().failed_) << "frame " << frame;
        }
        if (auto* message = dynamic_cast<MessageState*>(game.top()))
            success_shown = success_shown || message->message().words() == "¡Success!";
    }
    EXPECT_TRUE(visited_cellar);
    EXPECT_TRUE(success_shown);

    auto* select = dynamic_cast<LevelSelectState*>(game.top());
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(game.stateCount(), 1u);
    EXPECT_EQ(select->selection(), Level::LV_CITY_1);
    const Inventory& inventory = *select->inventory();
    EXPECT_TRUE(inventory.victory(Level::LV_CITY_1));
    EXPECT_EQ(inventory.gemScore(Level::LV_CITY_1), "010000");
    EXPECT_EQ(inventory.timeScore(Level::LV_CITY_1), "0:47");
    EXPECT_EQ(inventory.totalFunds(), 10000);
    EXPECT_EQ(inventory.funds(), 0);
    EXPECT_EQ(select->gemScores()[0].words(), "010000");
    EXPECT_EQ(select->timeScores()[0].words(), "0:47");
    ASSERT_EQ(select->winIconRects().size(), 1u);
    EXPECT_EQ(select->winIconRects()[0].y, 48);
    for (int level = 1; level < Level::LV_LIMIT; ++level)
        EXPECT_FALSE(inventory.victory(level)) << level;
}
