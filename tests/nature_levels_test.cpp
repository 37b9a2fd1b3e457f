// The woods checked for what their layouts promise: in Windy Woods the wind
// never carries her off the west end of the map, where Right would no longer
// move her; in Wasabi Woods the dip near the start never holds her.
#include "harness/replay_player.hpp"
#include "replay/replay.hpp"
#include "screens/level_state.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace
{
    // Plays `keys` headless on `level`, kept for the caller to read the screen
    // it left; null when the keys do not parse or SDL does not start.
    std::unique_ptr<ReplayPlayer> play(Level::LevelName level, const std::string& keys)
    {
        std::istringstream text(keys);
        std::optional<Replay> replay = Replay::parse(text);
        if (!replay)
            return nullptr;
        auto player = std::make_unique<ReplayPlayer>(*replay, level);
        if (!player->ready())
            return nullptr;
        player->setDrawing(false);
        player->playToEnd();
        return player;
    }

    // The heroine on the level screen a play left, or null when it left none.
    const Sprite* heroAfter(const std::unique_ptr<ReplayPlayer>& player)
    {
        return player && player->level() ? &player->level()->sprites().hero() : nullptr;
    }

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
        const std::unique_ptr<ReplayPlayer> pinned = play(Level::LV_WOODS_2, toTheWestEnd);
        const Sprite* hero = heroAfter(pinned);
        ASSERT_NE(hero, nullptr) << c.what;
        EXPECT_GE(hero->xSubPixels(), WINDY_ROCK_RIGHT) << c.what << ": inside the map, east of the rock";
        EXPECT_LT(hero->xSubPixels(), WINDY_ROCK_RIGHT + 2000) << c.what << ": pinned against the rock";
        EXPECT_TRUE(hero->onGround()) << c.what;

        const std::unique_ptr<ReplayPlayer> away = play(Level::LV_WOODS_2, toTheWestEnd + "120 RX\n");
        const Sprite* walker = heroAfter(away);
        ASSERT_NE(walker, nullptr) << c.what;
        EXPECT_GT(walker->xSubPixels(), 10 * WINDY_ROCK_RIGHT)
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
        const std::unique_ptr<ReplayPlayer> player = play(Level::LV_WOODS_1, std::string("1 Z\n139 -\n5 Z\n15 -\n") + c.run);
        const Sprite* hero = heroAfter(player);
        ASSERT_NE(hero, nullptr) << c.what;
        EXPECT_GT(hero->xSubPixels(), PAST_THE_DIP) << c.what;
        EXPECT_EQ(hero->hp(), 3) << c.what;
    }
}
