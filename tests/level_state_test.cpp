#include "core/game.hpp"
#include "core/input.hpp"
#include "harness/replay_player.hpp"
#include "progress/avoid_money_goal.hpp"
#include "progress/clock.hpp"
#include "progress/event_system.hpp"
#include "progress/inventory.hpp"
#include "progress/timed_goal.hpp"
#include "render/graphics.hpp"
#include "replay/replay.hpp"
#include "screens/level_message_state.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"
#include "screens/pause_state.hpp"
#include "support/render_support.hpp"
#include "world/level.hpp"
#include "world/map.hpp"
#include "world/warp.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    constexpr int FLOOR = 20;  // plain solid ground
    constexpr int GOAL = 92;   // won when the heroine touches it

    // A room with a solid floor along its bottom row.
    struct Room
    {
        int width;
        int height;
        std::vector<int> cells;

        explicit Room(int w = 20, int h = 9) : width(w), height(h), cells(static_cast<std::size_t>(w * h), 0)
        {
            for (int x = 0; x < width; ++x)
                put(x, height - 1, FLOOR);
        }

        Room& put(int column, int row, int id)
        {
            cells[static_cast<std::size_t>(row * width + column)] = id;
            return *this;
        }

        Map map(Palette::PaletteSet palette = { Palette::PaletteType::MIDNIGHT_BLUE, 2 },
                std::vector<Warp> warps = {}) const
        {
            return Map(cells, {}, width, height, palette, {}, std::move(warps), {});
        }
    };

    void press(Game& game, SDL_Keycode key)
    {
        game.input().keyPress(key);
        game.input().keyHold(key);
    }

    // A game playing a hand-made level. The heroine starts at (0, 0).
    struct Play
    {
        Game game{ Graphics::Output::OFFSCREEN };
        std::shared_ptr<Inventory> inventory =
            std::make_shared<Inventory>(std::make_unique<Clock>(0, Direction::Vertical::UP, 599));
        LevelState* level = nullptr;

        explicit Play(std::vector<Map> maps, std::unique_ptr<Goal> goal = nullptr,
                      Level::LevelName id = Level::LV_CITY_1)
        {
            auto built = std::make_unique<Level>(id, std::move(maps));
            if (goal)
                built->changeGoal(std::move(goal));
            auto state = std::make_unique<LevelState>(EventSystem{}, inventory, std::move(built));
            level = state.get();
            game.changeState(std::move(state));
        }

        // One frame with `key` freshly pressed, released after it.
        void tap(SDL_Keycode key)
        {
            press(game, key);
            game.runFrame();
            game.input().keyRelease(key);
        }

        void frames(int n)
        {
            for (int i = 0; i < n; ++i)
                game.runFrame();
        }

        PlayerSprite& hero() { return level->sprites().hero(); }
        bool playing() const { return game.top() == level; }
    };

    template <typename T>
    T* topAs(Game& game)
    {
        return dynamic_cast<T*>(game.top());
    }

    using render_support::sameRgb;

    SDL_Color pixel(Graphics& graphics, int x, int y) { return render_support::pixelAt(graphics.target(), x, y); }
}

TEST(LevelPlay, InitShowsTheGoalAndPicksTheClock)
{
    struct Case
    {
        const char* name;
        std::unique_ptr<Goal> goal;
        Direction::Vertical direction;
        int limit;
    };
    Case cases[] = {
        { "default goal", nullptr, Direction::Vertical::UP, 599 },
        { "timed", std::make_unique<TimedGoal>(60), Direction::Vertical::DOWN, 60 },
        { "avoid money", std::make_unique<AvoidMoneyGoal>(), Direction::Vertical::UP, 599 },
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Palette::PaletteSet palette = { Palette::PaletteType::ICY_BLUE, 4 };
        Play play({ Room().map(palette) }, std::move(c.goal));
        EXPECT_EQ(play.level->palette(), palette);

        MessageState* message = topAs<MessageState>(play.game);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->message().words(), play.level->level().goal()->message());
        EXPECT_TRUE(message->pops());
        EXPECT_EQ(message->palette(), (Palette::PaletteSet{ Palette::PaletteType::SUNNY_YELLOW, 2 }));
        EXPECT_EQ(message->fontColor(), Text::FontShade::DARK_GRAY);

        ASSERT_NE(play.inventory->clock(), nullptr);
        EXPECT_EQ(play.inventory->clock()->direction(), c.direction);
        EXPECT_EQ(play.inventory->clock()->limit(), c.limit);
        EXPECT_EQ(play.inventory->clockTime(), 0);
    }
}

TEST(LevelPlay, CatalogueClocksCountUpExceptTheTimedCity)
{
    for (int id = 0; id < Level::LV_LIMIT; ++id)
    {
        SCOPED_TRACE(Level::NameOLevel(id));
        Game game(Graphics::Output::OFFSCREEN);
        auto inventory = std::make_shared<Inventory>(std::make_unique<Clock>(0, Direction::Vertical::UP, 599));
        auto state = std::make_unique<LevelState>(EventSystem{}, inventory, static_cast<Level::LevelName>(id));
        LevelState* level = state.get();
        game.changeState(std::move(state));
        EXPECT_EQ(level->palette(), level->level().currentMap().palette());
        const bool timed = id == Level::LV_CITY_2;
        EXPECT_EQ(inventory->clock()->direction(), timed ? Direction::Vertical::DOWN : Direction::Vertical::UP);
        EXPECT_EQ(inventory->clock()->limit(), timed ? 60 : 599);
    }
}

TEST(LevelPlay, TimedClockCountsDownOnlyWhilePlaying)
{
    Play play({ Room().map() }, std::make_unique<TimedGoal>(60));
    play.frames(100);  // under the goal message: frozen
    EXPECT_EQ(play.inventory->clockTime(), 0);

    play.tap(SDLK_z);
    ASSERT_TRUE(play.playing());
    play.frames(61);
    EXPECT_EQ(play.inventory->clock()->shownSeconds(), 60);
    play.frames(1);
    EXPECT_EQ(play.inventory->clock()->shownSeconds(), 59);
}

TEST(LevelPlay, EndOfLevelFailureBeatsSuccess)
{
    struct Case
    {
        const char* name;
        bool on_goal_block;
        bool money_forbidden;
        const char* text;
        Palette::PaletteType palette;
    };
    const Case cases[] = {
        { "won", true, false, "¡Success!", Palette::PaletteType::CLASSIC_GREEN },
        { "failed", false, true, "¡Failure!", Palette::PaletteType::MOUNTAIN_RED },
        { "both in one frame", true, true, "¡Failure!", Palette::PaletteType::MOUNTAIN_RED },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Room room;
        if (c.on_goal_block)
            room.put(0, 0, GOAL).put(0, 1, GOAL);
        Play play({ room.map() },
                  c.money_forbidden ? std::unique_ptr<Goal>(std::make_unique<AvoidMoneyGoal>()) : nullptr,
                  Level::LV_WOODS_2);
        play.tap(SDLK_z);
        ASSERT_TRUE(play.playing());
        if (c.money_forbidden)
            play.inventory->addFunds(100);

        play.frames(1);
        MessageState* message = topAs<MessageState>(play.game);
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->message().words(), c.text);
        EXPECT_EQ(message->palette(), (Palette::PaletteSet{ c.palette, 2 }));
        EXPECT_EQ(message->fontColor(), Text::FontShade::DARK_GRAY);
        EXPECT_FALSE(message->pops());
        EXPECT_FALSE(message->pushes());
        EXPECT_NE(dynamic_cast<const LevelSelectState*>(message->nextState()), nullptr);
        EXPECT_EQ(play.game.stateCount(), 2u);

        // Dismissed: the level select screen replaces everything and records the result.
        play.tap(SDLK_x);
        LevelSelectState* select = topAs<LevelSelectState>(play.game);
        ASSERT_NE(select, nullptr);
        EXPECT_EQ(play.game.stateCount(), 1u);
        EXPECT_EQ(select->selection(), Level::LV_WOODS_2);
        const bool won = std::string(c.text) == "¡Success!";
        EXPECT_EQ(play.inventory->victory(Level::LV_WOODS_2), won);
    }
}

TEST(LevelPlay, BackToLevelSelectFromThePauseMenu)
{
    Play play({ Room().map() }, nullptr, Level::LV_SAW);
    play.tap(SDLK_z);
    play.frames(30);  // let her land
    play.inventory->addFunds(500);

    play.tap(SDLK_c);
    ASSERT_NE(topAs<PauseState>(play.game), nullptr);
    play.tap(SDLK_DOWN);
    play.tap(SDLK_z);
    // The pause box is gone and the flag is up; the level reads it at the end of its next update.
    ASSERT_TRUE(play.playing());
    EXPECT_TRUE(play.level->events().quit_level_);

    play.frames(1);
    LevelSelectState* select = topAs<LevelSelectState>(play.game);
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(play.game.stateCount(), 1u);
    EXPECT_EQ(select->selection(), Level::LV_SAW);
    EXPECT_FALSE(play.inventory->victory(Level::LV_SAW));
    EXPECT_EQ(play.inventory->totalFunds(), 0);
}

TEST(LevelPlay, MessageBoxOpensOncePerContact)
{
    Play play({ Room().map() });
    play.tap(SDLK_z);
    ASSERT_TRUE(play.playing());
    // A message block raises the flag during the frame it is touched.
    auto touching = [&](bool on) { play.level->events().message_ = on; };

    touching(true);
    play.frames(1);
    LevelMessageState* box = topAs<LevelMessageState>(play.game);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->palette(), play.level->level().currentMap().palette());
    EXPECT_FALSE(play.level->events().message_);

    play.tap(SDLK_z);
    ASSERT_TRUE(play.playing());
    for (int frame = 0; frame < 3; ++frame)
    {
        touching(true);
        play.frames(1);
        ASSERT_TRUE(play.playing()) << "reopened while still on the block, frame " << frame;
    }

    touching(false);
    play.frames(1);
    touching(true);
    play.frames(1);
    EXPECT_NE(topAs<LevelMessageState>(play.game), nullptr);
}

TEST(LevelPlay, MessageAndDoorInOneFrame)
{
    const Palette::PaletteSet first = { Palette::PaletteType::MIDNIGHT_BLUE, 2 };
    const Palette::PaletteSet second = { Palette::PaletteType::SUNNY_YELLOW, 3 };
    // The whole of map 0 is the door to map 1.
    Play play({ Room().map(first, { Warp(1, 32, 48, 0, 19, 0, 8, Warp::NO_CAMERA, Warp::NO_CAMERA) }),
                Room().map(second) });
    play.tap(SDLK_z);
    ASSERT_TRUE(play.playing());

    play.level->events().message_ = true;
    play.level->events().change_map_ = true;
    play.frames(1);

    // The box was opened under the old map's palette, then the door was taken.
    LevelMessageState* box = topAs<LevelMessageState>(play.game);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->palette(), first);
    EXPECT_EQ(play.level->level().currentMapIndex(), 1);
    EXPECT_EQ(play.hero().xPixels(), 32);
    EXPECT_EQ(play.hero().yPixels(), 48);
    EXPECT_EQ(play.level->palette(), second);
    EXPECT_FALSE(play.level->events().change_map_);

    // Closing the box restores the new map's palette.
    play.tap(SDLK_z);
    ASSERT_TRUE(play.playing());
    EXPECT_EQ(play.level->palette(), second);
}

TEST(LevelPlay, MapChangeWithoutADoorOnlyLowersTheFlag)
{
    const Palette::PaletteSet first = { Palette::PaletteType::MIDNIGHT_BLUE, 2 };
    Play play({ Room().map(first, { Warp(1, 32, 48, 18, 19, 0, 1, Warp::NO_CAMERA, Warp::NO_CAMERA) }),
                Room().map({ Palette::PaletteType::SUNNY_YELLOW, 3 }) });
    play.tap(SDLK_z);
    play.level->events().change_map_ = true;
    play.frames(1);
    EXPECT_EQ(play.level->level().currentMapIndex(), 0);
    EXPECT_EQ(play.level->palette(), first);
    EXPECT_FALSE(play.level->events().change_map_);
}

TEST(LevelPlay, HeartsFollowHealthOneStepAFrame)
{
    Play play({ Room().map() });
    play.tap(SDLK_z);
    play.frames(30);
    ASSERT_EQ(play.inventory->hearts(), 3);

    play.hero().hurt(2);
    std::vector<int> hearts;
    for (int frame = 0; frame < 3; ++frame)
    {
        play.frames(1);
        hearts.push_back(play.inventory->hearts());
    }
    EXPECT_EQ(hearts, (std::vector<int>{ 2, 1, 1 }));

    play.hero().heal(2);
    hearts.clear();
    for (int frame = 0; frame < 3; ++frame)
    {
        play.frames(1);
        hearts.push_back(play.inventory->hearts());
    }
    EXPECT_EQ(hearts, (std::vector<int>{ 2, 3, 3 }));
}

TEST(LevelPlay, BlockPoolLagsTheCameraByOneFrame)
{
    Play play({ Room(60).map() });
    play.tap(SDLK_z);
    ASSERT_TRUE(play.playing());

    auto poolSpan = [&] {
        const BlockSystem& blocks = play.level->blocks();
        int lo = 1 << 30;
        int hi = -(1 << 30);
        for (int i = 0; i < blocks.blocksUsed(); ++i)
        {
            lo = std::min(lo, blocks.block(i).xPixels());
            hi = std::max(hi, blocks.block(i).xPixels());
        }
        return std::pair<int, int>(lo, hi);
    };

    // The level's first update builds the pool again at its end, for the
    // picture after it; from then on it is built only at the start of each.
    play.frames(1);
    // Far to the right of the view: this frame's camera follows her, but the
    // pool was built first, around the view as it stood.
    play.hero().setPosition(600, 100);
    play.frames(1);
    const int camera_x = play.level->camera().x();
    EXPECT_GT(camera_x, 300);
    EXPECT_LE(poolSpan().second, 320 + 16);

    play.frames(1);
    const auto [lo, hi] = poolSpan();
    EXPECT_GE(lo, camera_x - 32);
    EXPECT_GE(hi, camera_x + 300);
}

TEST(LevelPlay, DrawsTheLevelUnderTheStatusBar)
{
    Play play({ Room().map({ Palette::PaletteType::GRAYSCALE, 3 }) });
    play.tap(SDLK_z);
    play.frames(2);

    Graphics& g = play.game.graphics();
    const SDL_Color canvas = g.palette().bg();
    // The status bar's backdrop covers the bottom 32 rows in colour 1.
    EXPECT_TRUE(sameRgb(pixel(g, 300, 150), g.palette().getColor(1)));
    EXPECT_TRUE(sameRgb(pixel(g, 319, 175), g.palette().getColor(1)));
    // The floor row at the bottom of the view is drawn over the canvas.
    bool floor_drawn = false;
    for (int x = 0; x < 320 && !floor_drawn; ++x)
        for (int y = 128; y < 144 && !floor_drawn; ++y)
            floor_drawn = !sameRgb(pixel(g, x, y), canvas);
    EXPECT_TRUE(floor_drawn);
    // Nothing above the floor but the heroine near the left edge.
    bool sky_clear = true;
    for (int x = 64; x < 320; ++x)
        for (int y = 0; y < 112; ++y)
            sky_clear = sky_clear && sameRgb(pixel(g, x, y), canvas);
    EXPECT_TRUE(sky_clear);
}

namespace
{
    // The cells of the level's map that hold a block and lie in the camera's
    // view, or (`live`) the cells in view the pool holds blocks of: what a
    // picture drawn now shows of the blocks, since only live blocks are drawn.
    std::set<int> blocksInView(LevelState& level, bool live)
    {
        const Camera& camera = level.view();
        const Map& map = level.level().currentMap();
        auto inView = [&](int cell) {
            const int x = map.mapX(cell) * 16;
            const int y = map.mapY(cell) * 16;
            return x < camera.right() && x + 16 > camera.x() && y < camera.bottom() && y + 16 > camera.y();
        };
        std::set<int> cells;
        if (live)
        {
            for (int i = 0; i < level.blocks().blocksUsed(); ++i)
                if (const int cell = level.blocks().block(i).location(); inView(cell))
                    cells.insert(cell);
        }
        else
        {
            for (int cell = 0; cell < map.blocksSize(); ++cell)
                if (map.block(cell) > 0 && inView(cell))
                    cells.insert(cell);
        }
        return cells;
    }
}

// The first picture of a level is drawn before its first update; the view and
// the pool are ready for it all the same, so the first two pictures after the
// goal message show every block in view, as the third and every later one do,
// with no empty or half-drawn flash where the view starts far from her.
TEST(LevelPlay, TheFirstPicturesAfterTheGoalMessageShowEveryBlockInView)
{
    std::istringstream keys("5 -\n1 Z\n10 -\n1 Z\n3 -\n1 Z\n20 -\n");
    const std::optional<Replay> choose_and_dismiss = Replay::parse(keys);
    ASSERT_TRUE(choose_and_dismiss);
    for (int n = 0; n < Level::LV_LIMIT; ++n)
    {
        const auto level_name = static_cast<Level::LevelName>(n);
        SCOPED_TRACE(Level::NameOLevel(level_name));
        ReplayPlayer player(*choose_and_dismiss, level_name);
        ASSERT_TRUE(player.ready());
        while (!player.done() && !(dynamic_cast<LevelState*>(player.top()) && player.game().stateCount() == 1))
            player.step();
        ASSERT_FALSE(player.done()) << "the level's screen alone on the stack";
        LevelState& level = *player.level();
        // A block collected in the frame before is still drawn: the pool is
        // rebuilt at the start of the next update. Missing ones are the fault.
        std::vector<std::pair<int, int>> views;
        for (int picture = 1; picture <= 3; ++picture)
        {
            const std::set<int> live = blocksInView(level, true);
            const std::set<int> in_map = blocksInView(level, false);
            EXPECT_TRUE(std::includes(live.begin(), live.end(), in_map.begin(), in_map.end()))
                << "picture " << picture << " shows " << live.size() << " of the " << in_map.size()
                << " blocks in view";
            views.emplace_back(level.view().x(), level.view().y());
            player.step();
        }
        // And the view does not jump from its start to the heroine between them.
        for (int picture = 0; picture < 2; ++picture)
            EXPECT_LT(std::abs(views[picture].first - views[2].first) + std::abs(views[picture].second - views[2].second),
                      16)
                << "picture " << picture + 1;
    }
}
