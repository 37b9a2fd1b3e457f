// The two underground levels checked for what their layouts promise: the
// Soupy Sewers key lies past the bottom of the sewer, and the Golden Gear
// Solid guard patrols its hall under a duct that hides the heroine from it.
#include "support/play_room.hpp"

#include "core/replay.hpp"
#include "core/replay_player.hpp"
#include "screens/level_message_state.hpp"
#include "screens/level_state.hpp"
#include "sprites/guard_sprite.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <queue>
#include <string>
#include <vector>

namespace
{
    // A map of a built level as play-room rows: every block solid, guards kept.
    std::vector<std::string> roomRows(const Map& map)
    {
        std::vector<std::string> rows(static_cast<std::size_t>(map.heightBlocks()),
                                      std::string(static_cast<std::size_t>(map.widthBlocks()), '.'));
        for (int i = 0; i < map.blocksSize(); ++i)
        {
            char& cell = rows[static_cast<std::size_t>(map.mapY(i))][static_cast<std::size_t>(map.mapX(i))];
            if (map.block(i) != 0)
                cell = '#';
            else if (i < map.spritesSize() && map.sprite(i) == 2)
                cell = 'g';
        }
        return rows;
    }

    // The guard's hall: its floor is row 17, its walls stand in columns 17 and 30.
    constexpr int HALL_FLOOR_TOP = 17 * 16;
    constexpr int HALL_LEFT = 18 * 16;
    constexpr int HALL_RIGHT = 30 * 16;
}

namespace
{
    // Whether open cells connect the cell (fromColumn, fromRow) to (toColumn,
    // toRow) without going below `lowestRow`. Gems, the key and one-way
    // ledges are open; every other block stops her.
    bool connected(const Map& map, int fromColumn, int fromRow, int toColumn, int toRow, int lowestRow)
    {
        auto open = [&](int column, int row) {
            if (column < 0 || row < 0 || column >= map.widthBlocks() || row > lowestRow || row >= map.heightBlocks())
                return false;
            const int id = map.block(row * map.widthBlocks() + column);
            return id == 0 || id == 1 || id == 92 || id == 81;
        };
        std::vector<bool> seen(static_cast<std::size_t>(map.blocksSize()), false);
        std::queue<std::pair<int, int>> frontier;
        frontier.emplace(fromColumn, fromRow);
        while (!frontier.empty())
        {
            const auto [column, row] = frontier.front();
            frontier.pop();
            if (!open(column, row) || seen[static_cast<std::size_t>(row * map.widthBlocks() + column)])
                continue;
            seen[static_cast<std::size_t>(row * map.widthBlocks() + column)] = true;
            if (column == toColumn && row == toRow)
                return true;
            for (const auto& [dc, dr] : { std::pair{ 1, 0 }, { -1, 0 }, { 0, 1 }, { 0, -1 } })
                frontier.emplace(column + dc, row + dr);
        }
        return false;
    }
}

TEST(SoupySewers, TheKeyBesideTheEntranceIsReachedOnlyThroughTheBottomOfTheSewer)
{
    Level level(Level::LV_SEWER_1);
    const Map& map = level.maps().at(0);
    const int column = level.entranceX() / 16;
    const int row = level.entranceY() / 16;
    ASSERT_EQ(map.block(3 * map.widthBlocks() + 10), 92);
    EXPECT_LT(10 - column, 10) << "the key is a few blocks from the entrance";
    EXPECT_TRUE(connected(map, column, row, 10, 3, map.heightBlocks() - 1));
    EXPECT_FALSE(connected(map, column, row, 10, 3, map.heightBlocks() / 2)) << "a way to the key through the upper half";
}

TEST(GoldenGearSolid, TheGuardDropsOntoItsHallFloorAndPatrolsBetweenTheHallsWalls)
{
    Level level(Level::LV_SNEAK);
    // She stands in the duct over the hall, where the view holds the whole
    // hall and does not move.
    PlayRoom r(roomRows(level.maps().at(0)), 22 * 16, 13 * 16 - 23, 240, 160);
    auto& guard = r.enemyAs<GuardSprite>(0);
    ASSERT_EQ(guard.yPixels(), 15 * 16);

    // Its cell leaves it 8 px above the floor: it falls and lands, without
    // touching a wall, so it neither turns nor goes blind.
    int frame = 0;
    while (!guard.onGround() && frame++ < 20)
    {
        r.frame();
        EXPECT_EQ(guard.directionX(), Direction::Horizontal::RIGHT) << "frame " << frame;
        EXPECT_FALSE(guard.stunned()) << "frame " << frame;
    }
    EXPECT_EQ(frame, 6);
    EXPECT_EQ(guard.bottomSubPixels(), HALL_FLOOR_TOP * 1000);

    // Then it walks to and fro, turning only at the two walls, and walks
    // under the duct both ways without seeing her there.
    std::vector<int> turns;
    Direction::Horizontal facing = guard.directionX();
    for (frame = 0; frame < 800; ++frame)
    {
        r.frame();
        ASSERT_GE(guard.xSubPixels(), HALL_LEFT * 1000) << "frame " << frame;
        ASSERT_LE(guard.rightSubPixels(), HALL_RIGHT * 1000) << "frame " << frame;
        ASSERT_EQ(guard.bottomSubPixels(), HALL_FLOOR_TOP * 1000) << "frame " << frame;
        if (guard.directionX() != facing)
        {
            facing = guard.directionX();
            turns.push_back(guard.xPixels());
        }
        ASSERT_FALSE(r.hero().isDead()) << "frame " << frame;
    }
    ASSERT_GE(turns.size(), 6u);
    for (std::size_t i = 0; i < turns.size(); ++i)
    {
        if (i % 2 == 0)
            EXPECT_GE(turns[i] + 16, HALL_RIGHT - 2) << "turn " << i << " at the right wall";
        else
            EXPECT_LE(turns[i], HALL_LEFT + 2) << "turn " << i << " at the left wall";
    }
}

TEST(GoldenGearSolid, TheReplayReadsTheMessageAndEndsPastTheGuard)
{
    std::ifstream file(std::string(VELQUARRAN_SOURCE_DIR) + "/tests/replays/golden_gear_solid.txt");
    std::optional<Replay> replay = Replay::parse(file);
    ASSERT_TRUE(replay);
    ReplayPlayer player(*replay, Level::LV_SNEAK);
    ASSERT_TRUE(player.ready());
    bool read = false;
    while (!player.done())
    {
        player.step();
        if (auto* box = dynamic_cast<LevelMessageState*>(player.top()))
            read = read || box->message().words() == player.level()->level().message();
    }
    EXPECT_TRUE(read);
    LevelState* level = player.level();
    ASSERT_NE(level, nullptr);
    const Sprite& guard = *level->sprites().sprites().at(0);
    EXPECT_FALSE(guard.isDead());
    EXPECT_GT(level->sprites().hero().xSubPixels(), guard.rightSubPixels() + GuardSprite::DISTANCE_LIMIT_X);
}
