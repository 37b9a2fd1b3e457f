/*
 * Drives the title, message, level message, pause and level select screens through an offscreen
 * Game and checks what they do to the screen stack, the shared progress records and the drawn
 * pixels. Key events go into the game's Input first and take effect when runFrame lets the top
 * screen update and draw, so checks on reactions follow a frame. Game owns the screens once they
 * are handed over; tests keep borrowed pointers, valid while the screen is still on the stack.
 * PlainState stands in for a neighbouring screen and counts the calls it gets, while pixel checks
 * compare small areas with the palette's canvas or black.
 */
#include "core/game.hpp"
#include "core/game_state.hpp"
#include "core/input.hpp"
#include "progress/clock.hpp"
#include "progress/event_system.hpp"
#include "progress/inventory.hpp"
#include "render/graphics.hpp"
#include "screens/level_message_state.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"
#include "screens/pause_state.hpp"
#include "screens/title_state.hpp"
#include "support/render_support.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
    // A screen that only counts what the stack does to it and, if asked, runs
    // a hook inside its update (where screens change the stack).
    class PlainState : public GameState
    {
    public:
        explicit PlainState(Palette::PaletteSet palette = { Palette::PaletteType::GRAYSCALE, 3 })
            : GameState(StateID::__NULL, palette) {}

        // Counts before running the hook, so the count is right even when the hook pushes or
        // replaces screens. The hook is tested first because calling an empty std::function
        // throws.
        void update(Game& game, Input&, Graphics&) override
        {
            ++updates;
            if (on_update)
                on_update(game);
        }
        void stateRender(Graphics& graphics) override
        {
            ++renders;
            if (fill)
                graphics.renderRect({ 0, 0, 320, 176 }, 6, 255);
        }
        void init(Game&, Graphics&) override { ++inits; }
        void backFromPop(Game&, Graphics&) override { ++backs; }

        // Set by a test that needs the stack changed from inside an update, the way a real screen
        // does it; left empty otherwise.
        std::function<void(Game&)> on_update;
        // Lets a test prove that a screen on top repaints the area: leftover black would show
        // through.
        bool fill = false;  // paints the whole game area black
        int updates = 0;
        int renders = 0;
        int inits = 0;
        int backs = 0;
    };

    // Queues a key going down, as both a press and a hold; nothing reacts until the caller runs a
    // frame. Calling it again without a release stands for key repeat, which must not count as a
    // fresh press.
    void press(Game& game, SDL_Keycode key)
    {
        game.input().keyPress(key);
        game.input().keyHold(key);
    }

    // Lets the key go. The next press of the same key then counts as fresh again, which is why
    // tests release between two presses.
    void release(Game& game, SDL_Keycode key) { game.input().keyRelease(key); }

    // A game whose only screen is a PlainState, returned for inspection.
    PlainState& plainGame(Game& game, Palette::PaletteSet palette = { Palette::PaletteType::GRAYSCALE, 3 })
    {
        auto plain = std::make_unique<PlainState>(palette);
        // Taken before the move, since the unique_ptr is empty afterwards. The reference is good
        // only while the game keeps this screen on its stack.
        PlainState& ref = *plain;
        // Replaces the title screen the game starts with, so the stack holds this one screen.
        game.changeState(std::move(plain));
        return ref;
    }

    // The top screen as a T, or null when another type is on top. Tests use the null both to
    // assert which screen is showing and to assert which one is not. The pointer is borrowed from
    // the game.
    template <typename T>
    T* topAs(Game& game)
    {
        return dynamic_cast<T*>(game.top());
    }

    using render_support::sameRgb;

    // Reads from the render target the game last drew to, so a frame must have run for the colour
    // to mean anything.
    SDL_Color pixel(Graphics& graphics, int x, int y) { return render_support::pixelAt(graphics.target(), x, y); }

    // Whether any pixel of the area differs from `ground`.
    bool inked(Graphics& graphics, SDL_Rect area, SDL_Color ground)
    {
        // Half-open on both axes: an area at x 8 and 8 wide covers columns 8 to 15. One differing
        // pixel is enough, so the check finds that something was drawn, not which glyph it was.
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                if (!sameRgb(pixel(graphics, x, y), ground))
                    return true;
        return false;
    }

    // The area of one text character. Text advances 8 pixels per byte, so the cell of byte n on a
    // line starting at x is at x + 8 * n.
    SDL_Rect cell(int x, int y) { return { x, y, 8, 8 }; }

    struct KeyCase
    {
        const char* name;
        SDL_Keycode key;
    };
    // The keys that close both kinds of message. A test loops over them with a new Game per key,
    // so no key state carries over from one case to the next.
    const KeyCase DISMISS_KEYS[] = { { "Z", SDLK_z }, { "X", SDLK_x }, { "C", SDLK_c } };
}

// --- title screen ------------------------------------------------------------

TEST(TitleScreen, ElevenTextsInPlace)
{
    struct Line
    {
        const char* words;
        int x;
        int y;
    };
    const Line expected[] = {
        { "R. K. Q. Quelt", 104, 48 },
        { "Z = Jump", 8, 72 },
        { "X = Run", 8, 80 },
        { "C = Menu", 8, 88 },
        { "A = Scroll Camera Leftward", 8, 96 },
        { "S = Scroll Camera Rightward", 8, 104 },
        { "UP = Scroll Camera Upward", 8, 112 },
        { "DOWN = Duck, Scroll Camera Downward", 8, 120 },
        { "LEFT & RIGHT = Move left & right", 8, 128 },
        { "Press Z to Continue", 88, 144 },
        { "Press C to Quit", 104, 160 },
    };

    TitleState title;
    // Must be an ASSERT: the loop below indexes texts() by the length of the expected table, and a
    // shorter list would be read past its end.
    ASSERT_EQ(title.texts().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
    {
        SCOPED_TRACE(expected[i].words);
        EXPECT_EQ(title.texts()[i].words(), expected[i].words);
        EXPECT_EQ(title.texts()[i].x(), expected[i].x);
        EXPECT_EQ(title.texts()[i].y(), expected[i].y);
        EXPECT_EQ(title.texts()[i].shade(), Text::FontShade::BLACK);
    }
    EXPECT_EQ(title.palette(), (Palette::PaletteSet{ Palette::PaletteType::GRAYSCALE, 1 }));
}

// Runs 70 frames and collects the shade of text 9, the "Press Z to Continue" line of the table
// above, while the other ten must stay black in each frame. The set drops repeated shades, so its
// size is the number of different steps the fade went through: six, starting from black.
TEST(TitleScreen, OnlyTheContinuePromptFades)
{
    Game game(Graphics::Output::OFFSCREEN);
    TitleState* title = topAs<TitleState>(game);
    ASSERT_NE(title, nullptr);

    std::vector<Text::FontShade> prompt;
    for (int frame = 0; frame < 70; ++frame)
    {
        // The shade is read after the frame, so the first entry is the one left by frame 0; the
        // fade must not have moved on by then.
        game.runFrame();
        prompt.push_back(title->texts()[9].shade());
        for (std::size_t i = 0; i < title->texts().size(); ++i)
        {
            if (i != 9)
            {
                ASSERT_EQ(title->texts()[i].shade(), Text::FontShade::BLACK) << "text " << i;
            }
        }
    }
    EXPECT_EQ(prompt.front(), Text::FontShade::BLACK);
    EXPECT_EQ(std::set<Text::FontShade>(prompt.begin(), prompt.end()).size(), 6u);
}

TEST(TitleScreen, DrawsLogoAcrossTheTopAndTheTexts)
{
    Game game(Graphics::Output::OFFSCREEN);
    game.runFrame();
    Graphics& g = game.graphics();
    const SDL_Color canvas = g.palette().bg();

    // Rows 1 to 47, which stops just above the credit line at y 48, so the credit cannot make this
    // check pass in place of the logo.
    EXPECT_TRUE(inked(g, { 0, 1, 320, 47 }, canvas));
    // The credit, the first control line and the quit prompt.
    EXPECT_TRUE(inked(g, { 104, 48, 8 * 14, 8 }, canvas));
    EXPECT_TRUE(inked(g, cell(8, 72), canvas));
    // Fifteen characters of 8 pixels, from 104 to 223.
    EXPECT_TRUE(inked(g, { 104, 160, 8 * 15, 8 }, canvas));
    // Left of the centred quit prompt stays blank.
    EXPECT_FALSE(inked(g, { 0, 160, 104, 8 }, canvas));
}

// A key already down when the title appears must not start a game. Z is pressed on the plain
// screen, kept down with repeats across the change of screen, and has to be released and pressed
// again before the level select comes up.
TEST(TitleScreen, ConfirmStartsANewGameOnlyOnAFreshPress)
{
    Game game(Graphics::Output::OFFSCREEN);
    PlainState& plain = plainGame(game);
    press(game, SDLK_z);
    game.runFrame();
    EXPECT_EQ(plain.updates, 1);

    // Z still down, with key-repeat events, when the title comes up.
    game.changeState(std::make_unique<TitleState>());
    for (int frame = 0; frame < 3; ++frame)
    {
        press(game, SDLK_z);
        game.runFrame();
        // Asserted inside the loop so that a repeat taken for a fresh press is caught in the frame
        // where it happens.
        ASSERT_NE(topAs<TitleState>(game), nullptr);
    }

    release(game, SDLK_z);
    // A frame with the key up between release and press, so the title sees the two as separate
    // events.
    game.runFrame();
    press(game, SDLK_z);
    game.runFrame();
    LevelSelectState* select = topAs<LevelSelectState>(game);
    ASSERT_NE(select, nullptr);
    // The level select replaced the title; had it been pushed, the count would be 2.
    EXPECT_EQ(game.stateCount(), 1u);
    EXPECT_TRUE(game.running());

    // A new game: nothing won, no scores, nothing banked, cursor on the first level.
    EXPECT_EQ(select->selection(), 0);
    EXPECT_TRUE(select->winIconRects().empty());
    for (int i = 0; i < Level::LV_LIMIT; ++i)
    {
        EXPECT_EQ(select->gemScores()[i].words(), "-");
        EXPECT_EQ(select->timeScores()[i].words(), "-");
    }
    EXPECT_EQ(select->inventory()->totalFunds(), 0);
}

// Quitting only lowers running() and leaves the title in place. With Z and C in the same frame
// neither key cancels the other: the level select is on top and the game has stopped running as
// well.
TEST(TitleScreen, MenuQuitsAndBothKeysInOneFrameBothAct)
{
    {
        Game game(Graphics::Output::OFFSCREEN);
        press(game, SDLK_c);
        game.runFrame();
        EXPECT_FALSE(game.running());
        EXPECT_NE(topAs<TitleState>(game), nullptr);
    }
    {
        Game game(Graphics::Output::OFFSCREEN);
        press(game, SDLK_z);
        press(game, SDLK_c);
        game.runFrame();
        EXPECT_FALSE(game.running());
        EXPECT_NE(topAs<LevelSelectState>(game), nullptr);
    }
}

// --- message screen ----------------------------------------------------------

TEST(MessageScreen, AnyOfTheThreeKeysPopsBackToTheScreenBelow)
{
    for (const KeyCase& k : DISMISS_KEYS)
    {
        SCOPED_TRACE(k.name);
        Game game(Graphics::Output::OFFSCREEN);
        const Palette::PaletteSet below = { Palette::PaletteType::ICY_BLUE, 3 };
        PlainState& plain = plainGame(game, below);
        // The true asks for a pop on dismissal, so there is no next screen to give and the pointer
        // is null.
        game.pushState(std::make_unique<MessageState>("Hello", true, nullptr, false,
                                                      Palette::PaletteSet{ Palette::PaletteType::SUNNY_YELLOW, 2 },
                                                      Text::FontShade::DARK_GRAY));
        // A frame with no key first: the message must stay up by itself, and the screen below must
        // not be updated while covered.
        game.runFrame();
        ASSERT_EQ(game.stateCount(), 2u);
        EXPECT_EQ(plain.updates, 0);

        press(game, k.key);
        game.runFrame();
        EXPECT_EQ(game.top(), &plain);
        // Uncovering tells the lower screen through backFromPop, exactly once. Its update count
        // stays 0 because the frame that pops the message does not go on to update the screen
        // below.
        EXPECT_EQ(plain.backs, 1);
        EXPECT_EQ(plain.updates, 0);
    }
}

TEST(MessageScreen, PushesOrReplacesTheStackWithItsNextScreen)
{
    // The flag decides what becomes of the stack when a next screen exists. Pushing keeps the
    // plain screen and the message under it, three in all; changing clears them both and leaves
    // one.
    for (const bool push : { true, false })
    {
        SCOPED_TRACE(push ? "push" : "change");
        Game game(Graphics::Output::OFFSCREEN);
        plainGame(game);
        auto next = std::make_unique<PlainState>();
        // Saved before ownership passes to the message, then compared with the top of the stack to
        // show that the very same object was shown, not a copy.
        PlainState* next_ptr = next.get();
        game.pushState(std::make_unique<MessageState>("Bye", false, std::move(next), push,
                                                      Palette::PaletteSet{ Palette::PaletteType::MOUNTAIN_RED, 2 },
                                                      Text::FontShade::DARK_GRAY));
        press(game, SDLK_z);
        game.runFrame();
        EXPECT_EQ(game.top(), next_ptr);
        EXPECT_EQ(next_ptr->inits, 1);
        EXPECT_EQ(game.stateCount(), push ? 3u : 1u);
    }
}

// Three separate presses of Z: the first makes the message push its next screen, the second makes
// that screen pop itself, and the third finds the message with nothing left to push, so it pops
// too and the plain screen is back on top.
TEST(MessageScreen, APushingMessageLeavesOnceItsNextScreenHasBeenShown)
{
    Game game(Graphics::Output::OFFSCREEN);
    PlainState& plain = plainGame(game);
    auto next = std::make_unique<PlainState>();
    // Reacts to a fresh press only, so the press that brought this screen up cannot also close it.
    next->on_update = [](Game& g) {
        if (g.input().pressed(Input::Action::CONFIRM))
            g.popState();
    };
    game.pushState(std::make_unique<MessageState>("Again", false, std::move(next), true,
                                                  Palette::PaletteSet{ Palette::PaletteType::GRAYSCALE, 2 },
                                                  Text::FontShade::DARK_GRAY));
    for (int press_number = 0; press_number < 3; ++press_number)
    {
        press(game, SDLK_z);
        game.runFrame();
        // Release and an empty frame after each press; without them the second and third would be
        // repeats of the first and the stack would stop at the pushed screen.
        game.input().keyRelease(SDLK_z);
        game.runFrame();
    }
    // Pushed its screen, which closed itself; the third press takes the message away.
    EXPECT_EQ(game.top(), &plain);
    EXPECT_EQ(game.stateCount(), 1u);
}

// The press that opens a message must not close it as well. Five frames of repeats leave it
// standing, and then X, a key not held until now, dismisses it at once.
TEST(MessageScreen, AKeyHeldWhenItAppearsDoesNotDismissIt)
{
    Game game(Graphics::Output::OFFSCREEN);
    PlainState& plain = plainGame(game);
    // Z both opens the message (from the screen below) and is then kept down.
    plain.on_update = [](Game& g) {
        if (g.input().pressed(Input::Action::CONFIRM))
            g.pushState(std::make_unique<MessageState>("Hold", true, nullptr, false,
                                                       Palette::PaletteSet{ Palette::PaletteType::GRAYSCALE, 2 },
                                                       Text::FontShade::DARK_GRAY));
    };
    press(game, SDLK_z);
    game.runFrame();
    ASSERT_NE(topAs<MessageState>(game), nullptr);

    for (int frame = 0; frame < 5; ++frame)
    {
        press(game, SDLK_z);
        game.runFrame();
    }
    EXPECT_NE(topAs<MessageState>(game), nullptr);

    press(game, SDLK_x);
    game.runFrame();
    EXPECT_EQ(game.top(), &plain);
}

// The screen below paints the area black, so canvas colour in the corners shows that the message
// covers it.
TEST(MessageScreen, CoversTheScreenBelowAndCentresItsLine)
{
    Game game(Graphics::Output::OFFSCREEN);
    plainGame(game).fill = true;
    auto message = std::make_unique<MessageState>("¡Success!", false, std::make_unique<PlainState>(), false,
                                                  Palette::PaletteSet{ Palette::PaletteType::CLASSIC_GREEN, 2 },
                                                  Text::FontShade::DARK_GRAY);
    // The centring counts bytes, not letters: the text has 9 letters but 10 bytes in UTF-8, so it
    // is 80 wide and starts at (320 - 80) / 2 = 120. Its height of 8 in the 176-high game area
    // gives (176 - 8) / 2 = 84.
    EXPECT_EQ(message->message().x(), 120);
    EXPECT_EQ(message->message().y(), 84);
    game.pushState(std::move(message));
    game.runFrame();

    Graphics& g = game.graphics();
    const SDL_Color canvas = g.palette().bg();
    EXPECT_TRUE(sameRgb(pixel(g, 1, 1), canvas));
    EXPECT_TRUE(sameRgb(pixel(g, 319, 175), canvas));
    // The lead byte of the two-byte ¡ leaves the first cell empty.
    EXPECT_FALSE(inked(g, cell(120, 84), canvas));
    EXPECT_TRUE(inked(g, cell(128, 84), canvas));
    EXPECT_TRUE(inked(g, cell(136, 84), canvas));
    // The first cell after the ten bytes, 120 + 10 * 8 = 200, has to be blank.
    EXPECT_FALSE(inked(g, cell(200, 84), canvas));
}

// --- level message box -------------------------------------------------------

TEST(LevelMessageBox, AnyOfTheThreeKeysClosesIt)
{
    for (const KeyCase& k : DISMISS_KEYS)
    {
        SCOPED_TRACE(k.name);
        Game game(Graphics::Output::OFFSCREEN);
        PlainState& plain = plainGame(game);
        game.pushState(std::make_unique<LevelMessageState>(plain.palette(), "Hi"));
        game.runFrame();
        EXPECT_EQ(game.stateCount(), 2u);
        press(game, k.key);
        game.runFrame();
        EXPECT_EQ(game.top(), &plain);
        EXPECT_EQ(plain.updates, 0);
    }
}

// Checks the box edge from both sides, one pixel in and one pixel out, and then the wrapping: 16
// bytes to a line, 8 pixels per line, with no clipping at the bottom of the box.
TEST(LevelMessageBox, BlackBoxWithTextWrappedEverySixteenBytes)
{
    Game game(Graphics::Output::OFFSCREEN);
    // A mid-grey canvas, so white text that runs past the box still shows.
    PlainState& plain = plainGame(game, { Palette::PaletteType::GRAYSCALE, 3 });
    // 241 bytes: 15 full lines inside the box, the 241st byte on a 16th line below it.
    const std::string message = "ABCDEFGHIJKLMNOP" + std::string(224, 'M') + "W";
    auto box = std::make_unique<LevelMessageState>(plain.palette(), message);
    EXPECT_EQ(box->message().x(), 88);
    EXPECT_EQ(box->message().y(), 32);
    EXPECT_EQ(box->message().shade(), Text::FontShade::WHITE);
    game.pushState(std::move(box));
    game.runFrame();

    Graphics& g = game.graphics();
    const SDL_Color canvas = g.palette().bg();
    const SDL_Color black = g.palette().getColor(6);
    // If canvas and black were the same colour, the edge checks below could not tell box from
    // background.
    ASSERT_FALSE(sameRgb(canvas, black));

    // The box spans (80, 24) to (239, 151).
    EXPECT_TRUE(sameRgb(pixel(g, 80, 24), black));
    EXPECT_TRUE(sameRgb(pixel(g, 239, 151), black));
    EXPECT_TRUE(sameRgb(pixel(g, 79, 24), canvas));
    EXPECT_TRUE(sameRgb(pixel(g, 240, 151), canvas));
    EXPECT_TRUE(sameRgb(pixel(g, 80, 23), canvas));
    EXPECT_TRUE(sameRgb(pixel(g, 239, 152), canvas));

    // Sixteen cells on the first line, none in the box margin after them.
    EXPECT_TRUE(inked(g, cell(88, 32), black));
    // The sixteenth cell, 88 + 15 * 8 = 208; the next one, at 216, is still inside the box but
    // must stay empty.
    EXPECT_TRUE(inked(g, cell(208, 32), black));
    EXPECT_FALSE(inked(g, cell(216, 32), black));
    // The 17th byte starts the second line at the text's x.
    EXPECT_TRUE(inked(g, cell(88, 40), black));
    // The 241st byte lands under the box, on the canvas.
    EXPECT_TRUE(inked(g, cell(88, 152), canvas));
    EXPECT_FALSE(inked(g, cell(96, 152), canvas));
}

// --- pause menu --------------------------------------------------------------

namespace
{
    // A pause box open over a plain level, with the event flags it reports into. The pointers
    // borrow from the game's stack, and pause must not be followed once the box has closed.
    struct PauseFixture
    {
        Game game{ Graphics::Output::OFFSCREEN };
        EventSystem events;
        PlainState* level = nullptr;
        PauseState* pause = nullptr;

        PauseFixture()
        {
            level = &plainGame(game);
            auto state = std::make_unique<PauseState>(level->palette(), events);
            pause = state.get();
            game.pushState(std::move(state));
        }

        // One frame with the given keys freshly pressed, released again after it.
        void frame(const std::vector<SDL_Keycode>& keys = {})
        {
            // Keys are pressed together before the frame and released together after it, so those
            // in one list act in the same update and the next call starts with fresh presses.
            for (SDL_Keycode key : keys)
                press(game, key);
            game.runFrame();
            for (SDL_Keycode key : keys)
                release(game, key);
        }

        // Compares addresses without following the pointer, so it can still be asked after the box
        // has been popped.
        bool open() const { return game.top() == pause; }
    };
}

// With two options the highlight wraps, so one step up from Continue lands on the quit option and
// a second step comes back. Z acts on the highlighted option and C resumes whatever is
// highlighted, but Z wins when both arrive together. Arrows are handled before Z, so down and Z in
// one frame already quits.
TEST(PauseMenu, KeysChooseResumeOrQuit)
{
    struct Case
    {
        const char* name;
        std::vector<std::vector<SDL_Keycode>> frames;
        bool quits;
    };
    const Case cases[] = {
        { "Z on Continue", { { SDLK_z } }, false },
        { "down, Z", { { SDLK_DOWN }, { SDLK_z } }, true },
        { "up, Z", { { SDLK_UP }, { SDLK_z } }, true },
        { "up twice, Z", { { SDLK_UP }, { SDLK_UP }, { SDLK_z } }, false },
        { "down then up, Z", { { SDLK_DOWN }, { SDLK_UP }, { SDLK_z } }, false },
        { "down, C", { { SDLK_DOWN }, { SDLK_c } }, false },
        { "C on Continue", { { SDLK_c } }, false },
        { "down, Z and C together", { { SDLK_DOWN }, { SDLK_z, SDLK_c } }, true },
        { "down and Z in one frame", { { SDLK_DOWN, SDLK_z } }, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PauseFixture f;
        // Stops before the last frame: the earlier ones only move the highlight and must leave the
        // box open, and the last one must close it.
        for (std::size_t i = 0; i + 1 < c.frames.size(); ++i)
        {
            f.frame(c.frames[i]);
            ASSERT_TRUE(f.open());
        }
        f.frame(c.frames.back());
        EXPECT_EQ(f.game.top(), f.level);
        // The choice reaches the level through this flag alone; the other outcome flags must stay
        // down for both answers.
        EXPECT_EQ(f.events.quit_level_, c.quits);
        EXPECT_EQ(f.level->updates, 0);
        EXPECT_FALSE(f.events.won_ || f.events.failed_ || f.events.change_map_);
    }
}

TEST(PauseMenu, OnlyAFreshPressMovesTheHighlight)
{
    Game game(Graphics::Output::OFFSCREEN);
    EventSystem events;
    PlainState& level = plainGame(game);
    PauseState* pause = nullptr;
    // The box opens in the frame the down arrow goes down, as it would mid-play.
    level.on_update = [&](Game& g) {
        auto state = std::make_unique<PauseState>(level.palette(), events);
        pause = state.get();
        g.pushState(std::move(state));
    };
    press(game, SDLK_DOWN);
    game.runFrame();
    ASSERT_NE(pause, nullptr);
    for (int frame = 0; frame < 3; ++frame)
    {
        press(game, SDLK_DOWN);  // key repeat
        game.runFrame();
    }
    EXPECT_EQ(pause->selection(), PauseState::PauseOption::PO_CONTINUE);

    release(game, SDLK_DOWN);
    game.runFrame();
    press(game, SDLK_DOWN);
    game.runFrame();
    EXPECT_EQ(pause->selection(), PauseState::PauseOption::PO_QUIT);
    // Down is still held here with no new event, and the highlight must not move on; a step in
    // this frame would wrap back to Continue.
    game.runFrame();
    EXPECT_EQ(pause->selection(), PauseState::PauseOption::PO_QUIT);
    EXPECT_EQ(game.top(), pause);
}

TEST(PauseMenu, BoxAndOptionsInPlaceAndTheHighlightRedraws)
{
    PauseFixture f;
    EXPECT_EQ(f.pause->box().x, 64);
    EXPECT_EQ(f.pause->box().y, 64);
    EXPECT_EQ(f.pause->box().w, 192);
    EXPECT_EQ(f.pause->box().h, 56);
    EXPECT_EQ(f.pause->options()[0].words(), "Continue");
    EXPECT_EQ(f.pause->options()[1].words(), "Back to Level Select");
    EXPECT_EQ(f.pause->options()[0].x(), 72);
    EXPECT_EQ(f.pause->options()[0].y(), 80);
    EXPECT_EQ(f.pause->options()[1].x(), 72);
    EXPECT_EQ(f.pause->options()[1].y(), 96);

    f.frame();
    Graphics& g = f.game.graphics();
    const SDL_Color canvas = g.palette().bg();
    const SDL_Color black = g.palette().getColor(6);
    EXPECT_TRUE(sameRgb(pixel(g, 64, 64), black));
    // The last pixel inside: 64 + 192 - 1 = 255 and 64 + 56 - 1 = 119. The next row, 120, is
    // canvas again.
    EXPECT_TRUE(sameRgb(pixel(g, 255, 119), black));
    EXPECT_TRUE(sameRgb(pixel(g, 63, 64), canvas));
    EXPECT_TRUE(sameRgb(pixel(g, 255, 120), canvas));
    EXPECT_TRUE(inked(g, cell(72, 80), black));
    EXPECT_TRUE(inked(g, cell(72, 96), black));

    // The highlighted option is drawn in a different shade from the other.
    auto snapshot = [&](SDL_Rect area) {
        std::vector<Uint32> pixels;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
            {
                const SDL_Color c = pixel(g, x, y);
                pixels.push_back((Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b);
            }
        return pixels;
    };
    const SDL_Rect continue_cell = cell(72, 80);
    const SDL_Rect back_cell = cell(72, 96);
    const auto continue_selected = snapshot(continue_cell);
    const auto back_unselected = snapshot(back_cell);
    f.frame({ SDLK_DOWN });
    // One more frame before comparing, so the result does not depend on whether a moved highlight
    // is drawn in the frame of the key or the one after.
    f.frame();
    // Each cell is compared with its own earlier picture, not with the other cell, since the two
    // options begin with different letters and would differ anyway.
    EXPECT_NE(snapshot(continue_cell), continue_selected);
    EXPECT_NE(snapshot(back_cell), back_unselected);
}

// --- level select ------------------------------------------------------------

namespace
{
    // An inventory as a new game has it, with no records and nothing banked. It is shared because
    // the test goes on reading it after the level select has taken its own pointer.
    std::shared_ptr<Inventory> freshInventory()
    {
        return std::make_shared<Inventory>(std::make_unique<Clock>(0, Direction::Vertical::UP, 599));
    }

    // The state a level leaves the inventory in: its funds and its clock.
    void playLevel(Inventory& inventory, int funds, int seconds)
    {
        MarqueeRandom news;
        inventory.init(std::make_unique<Clock>(seconds, Direction::Vertical::UP, 599), news);
        // Set after init, so the given amount stands whatever init does to the funds.
        inventory.setFunds(funds);
    }

    // Puts a level select on the stack as if the player came from the given level, and returns it
    // for inspection. Some callers pass a temporary for the events, which lives only until their
    // statement ends, so the address is of use only during this call.
    LevelSelectState* enterLevelSelect(Game& game, const EventSystem& events, std::shared_ptr<Inventory> inventory,
                                       Level::LevelName level)
    {
        game.changeState(std::make_unique<LevelSelectState>(&events, std::move(inventory), level));
        return topAs<LevelSelectState>(game);
    }
}

TEST(LevelSelect, LayoutOfTheList)
{
    Game game(Graphics::Output::OFFSCREEN);
    auto inventory = freshInventory();
    EventSystem won;
    won.won_ = true;
    playLevel(*inventory, 250, 42);
    LevelSelectState* select = enterLevelSelect(game, won, inventory, Level::LV_WOODS_1);
    ASSERT_NE(select, nullptr);

    EXPECT_EQ(select->title().words(), "Select a Level, yo.");
    EXPECT_EQ(select->title().x(), 88);
    EXPECT_EQ(select->title().y(), 16);
    ASSERT_EQ(select->levels().size(), 10u);
    for (int i = 0; i < 10; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(select->levels()[i].words(), Level::NameOLevel(i));
        EXPECT_EQ(select->levels()[i].x(), 32);
        EXPECT_EQ(select->gemScores()[i].x(), 208);
        EXPECT_EQ(select->timeScores()[i].x(), 264);
        // The three columns share their rows: entry i sits at 48 + 8 * i, so the tenth level is at
        // y 120.
        for (const auto* list : { &select->levels(), &select->gemScores(), &select->timeScores() })
            EXPECT_EQ((*list)[i].y(), 48 + 8 * i);
    }
    ASSERT_EQ(select->winIconRects().size(), 1u);
    const SDL_Rect mark = select->winIconRects()[0];
    EXPECT_EQ(mark.x, 24);
    EXPECT_EQ(mark.y, 48 + 8 * Level::LV_WOODS_1);
    EXPECT_EQ(mark.w, 8);
    EXPECT_EQ(mark.h, 8);

    // Two frames, because the bar takes its position from the cursor one frame late.
    game.runFrame();
    game.runFrame();
    const SDL_Rect bar = select->highlightRect();
    EXPECT_EQ(bar.x, 16);
    EXPECT_EQ(bar.y, 48 + 8 * Level::LV_WOODS_1);
    EXPECT_EQ(bar.w, 288);
    EXPECT_EQ(bar.h, 8);

    Graphics& g = game.graphics();
    const SDL_Color canvas = g.palette().bg();
    const SDL_Color black = g.palette().getColor(6);
    const int row = bar.y;
    EXPECT_TRUE(sameRgb(pixel(g, 16, row), black));
    // The bar's last pixel: 16 + 288 - 1 = 303, on the last of its 8 rows.
    EXPECT_TRUE(sameRgb(pixel(g, 303, row + 7), black));
    EXPECT_TRUE(sameRgb(pixel(g, 15, row), canvas));
    EXPECT_TRUE(sameRgb(pixel(g, 304, row), canvas));
    EXPECT_TRUE(sameRgb(pixel(g, 16, row + 8), canvas));
    // White text on the bar, black text on the canvas elsewhere, and the win mark.
    EXPECT_TRUE(inked(g, cell(32, row), black));
    EXPECT_TRUE(inked(g, cell(32, 48), canvas));
    EXPECT_TRUE(inked(g, cell(24, row), black));
    // The first level has not been won, so the mark's column is blank in its row.
    EXPECT_FALSE(inked(g, cell(24, 48), canvas));
    // The total funds line.
    EXPECT_TRUE(inked(g, { 8, 160, 80, 8 }, canvas));
}

// Each play of a case enters a new level select on the same inventory. Entering must first record
// the level's funds and time and then bank the funds, since banking sets them to 0 and a record
// made afterwards would read "000000". The better value of each kind is kept on its own: 500 gems
// in 30 seconds, then 300 in 20, leaves "000500" and "0:20" with 800 banked.
TEST(LevelSelect, RecordsAWonLevelBeforeBanking)
{
    struct Play
    {
        bool won;
        int funds;
        int seconds;
        const char* gems;   // shown after this play
        const char* time;
        int total;
    };
    struct Case
    {
        const char* name;
        std::vector<Play> plays;
    };
    const Case cases[] = {
        { "first win", { { true, 500, 30, "000500", "0:30", 500 } } },
        { "a loss records nothing", { { false, 500, 30, "-", "-", 0 } } },
        { "fewer gems, better time",
          { { true, 500, 30, "000500", "0:30", 500 }, { true, 300, 20, "000500", "0:20", 800 } } },
        { "more gems, worse time",
          { { true, 300, 20, "000300", "0:20", 300 }, { true, 700, 65, "000700", "0:20", 1000 } } },
        { "a time of 0 counts as none",
          { { true, 100, 0, "000100", "0:00", 100 }, { true, 100, 45, "000100", "0:45", 200 } } },
        { "won with no gems", { { true, 0, 12, "000000", "0:12", 0 } } },
        { "a loss after a win keeps the record",
          { { true, 500, 30, "000500", "0:30", 500 }, { false, 900, 5, "000500", "0:30", 500 } } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Game game(Graphics::Output::OFFSCREEN);
        auto inventory = freshInventory();
        for (const Play& play : c.plays)
        {
            playLevel(*inventory, play.funds, play.seconds);
            EventSystem events;
            events.won_ = play.won;
            events.failed_ = !play.won;
            events.change_map_ = true;
            LevelSelectState* select = enterLevelSelect(game, events, inventory, Level::LV_SEWER_1);
            ASSERT_NE(select, nullptr);

            EXPECT_EQ(inventory->gemScore(Level::LV_SEWER_1), play.gems);
            EXPECT_EQ(inventory->timeScore(Level::LV_SEWER_1), play.time);
            // A win with no gems shows "000000" and a level never won shows "-", so the dash, not
            // a zero score, marks a missing victory.
            EXPECT_EQ(inventory->victory(Level::LV_SEWER_1), std::string(play.gems) != "-");
            // The list is built from the record just made.
            EXPECT_EQ(select->gemScores()[Level::LV_SEWER_1].words(), play.gems);
            EXPECT_EQ(select->timeScores()[Level::LV_SEWER_1].words(), play.time);
            EXPECT_EQ(select->winIconRects().size(), inventory->victory(Level::LV_SEWER_1) ? 1u : 0u);
            EXPECT_EQ(inventory->totalFunds(), play.total);
            // Emptied after a loss too, though nothing is added to the total then, so lost funds
            // cannot be banked by a later win.
            EXPECT_EQ(inventory->funds(), 0);
            EXPECT_EQ(inventory->hearts(), Inventory::HEARTS_MAX);
            // Outcome flags lowered, the others kept.
            EXPECT_FALSE(select->events().won_ || select->events().failed_ || select->events().quit_level_);
            EXPECT_TRUE(select->events().change_map_);
            EXPECT_EQ(select->selection(), Level::LV_SEWER_1);
            // No other level is touched.
            EXPECT_FALSE(inventory->victory(Level::LV_CITY_1));
            EXPECT_EQ(inventory->gemScore(Level::LV_CITY_1), "-");
        }
    }
}

// The shown total climbs by 100 a frame and stops at the real one: 0, 100, 200, then 250 rather
// than 300.
TEST(LevelSelect, TotalFundsCountUpOnScreen)
{
    Game game(Graphics::Output::OFFSCREEN);
    auto inventory = freshInventory();
    EventSystem won;
    won.won_ = true;
    playLevel(*inventory, 250, 10);
    enterLevelSelect(game, won, inventory, Level::LV_CITY_1);
    EXPECT_EQ(inventory->totalFundsShown(), 0);
    game.runFrame();
    EXPECT_EQ(inventory->totalFundsShown(), 100);
    game.runFrame();
    game.runFrame();
    EXPECT_EQ(inventory->totalFundsShown(), 250);
}

namespace
{
    // Frames (from 0) in which the cursor moved while `key` was held for `frames` frames.
    std::vector<int> cursorMoves(Game& game, LevelSelectState& select, SDL_Keycode key, int frames)
    {
        std::vector<int> moves;
        // Only changes of the selection are noted, so a repeat that is clamped at either end of
        // the list leaves no entry.
        int before = select.selection();
        for (int frame = 0; frame < frames; ++frame)
        {
            press(game, key);
            game.runFrame();
            if (select.selection() != before)
                moves.push_back(frame);
            before = select.selection();
        }
        // No frame runs after this; the screen first sees the key up in whatever frame the caller
        // runs next.
        release(game, key);
        return moves;
    }
}

TEST(LevelSelect, HeldKeyRepeatsAtOnceAfterNineThenEveryFive)
{
    Game game(Graphics::Output::OFFSCREEN);
    LevelSelectState* select = enterLevelSelect(game, EventSystem{}, freshInventory(), Level::LV_CITY_1);
    ASSERT_NE(select, nullptr);
    game.runFrame();  // one frame without a key sets the short first wait

    // Frames 0 to 24 hold five moves: one at once, the next 9 frames later and then one every 5,
    // which takes the cursor from level 0 to level 5.
    EXPECT_EQ(cursorMoves(game, *select, SDLK_DOWN, 25), (std::vector<int>{ 0, 9, 14, 19, 24 }));
    EXPECT_EQ(select->selection(), 5);
}

TEST(LevelSelect, KeyHeldAsTheScreenStartsWaitsSixteen)
{
    Game game(Graphics::Output::OFFSCREEN);
    LevelSelectState* select = enterLevelSelect(game, EventSystem{}, freshInventory(), Level::LV_CITY_1);
    ASSERT_NE(select, nullptr);
    // Same as above but without the empty frame first, so the longer first wait still applies: 16
    // idle frames, 1 to 16, between the move at 0 and the one at 17. After that the pace is again
    // 5.
    EXPECT_EQ(cursorMoves(game, *select, SDLK_DOWN, 23), (std::vector<int>{ 0, 17, 22 }));
}

TEST(LevelSelect, CursorStopsAtBothEndsAndTheBarFollowsAFrameLate)
{
    Game game(Graphics::Output::OFFSCREEN);
    LevelSelectState* select = enterLevelSelect(game, EventSystem{}, freshInventory(), Level::LV_CITY_1);
    ASSERT_NE(select, nullptr);

    cursorMoves(game, *select, SDLK_UP, 30);
    EXPECT_EQ(select->selection(), 0);

    // Up and down together: up (clamped at the first level), then down.
    for (int frame = 0; frame < 8; ++frame)
        game.runFrame();
    press(game, SDLK_UP);
    press(game, SDLK_DOWN);
    game.runFrame();
    release(game, SDLK_UP);
    release(game, SDLK_DOWN);
    // The result shows the order: up first is held at 0 and down then gives 1, while down first
    // would have ended at 0.
    EXPECT_EQ(select->selection(), 1);
    EXPECT_EQ(select->highlightRect().y, 48);
    game.runFrame();
    // One row further, 48 + 8, a frame after the cursor moved.
    EXPECT_EQ(select->highlightRect().y, 56);

    // There may be no events at all, hence the null pointer; the cursor still starts on the given
    // level, here the last one, and holding down cannot move it past the end.
    game.changeState(std::make_unique<LevelSelectState>(nullptr, freshInventory(), Level::LV_SNEAK));
    select = topAs<LevelSelectState>(game);
    cursorMoves(game, *select, SDLK_DOWN, 30);
    EXPECT_EQ(select->selection(), Level::LV_SNEAK);
}

// C alone replaces the level select with the title and keeps the game running. With Z in the same
// frame the level starts instead and the menu key is ignored: two screens are on the stack, the
// level and the message above it.
TEST(LevelSelect, MenuReturnsToTitleAndConfirmWinsOverIt)
{
    {
        Game game(Graphics::Output::OFFSCREEN);
        enterLevelSelect(game, EventSystem{}, freshInventory(), Level::LV_CITY_1);
        press(game, SDLK_c);
        game.runFrame();
        EXPECT_NE(topAs<TitleState>(game), nullptr);
        EXPECT_EQ(game.stateCount(), 1u);
        EXPECT_TRUE(game.running());
    }
    {
        Game game(Graphics::Output::OFFSCREEN);
        auto inventory = freshInventory();
        enterLevelSelect(game, EventSystem{}, inventory, Level::LV_MOUNTAIN_1);
        game.runFrame();
        press(game, SDLK_z);
        press(game, SDLK_c);
        game.runFrame();
        // The level is under its goal message.
        ASSERT_EQ(game.stateCount(), 2u);
        EXPECT_NE(topAs<MessageState>(game), nullptr);
        EXPECT_TRUE(game.running());
    }
}
