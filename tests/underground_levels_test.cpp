// The two underground levels checked for what their layouts promise: the
// Soupy Sewers key lies beside the start but only the long way round, down
// steps that never drop her out of sight, and the Golden Gear
// Solid guard patrols its hall under a duct that hides the heroine from it,
// too far from the first room to see her there.
#include "harness/play_room.hpp"

#include "harness/replay_index.hpp"
#include "harness/replay_player.hpp"
#include "replay/replay.hpp"
#include "screens/level_message_state.hpp"
#include "screens/level_state.hpp"
#include "screens/pause_state.hpp"
#include "sprites/guard_sprite.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <queue>
#include <sstream>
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

    // The guard's hall: its floor is row 17, its walls stand in columns 23 and 41.
    constexpr int HALL_FLOOR_TOP = 17 * 16;
    constexpr int HALL_LEFT = 24 * 16;
    constexpr int HALL_RIGHT = 41 * 16;
    // The vault past the stairwell at the hall's east end, and the top of the podium at its far end.
    constexpr int VAULT_DOOR_COLUMN = 43;
    constexpr int PODIUM_TOP_ROW = 10;
}

namespace
{
    // Whether open cells connect the cell (fromColumn, fromRow) to (toColumn,
    // toRow) without leaving the columns below `columnLimit`. Gems, the key,
    // ladders and one-way ledges are open; every other block stops her.
    bool connected(const Map& map, int fromColumn, int fromRow, int toColumn, int toRow, int columnLimit)
    {
        auto open = [&](int column, int row) {
            if (column < 0 || row < 0 || column >= std::min(columnLimit, map.widthBlocks()) || row >= map.heightBlocks())
                return false;
            const int id = map.block(row * map.widthBlocks() + column);
            return id == 0 || id == 1 || id == 92 || id == 69 || id == 81;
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

    // The cistern and the tower beside it fill the columns from here to the east wall.
    constexpr int CISTERN_WEST_COLUMN = 45;
}

TEST(SoupySewers, TheKeyBesideTheEntranceIsReachedOnlyThroughTheCisternAndItsTower)
{
    Level level(Level::LV_SEWER_1);
    const Map& map = level.maps().at(0);
    const int column = level.entranceX() / 16;
    const int row = level.entranceY() / 16;
    ASSERT_EQ(map.block(3 * map.widthBlocks() + 10), 92);
    EXPECT_LT(10 - column, 10) << "the key is a few blocks from the entrance";
    EXPECT_TRUE(connected(map, column, row, 10, 3, map.widthBlocks()));
    EXPECT_FALSE(connected(map, column, row, 10, 3, CISTERN_WEST_COLUMN)) << "a way to the key short of the cistern";
}

TEST(SoupySewers, EveryStepDownToTheHallLandsInViewAndTheGutterEndsTheWalk)
{
    // Right held from the start, without a jump, as a player walks who cannot
    // yet see where the steps lead: each fall lands on a floor that was wholly
    // in the view when she left the step (the view keeps only 36 pixels below
    // her lowest point, so the steps are single rows), until the spiked gutter
    // in the hall's floor stops her with a hurt.
    std::istringstream text("5 -\n1 Z\n10 -\n1 Z\n20 -\n30 L\n30 -\n400 R\n");
    std::optional<Replay> replay = Replay::parse(text);
    ASSERT_TRUE(replay);
    ReplayPlayer player(*replay, Level::LV_SEWER_1);
    ASSERT_TRUE(player.ready());
    constexpr int HALL_FLOOR_ROW = 23;
    int view_bottom = -1;
    int row = -1;
    int falls = 0;
    bool in_air = false;
    while (!player.done())
    {
        player.step();
        if (player.level() == nullptr)
            continue;
        const Sprite& hero = player.level()->sprites().hero();
        if (hero.hp() < 3)
            break;
        if (!hero.onGround())
        {
            in_air = true;
            continue;
        }
        row = hero.bottomSubPixels() / 16000;
        if (in_air && view_bottom >= 0)
        {
            EXPECT_LE((row + 1) * 16, view_bottom) << "frame " << player.frame() - 1;
            ++falls;
        }
        in_air = false;
        view_bottom = player.level()->camera().bottom();
    }
    ASSERT_FALSE(player.done()) << "she walked on unhurt past the gutter";
    EXPECT_EQ(row, HALL_FLOOR_ROW);
    EXPECT_GE(falls, 15);
    const Sprite& hero = player.level()->sprites().hero();
    const Map& map = player.level()->level().currentMap();
    EXPECT_EQ(map.block(HALL_FLOOR_ROW * map.widthBlocks() + (hero.rightSubPixels() - 1) / 16000), 76);
}

TEST(SoupySewers, TheCisternLadderClimbsOffCentreAndItsTopStepsOffOntoALedge)
{
    // Over the cistern's spikes to the east wall, as the committed route goes;
    // then a step back of some length puts her on the ladder a few pixels
    // right of its centre, on it, or left of it. The blocks beside its top are
    // one-way ledges, so her head passes them off centre, and one under its
    // top on each side catches her when an arrow lets go of it: the arrow
    // towards the side she leans to, or either from the centre. (An arrow away
    // from her lean lets go over the ladder itself, where she falls.)
    const std::string toTheWall =
        "5 -\n1 Z\n10 -\n1 Z\n20 -\n30 L\n30 -\n202 R\n24 RZ\n196 R\n24 RZ\n20 R\n24 RZ\n30 R\n20 -\n";
    constexpr int LADDER_LEFT = 61 * 16;
    constexpr int LEDGE_TOP = 22 * 16;
    struct Case
    {
        int step_back;
        char arrow;
    };
    const Case cases[] = { { 2, 'R' }, { 6, 'R' }, { 8, 'L' }, { 8, 'R' }, { 10, 'L' }, { 12, 'L' } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.step_back) + " frames back, then " + c.arrow);
        std::istringstream text(toTheWall + std::to_string(c.step_back) + " L\n10 -\n230 U\n20 " + c.arrow + "\n30 -\n");
        std::optional<Replay> replay = Replay::parse(text);
        ASSERT_TRUE(replay);
        ReplayPlayer player(*replay, Level::LV_SEWER_1);
        player.setDrawing(false);
        ASSERT_TRUE(player.ready());
        player.playToEnd();
        ASSERT_NE(player.level(), nullptr);
        const Sprite& hero = player.level()->sprites().hero();
        EXPECT_EQ(hero.hp(), 3);
        EXPECT_TRUE(hero.onGround());
        EXPECT_EQ(hero.bottomSubPixels(), LEDGE_TOP * 1000);
        if (c.arrow == 'L')
            EXPECT_LT(hero.xSubPixels(), LADDER_LEFT * 1000);
        else
            EXPECT_GT(hero.rightSubPixels(), (LADDER_LEFT + 16) * 1000);
    }
}

TEST(GoldenGearSolid, TheGuardDropsOntoItsHallFloorAndPatrolsBetweenTheHallsWalls)
{
    Level level(Level::LV_SNEAK);
    // She stands in the duct three blocks short of the hole, with the view
    // where walking there leaves it: the whole hall must be in it, or the
    // guard freezes out of sight at the far wall and waits for her to drop.
    const int watchX = 35 * 16;
    PlayRoom r(roomRows(level.maps().at(0)), watchX, 13 * 16 - 23, watchX + 14 - 240, 160);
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
    for (frame = 0; frame < 1200; ++frame)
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

TEST(GoldenGearSolid, TheReplayReadsTheMessageGetsPastTheGuardAndEndsOnThePodiumInTheClosedVault)
{
    std::string error;
    std::optional<Replay> replay = ReplayIndex::load(*ReplayIndex::of(Level::LV_SNEAK), &error);
    ASSERT_TRUE(replay) << error;
    ReplayPlayer player(*replay, Level::LV_SNEAK);
    player.setDrawing(false);
    ASSERT_TRUE(player.ready());
    bool read = false;
    bool paused = false;
    while (!player.done())
    {
        player.step();
        if (auto* box = dynamic_cast<LevelMessageState*>(player.top()))
            read = read || box->message().words() == player.level()->level().message();
        paused = paused || dynamic_cast<PauseState*>(player.top()) != nullptr;
    }
    EXPECT_TRUE(read);
    // It pauses over the hall, as a player does, so the way out of the hall
    // is proven with the jump lock the pause leaves behind.
    EXPECT_TRUE(paused);
    LevelState* level = player.level();
    ASSERT_NE(level, nullptr);
    const Sprite& guard = *level->sprites().sprites().at(0);
    EXPECT_FALSE(guard.isDead());
    const Sprite& hero = level->sprites().hero();
    EXPECT_GT(hero.xSubPixels(), guard.rightSubPixels() + GuardSprite::DISTANCE_LIMIT_X);

    // The level has no goal, so its end must read as one: she stands on the
    // podium, and every open cell east of the vault's doorway lies wholly in
    // the view, so the player sees the whole room, walls all round, and
    // nothing beyond it.
    EXPECT_EQ(hero.bottomSubPixels(), PODIUM_TOP_ROW * 16 * 1000);
    const Map& map = level->level().currentMap();
    const Camera& camera = level->camera();
    int vault_cells = 0;
    for (int i = 0; i < map.blocksSize(); ++i)
    {
        if (map.block(i) != 0 || map.mapX(i) < VAULT_DOOR_COLUMN)
            continue;
        ++vault_cells;
        const int x = map.mapX(i) * 16;
        const int y = map.mapY(i) * 16;
        EXPECT_TRUE(x >= camera.x() && x + 16 <= camera.right() && y >= camera.y() && y + 16 <= camera.bottom())
            << "cell " << map.mapX(i) << "," << map.mapY(i) << " out of view";
    }
    EXPECT_GT(vault_cells, 40);
}

TEST(GoldenGearSolid, GoingBackDownTheShaftIsSafeWhateverTheGuardIsDoing)
{
    // Into the duct, where the guard starts its patrol; then, at every point
    // of one round of it, back down the shaft into the first room. Walls do
    // not hide her, so the hall must lie beyond the guard's sight of the room.
    const std::string toTheDuct = "5 -\n1 Z\n10 -\n1 Z\n20 -\n110 R\n20 RZ\n150 R\n";
    const int roundTrip = 2 * (HALL_RIGHT - 16 - HALL_LEFT) * 2 / 3 + 20;
    for (int wait = 0; wait < roundTrip; wait += 20)
    {
        std::istringstream text(toTheDuct + std::to_string(wait + 1) + " -\n200 L\n120 -\n");
        std::optional<Replay> replay = Replay::parse(text);
        ASSERT_TRUE(replay);
        ReplayPlayer player(*replay, Level::LV_SNEAK);
        player.setDrawing(false);
        ASSERT_TRUE(player.ready());
        player.playToEnd();
        LevelState* level = player.level();
        ASSERT_NE(level, nullptr) << "wait " << wait;
        const Sprite& hero = level->sprites().hero();
        EXPECT_FALSE(hero.isDead()) << "wait " << wait;
        EXPECT_LT(hero.rightSubPixels(), 16 * 16 * 1000) << "wait " << wait << ": she is back in the first room";
        EXPECT_EQ(hero.bottomSubPixels(), 16 * 16 * 1000) << "wait " << wait;
    }
}
