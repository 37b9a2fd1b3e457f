// Recorded replays played through the real screens: each proves its level
// can be won, and any change to how the game plays shows up here.
#include "core/game.hpp"
#include "core/replay.hpp"
#include "core/replay_player.hpp"
#include "progress/inventory.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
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

namespace
{
    // One recorded replay and what it must prove. A winnable level's replay
    // wins it; a level that cannot be won has a replay that reaches the place
    // the level leads to and is still alive there when the replay ends.
    struct ReplayCase
    {
        const char* file;
        Level::LevelName level;
        bool wins;
        // A win: the scores the level select screen records for the level.
        const char* gem_score;
        const char* time_score;
        // Every map of the level that the route passes through.
        int maps_visited;
        // No win: the heroine's left edge at the end lies at or right of this
        // column (blocks).
        int reach_column;
    };

    const ReplayCase REPLAYS[] = {
        { "blueberry_burroughs.txt", Level::LV_CITY_1, true, "010000", "0:47", 2, 0 },
        // Soupy Sewers
        // Wasabi Woods
        { "wasabi_woods.txt", Level::LV_WOODS_1, true, "003200", "0:13", 1, 0 },
        // Mustard Mountain
        { "mustard_mountain.txt", Level::LV_MOUNTAIN_1, false, "", "", 1, 59 },
        // Sawdust Crush
        // Windy Woods
        { "windy_woods.txt", Level::LV_WOODS_2, true, "002000", "0:14", 1, 0 },
        // Skyscraper Caper
        // Sum Demo
        // The Streets o' Storms
        // Golden Gear Solid
    };

    void PrintTo(const ReplayCase& replay, std::ostream* out) { *out << replay.file; }

    std::string caseName(const testing::TestParamInfo<ReplayCase>& info)
    {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '_');
        return name;
    }
}

class RecordedReplay : public testing::TestWithParam<ReplayCase>
{
};

TEST_P(RecordedReplay, ProvesItsLevel)
{
    const ReplayCase& expected = GetParam();
    ReplayPlayer player(load(expected.file), expected.level);
    ASSERT_TRUE(player.ready());
    ASSERT_GT(player.replay().frames(), 0);

    std::set<int> maps;
    bool success_shown = false;
    while (!player.done())
    {
        player.step();
        if (LevelState* level = player.level())
        {
            maps.insert(level->level().currentMapIndex());
            ASSERT_FALSE(level->events().failed_) << "frame " << player.frame() - 1;
            ASSERT_FALSE(level->sprites().hero().isDead()) << "frame " << player.frame() - 1;
        }
        if (auto* message = dynamic_cast<MessageState*>(player.top()))
            success_shown = success_shown || message->message().words() == "¡Success!";
    }
    EXPECT_EQ(static_cast<int>(maps.size()), expected.maps_visited);

    if (!expected.wins)
    {
        LevelState* level = player.level();
        ASSERT_NE(level, nullptr) << "the replay must end in the level";
        EXPECT_FALSE(success_shown);
        EXPECT_GE(level->sprites().hero().xPixels(), expected.reach_column * 16);
        return;
    }
    EXPECT_TRUE(success_shown);
    auto* select = dynamic_cast<LevelSelectState*>(player.top());
    ASSERT_NE(select, nullptr) << "a won level ends on the level select screen";
    EXPECT_EQ(player.game().stateCount(), 1u);
    EXPECT_EQ(select->selection(), expected.level);
    const Inventory& inventory = *select->inventory();
    EXPECT_EQ(inventory.gemScore(expected.level), expected.gem_score);
    EXPECT_EQ(inventory.timeScore(expected.level), expected.time_score);
    EXPECT_EQ(inventory.totalFunds(), std::stoi(expected.gem_score));
    EXPECT_EQ(inventory.funds(), 0);
    for (int level = 0; level < Level::LV_LIMIT; ++level)
        EXPECT_EQ(inventory.victory(level), level == expected.level) << level;
    EXPECT_EQ(select->gemScores()[static_cast<std::size_t>(expected.level)].words(), expected.gem_score);
    ASSERT_EQ(select->winIconRects().size(), 1u);
    EXPECT_EQ(select->winIconRects()[0].y, LevelSelectState::START_Y + LevelSelectState::ROW_HEIGHT * expected.level);
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RecordedReplay, testing::ValuesIn(REPLAYS), caseName);
