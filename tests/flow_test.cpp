// The game end to end, frame by frame through Game: title, level select, a
// level, its pause menu, its end screens and back.
#include "core/game.hpp"
#include "progress/inventory.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"
#include "screens/pause_state.hpp"
#include "screens/title_state.hpp"
#include "sprites/player_sprite.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <type_traits>

namespace
{
    class Flow : public ::testing::Test
    {
    protected:
        Game game{ Graphics::Output::OFFSCREEN };

        // One frame with these keys newly pressed (and released again after it).
        void tap(std::initializer_list<SDL_Keycode> keys)
        {
            for (SDL_Keycode key : keys)
            {
                game.input().keyPress(key);
                game.input().keyHold(key);
            }
            game.runFrame();
            for (SDL_Keycode key : keys)
                game.input().keyRelease(key);
            game.runFrame();
        }
        void frames(int n)
        {
            for (int i = 0; i < n; ++i)
                game.runFrame();
        }
        template <class T> T* top() { return dynamic_cast<T*>(game.top()); }
        // The window loses focus, through the game's own event poll.
        void loseFocus()
        {
            SDL_Event event {};
            event.type = SDL_WINDOWEVENT;
            event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            SDL_PushEvent(&event);
            game.pollEvents();
        }

        // From the title screen to the chosen level, its goal message dismissed.
        LevelState* enterLevel(int downs)
        {
            tap({ SDLK_z });
            for (int i = 0; i < downs; ++i)
            {
                tap({ SDLK_DOWN });
                frames(16); // the cursor's key repeat waits between moves
            }
            tap({ SDLK_z });
            EXPECT_NE(top<MessageState>(), nullptr) << "the goal message comes first";
            tap({ SDLK_z });
            return top<LevelState>();
        }
    };

    // A level the heroine can only fall out of: a room without a floor with one
    // gem on her way down.
    std::unique_ptr<Level> bottomlessRoom()
    {
        std::vector<int> blocks(20 * 9, 0);
        blocks[5 * 20 + 2] = 1;
        std::vector<Map> maps;
        maps.emplace_back(blocks, std::vector<int>{}, 20, 9, Palette::PaletteSet{ Palette::PaletteType::ICY_BLUE, 2 },
                          std::vector<Background>{}, std::vector<Warp>{}, std::vector<Background>{});
        return std::make_unique<Level>(Level::LV_MOUNTAIN_1, std::move(maps));
    }
}

TEST_F(Flow, TitleToLevelToPauseAndBackToLevelSelect)
{
    ASSERT_NE(top<TitleState>(), nullptr);
    LevelState* level = enterLevel(0);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->level().id(), Level::LV_CITY_1);
    frames(5);

    tap({ SDLK_c });
    auto* pause = top<PauseState>();
    ASSERT_NE(pause, nullptr);
    tap({ SDLK_DOWN });
    EXPECT_EQ(pause->selection(), PauseState::PauseOption::PO_QUIT);
    tap({ SDLK_z });

    auto* select = top<LevelSelectState>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(game.stateCount(), 1u);
    EXPECT_EQ(select->selection(), Level::LV_CITY_1);
    EXPECT_FALSE(select->inventory()->victory(Level::LV_CITY_1));
    EXPECT_EQ(select->inventory()->gemScore(Level::LV_CITY_1), "-");
    EXPECT_EQ(select->inventory()->totalFunds(), 0);
    EXPECT_FALSE(select->events().quit_level_);
}

TEST_F(Flow, TheCursorStartsOnTheLevelJustPlayed)
{
    LevelState* level = enterLevel(3);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->level().id(), Level::LV_MOUNTAIN_1);
    tap({ SDLK_c });
    tap({ SDLK_UP });
    tap({ SDLK_z });
    auto* select = top<LevelSelectState>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->selection(), Level::LV_MOUNTAIN_1);
}

TEST_F(Flow, ConfirmAndMenuInTheSameFrameStartTheLevel)
{
    tap({ SDLK_z });
    ASSERT_NE(top<LevelSelectState>(), nullptr);
    tap({ SDLK_z, SDLK_c });
    EXPECT_NE(top<MessageState>(), nullptr);
    ASSERT_GE(game.stateCount(), 2u);
    EXPECT_TRUE(game.running());
}

TEST_F(Flow, AFailedLevelRecordsNothingAndBanksNothing)
{
    tap({ SDLK_z });
    auto* first = top<LevelSelectState>();
    ASSERT_NE(first, nullptr);
    std::shared_ptr<Inventory> inventory = first->inventory();
    game.changeState(std::make_unique<LevelState>(EventSystem{}, inventory, bottomlessRoom()));
    tap({ SDLK_z }); // the goal message

    auto* level = top<LevelState>();
    ASSERT_NE(level, nullptr);
    level->sprites().hero().setPosition(32, 0);
    int shown = 0;
    for (int i = 0; i < 240 && top<LevelState>(); ++i)
    {
        game.runFrame();
        if (top<LevelState>())
            shown = std::max(shown, inventory->funds());
    }
    EXPECT_EQ(shown, 100) << "she collects the gem on her way down";

    auto* failure = top<MessageState>();
    ASSERT_NE(failure, nullptr);
    EXPECT_EQ(failure->message().words(), "¡Failure!");
    tap({ SDLK_x });

    auto* select = top<LevelSelectState>();
    ASSERT_NE(select, nullptr);
    EXPECT_EQ(select->selection(), Level::LV_MOUNTAIN_1);
    EXPECT_FALSE(inventory->victory(Level::LV_MOUNTAIN_1));
    EXPECT_EQ(inventory->gemScore(Level::LV_MOUNTAIN_1), "-");
    EXPECT_EQ(inventory->timeScore(Level::LV_MOUNTAIN_1), "-");
    EXPECT_EQ(inventory->totalFunds(), 0);
    EXPECT_EQ(inventory->funds(), 0);
    EXPECT_EQ(select->inventory(), inventory) << "the same game goes on";
}

TEST_F(Flow, ANewGameFromTheTitleScreenStartsAFreshInventory)
{
    tap({ SDLK_z });
    std::shared_ptr<Inventory> first = top<LevelSelectState>()->inventory();
    first->addFunds(500);
    first->initLevelSelect(true);
    ASSERT_EQ(first->totalFunds(), 500);
    tap({ SDLK_c });
    ASSERT_NE(top<TitleState>(), nullptr);
    tap({ SDLK_z });
    auto* select = top<LevelSelectState>();
    ASSERT_NE(select, nullptr);
    EXPECT_NE(select->inventory(), first);
    EXPECT_EQ(select->inventory()->totalFunds(), 0);
}

TEST_F(Flow, LosingFocusDuringPlayPausesAndLetsGoOfEveryKey)
{
    LevelState* level = enterLevel(0);
    ASSERT_NE(level, nullptr);
    frames(30); // she lands
    for (SDL_Keycode key : { SDLK_RIGHT, SDLK_x })
    {
        game.input().keyPress(key);
        game.input().keyHold(key);
    }
    const PlayerSprite& hero = level->sprites().hero();
    const int start = hero.xSubPixels();
    frames(20);
    ASSERT_GT(hero.xSubPixels(), start);

    loseFocus();
    EXPECT_FALSE(game.input().held(Input::Action::MOVE_RIGHT));
    EXPECT_FALSE(game.input().held(Input::Action::RUN));
    game.runFrame();
    ASSERT_EQ(top<LevelState>(), level) << "the frame of the releases";
    game.runFrame();
    ASSERT_NE(top<PauseState>(), nullptr);

    // Back at the game, C closes the menu as ever, and she comes to a stop.
    tap({ SDLK_c });
    ASSERT_EQ(top<LevelState>(), level);
    frames(60);
    const int stopped = hero.xSubPixels();
    frames(10);
    EXPECT_EQ(hero.xSubPixels(), stopped);
}

// The pause that losing the focus opens sets the jump lock after the held
// keys were let go, as the menu key does: a jump key held when the pause
// closes starts no jump, whether the pause came from C or from the focus.
TEST_F(Flow, AJumpKeyHeldAsThePauseClosesStartsNoJumpWhateverOpenedThePause)
{
    for (const bool by_focus : { false, true })
    {
        SCOPED_TRACE(by_focus ? "paused by losing the focus" : "paused with C");
        game.changeState(std::make_unique<TitleState>());
        LevelState* level = enterLevel(0);
        ASSERT_NE(level, nullptr);
        const PlayerSprite& hero = level->sprites().hero();
        frames(30); // she lands
        game.input().keyPress(SDLK_z);
        game.input().keyHold(SDLK_z);
        frames(120); // a held jump, and she stands again with Z still down
        ASSERT_TRUE(hero.onGround());
        const int standing = hero.ySubPixels();

        if (by_focus)
            loseFocus();
        else
            tap({ SDLK_c });
        frames(2);
        ASSERT_NE(top<PauseState>(), nullptr);
        // Z, let go in the menu and pressed again, chooses "Continue" and stays held.
        game.input().keyRelease(SDLK_z);
        game.runFrame();
        game.input().keyPress(SDLK_z);
        game.input().keyHold(SDLK_z);
        game.runFrame();
        ASSERT_EQ(top<LevelState>(), level);
        for (int i = 0; i < 30; ++i)
        {
            game.runFrame();
            ASSERT_EQ(hero.ySubPixels(), standing) << "frame " << i << " after the pause closed";
        }
        game.input().keyRelease(SDLK_z);
        game.runFrame();
    }
}

// Where C would quit, go back or close something, losing focus does nothing
// but let go of the keys.
TEST_F(Flow, LosingFocusOnAnyOtherScreenChangesNothing)
{
    auto stays = [this](const char* screen, auto* before) {
        SCOPED_TRACE(screen);
        ASSERT_NE(before, nullptr);
        const std::size_t count = game.stateCount();
        game.input().keyPress(SDLK_DOWN);
        game.input().keyHold(SDLK_DOWN);
        loseFocus();
        frames(2);
        EXPECT_EQ(top<std::remove_pointer_t<decltype(before)>>(), before);
        EXPECT_EQ(game.stateCount(), count);
        EXPECT_TRUE(game.running());
        EXPECT_FALSE(game.input().held(Input::Action::MOVE_DOWN));
    };
    stays("title", top<TitleState>());
    tap({ SDLK_z });
    stays("level select", top<LevelSelectState>());
    tap({ SDLK_z });
    stays("goal message", top<MessageState>());
    tap({ SDLK_z });
    frames(30);
    tap({ SDLK_c });
    stays("pause menu", top<PauseState>());
}
