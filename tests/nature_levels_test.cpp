// The woods checked for what their layouts promise: in Windy Woods the wind
// never carries her off the west end of the map, where Right would no longer
// move her; in Wasabi Woods the dip near the start never holds her.
#include "harness/replay_player.hpp"
#include "replay/replay.hpp"
#include "screens/level_state.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>

namespace
{
    // The rock at Windy Woods' west end fills column 0.
    constexpr int WINDY_ROCK_RIGHT = 16 * 1000;

    struct WestEndCase
    {
        const char* what;
        // From the start of play: how she gets to the west end.
        const char* toTheWestEnd;
    };

    const WestEndCase WEST_END_CASES[] = {
        { "standing still in the wind", "100 -\n" },
        { "walking left with the wind", "100 L\n" },
        { "jumping left again and again", "20 LZ\n10 L\n20 LZ\n10 L\n20 LZ\n20 -\n" },
    };
}

TEST(WindyWoods, TheWindPinsHerAgainstTheWestRockInsideTheMapAndSheWalksAwayFromIt)
{
    for (const WestEndCase& c : WEST_END_CASES)
    {
        // The opening message closed (its first Z is ignored), then the case.
        const std::string toTheWestEnd = std::string("1 Z\n149 -\n5 Z\n") + c.toTheWestEnd;
        std::istringstream text(toTheWestEnd);
        std::optional<Replay> replay = Replay::parse(text);
        ASSERT_TRUE(replay);
        ReplayPlayer player(*replay, Level::LV_WOODS_2);
        player.setDrawing(false);
        ASSERT_TRUE(player.ready());
        player.playToEnd();
        LevelState* level = player.level();
        ASSERT_NE(level, nullptr) << c.what;
        const Sprite& hero = level->sprites().hero();
        EXPECT_GE(hero.xSubPixels(), WINDY_ROCK_RIGHT) << c.what << ": inside the map, east of the rock";
        EXPECT_LT(hero.xSubPixels(), WINDY_ROCK_RIGHT + 2000) << c.what << ": pinned against the rock";
        EXPECT_TRUE(hero.onGround()) << c.what;

        std::istringstream away(toTheWestEnd + "120 RX\n");
        std::optional<Replay> walk = Replay::parse(away);
        ASSERT_TRUE(walk);
        ReplayPlayer walker(*walk, Level::LV_WOODS_2);
        walker.setDrawing(false);
        ASSERT_TRUE(walker.ready());
        walker.playToEnd();
        ASSERT_NE(walker.level(), nullptr) << c.what;
        EXPECT_GT(walker.level()->sprites().hero().xSubPixels(), 10 * WINDY_ROCK_RIGHT)
            << c.what << ": back in play, well east of the rock";
    }
}

namespace
{
    struct DipCase
    {
        const char* what;
        // From the start of play.
        const char* run;
    };

    // Over the stump and on east. A running jump is no longer than a walking
    // one, so a newcomer who hops the stump at full speed lands short of the
    // dip and runs into it.
    const DipCase DIP_CASES[] = {
        { "a running hop over the stump, early", "28 RX\n20 RZX\n102 RX\n" },
        { "a running hop over the stump, late", "24 RX\n20 RZX\n106 RX\n" },
        { "a walking hop over the stump", "30 R\n20 RZ\n100 R\n" },
        { "a walking hop over the stump, late", "45 R\n20 RZ\n85 R\n" },
    };

    // A block into the ground east of the dip, which begins at column 16.
    constexpr int PAST_THE_DIP = 17 * 16 * 1000;
}

TEST(WasabiWoods, TheDipNearTheStartHasARampSoRightAloneWalksHerOutOfIt)
{
    for (const DipCase& c : DIP_CASES)
    {
        std::istringstream text(std::string("1 Z\n139 -\n5 Z\n15 -\n") + c.run);
        std::optional<Replay> replay = Replay::parse(text);
        ASSERT_TRUE(replay);
        ReplayPlayer player(*replay, Level::LV_WOODS_1);
        player.setDrawing(false);
        ASSERT_TRUE(player.ready());
        player.playToEnd();
        ASSERT_NE(player.level(), nullptr) << c.what;
        const Sprite& hero = player.level()->sprites().hero();
        EXPECT_GT(hero.xSubPixels(), PAST_THE_DIP) << c.what;
        EXPECT_EQ(hero.hp(), 3) << c.what;
    }
}
