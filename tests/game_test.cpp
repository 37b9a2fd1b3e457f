#include "core/frame_count.hpp"
#include "core/game.hpp"
#include "core/game_state.hpp"
#include "render/graphics.hpp"
#include "render/palette.hpp"
#include "render/sdl2.hpp"
#include "screens/title_state.hpp"

#include "support/render_support.hpp"
#include "support/scratch_folder.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
    using PaletteType = Palette::PaletteType;

    // Which of the nine palettes the device holds, told by its second colour.
    std::string paletteName(const Palette& palette)
    {
        static const char* names[] = { "GRAYSCALE", "CLASSIC_GREEN", "MIDNIGHT_BLUE", "DUSTY_BROWN", "SUNNY_YELLOW",
                                       "ICY_BLUE", "MOUNTAIN_RED", "MUSTARD_ORANGE", "POISON_PURPLE" };
        const SDL_Color c = palette.getColor(2);
        for (int p = 0; p < Palette::PALETTE_LIMIT; ++p)
        {
            const SDL_Color row = Palette::PALETTE_SETS[p][2];
            if (row.r == c.r && row.g == c.g && row.b == c.b)
                return names[p];
        }
        return "?";
    }

    // A screen that writes down everything done to it, and after its own update
    // has run its action it still reads and writes its members: if it had been
    // freed by then, AddressSanitizer would say so.
    class ProbeState : public GameState
    {
    public:
        using Action = std::function<void(Game&)>;

        ProbeState(std::string name, PaletteType palette, std::vector<std::string>& log, Action on_update = {},
                   Action on_init = {})
            : GameState(StateID::__NULL, { palette, 1 }), name_(std::move(name)), log_(log),
              on_update_(std::move(on_update)), on_init_(std::move(on_init))
        {
        }
        ~ProbeState() override { log_.push_back("destroy " + name_); }

        void update(Game& game, Input& input, Graphics&) override
        {
            log_.push_back("update " + name_ + (input.pressed(Input::Action::ESCAPE) ? " escape" : ""));
            if (on_update_)
                on_update_(game);
            ++updates_;
            log_.push_back(name_ + " done " + std::to_string(updates_));
        }
        void stateRender(Graphics&) override { log_.push_back("render " + name_); }
        void init(Game& game, Graphics& graphics) override
        {
            log_.push_back("init " + name_ + " under " + paletteName(graphics.palette()));
            if (on_init_)
                on_init_(game);
        }
        void backFromPop(Game&, Graphics& graphics) override
        {
            log_.push_back("back " + name_ + " under " + paletteName(graphics.palette()));
        }

    private:
        std::string name_;
        std::vector<std::string>& log_;
        Action on_update_;
        Action on_init_;
        int updates_ = 0;
    };

    class GameStack : public ::testing::Test
    {
    protected:
        // An empty picture folder: nothing is drawn from sheets here.
        // The log outlives the game, whose screens write to it as they are freed.
        std::vector<std::string> log;
        ScratchFolder pictures;
        Game game { Graphics::Output::OFFSCREEN, pictures.path() };

        std::unique_ptr<ProbeState> probe(const std::string& name, PaletteType palette, ProbeState::Action on_update = {},
                                          ProbeState::Action on_init = {})
        {
            return std::make_unique<ProbeState>(name, palette, log, std::move(on_update), std::move(on_init));
        }
        std::vector<std::string> takeLog()
        {
            std::vector<std::string> out;
            out.swap(log);
            return out;
        }
    };

    TEST_F(GameStack, PushSetsThePaletteBeforeInitAndPopCallsBackFromPopFirst)
    {
        game.changeState(probe("A", PaletteType::DUSTY_BROWN));
        game.pushState(probe("B", PaletteType::CLASSIC_GREEN, [](Game& g) { g.popState(); }));
        EXPECT_EQ(takeLog(), (std::vector<std::string> { "init A under DUSTY_BROWN", "init B under CLASSIC_GREEN" }));
        EXPECT_EQ(paletteName(game.graphics().palette()), "CLASSIC_GREEN");

        // B pops itself: A is back at once, under B's palette, then gets its own;
        // B finishes its update and only then is freed.
        game.runFrame();
        EXPECT_EQ(takeLog(), (std::vector<std::string> { "render A", "render B", "update B",
                                                         "back A under CLASSIC_GREEN", "B done 1", "destroy B" }));
        EXPECT_EQ(paletteName(game.graphics().palette()), "DUSTY_BROWN");
        EXPECT_EQ(game.stateCount(), 1u);

        game.runFrame();
        EXPECT_EQ(takeLog(), (std::vector<std::string> { "render A", "update A", "A done 1" }));
    }

    TEST_F(GameStack, ChangeStateFromInsideAnUpdateReplacesTheWholeStack)
    {
        game.changeState(probe("A", PaletteType::GRAYSCALE));
        // C's init pushes D over itself, as a level pushes its goal message.
        auto replace = [this](Game& g) {
            g.changeState(probe("C", PaletteType::ICY_BLUE, {}, [this](Game& g2) {
                g2.pushState(probe("D", PaletteType::POISON_PURPLE));
            }));
        };
        game.pushState(probe("B", PaletteType::MIDNIGHT_BLUE, replace));
        takeLog();

        game.runFrame();
        EXPECT_EQ(takeLog(), (std::vector<std::string> { "render A", "render B", "update B", "init C under ICY_BLUE",
                                                         "init D under POISON_PURPLE", "B done 1", "destroy A",
                                                         "destroy B" }));
        EXPECT_EQ(game.stateCount(), 2u);
        EXPECT_EQ(paletteName(game.graphics().palette()), "POISON_PURPLE");

        game.runFrame();
        EXPECT_EQ(takeLog(), (std::vector<std::string> { "render C", "render D", "update D", "D done 1" }));
    }

    TEST_F(GameStack, EscapeEndsTheGameAfterTheFrameInProgress)
    {
        game.changeState(probe("A", PaletteType::GRAYSCALE));
        takeLog();
        const std::uint64_t frames = FrameCount::frames();
        game.input().keyPress(SDLK_ESCAPE);
        game.input().keyHold(SDLK_ESCAPE);
        game.runFrame();
        EXPECT_FALSE(game.running());
        EXPECT_EQ(takeLog(), (std::vector<std::string> { "render A", "update A escape", "A done 1" }));
        EXPECT_EQ(FrameCount::frames(), frames + 1);
        EXPECT_FALSE(game.input().pressed(Input::Action::ESCAPE)); // forgotten at the end of the frame
        EXPECT_TRUE(game.input().held(Input::Action::ESCAPE));
    }

    SDL_Event keyEvent(Uint32 type, SDL_Scancode scancode)
    {
        SDL_Event e {};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        e.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        return e;
    }

    TEST_F(GameStack, TheLoopFeedsKeysFromEventsAndStopsOnEscape)
    {
        std::vector<bool> z_pressed;
        game.changeState(probe("A", PaletteType::GRAYSCALE, [&z_pressed](Game& g) {
            z_pressed.push_back(g.input().pressed(Input::Action::JUMP));
        }));
        SDL_Event z = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_Z);
        SDL_Event escape = keyEvent(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE);
        ASSERT_EQ(SDL_PushEvent(&z), 1);
        ASSERT_EQ(SDL_PushEvent(&escape), 1);
        game.execute();
        EXPECT_FALSE(game.running());
        ASSERT_FALSE(z_pressed.empty());
        EXPECT_TRUE(z_pressed.back());
        EXPECT_TRUE(game.input().held(Input::Action::CONFIRM));
    }

    TEST_F(GameStack, ClosingTheWindowEndsTheLoop)
    {
        game.changeState(probe("A", PaletteType::GRAYSCALE));
        SDL_Event quit {};
        quit.type = SDL_QUIT;
        ASSERT_EQ(SDL_PushEvent(&quit), 1);
        game.execute();
        EXPECT_FALSE(game.running());
    }

    // The real first screen, headless, with the font present and the logo missing.
    TEST(GameHeadless, TitleScreenDrawsWithoutItsLogo)
    {
        ScratchFolder pictures;
        ASSERT_TRUE(render_support::writeReadableFont(pictures.file("charset.png")));
        render_support::LogCapture log;
        Game game(Graphics::Output::OFFSCREEN, pictures.path());
        ASSERT_TRUE(game.running());
        ASSERT_NE(dynamic_cast<TitleState*>(game.top()), nullptr);
        EXPECT_EQ(game.stateCount(), 1u);

        game.runFrame();
        game.runFrame();
        EXPECT_TRUE(game.running());
        // The missing logo is reported once, not at each frame; nothing else is missing.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0], "SDL_RWFromFile failed: Couldn't open " + pictures.file("tobbin_logo.png"));

        // The credit line "R. K. Q. Quelt" is centred at 104 on row 48, in black on white.
        const SDL_Surface* target = game.graphics().target();
        const SDL_Color white = { 255, 255, 255, 255 };
        SDL_Color ink {};
        EXPECT_EQ(render_support::readGlyph(target, 104, 48, white, &ink), Text::glyph('R'));
        EXPECT_TRUE(render_support::sameRgb(ink, { 0, 0, 0, 255 }));
        EXPECT_EQ(render_support::readGlyph(target, 112, 48, white), Text::glyph('.'));
        // Where the logo would be, the canvas shows.
        EXPECT_TRUE(render_support::sameRgb(render_support::pixelAt(target, 160, 20), white));

        EXPECT_TRUE(game.graphics().saveScreenshot(pictures.file("shot.png")));
        const sdl2::SurfacePtr shot(IMG_Load(pictures.file("shot.png").c_str()));
        ASSERT_TRUE(shot);
        EXPECT_EQ(shot->w, 320);
        EXPECT_EQ(shot->h, 176);
    }

    TEST(GameHeadless, FailedSdlStartIsLoggedAndTheGameDoesNotRun)
    {
        render_support::LogCapture log;
        // An override, so that an SDL_VIDEODRIVER in the environment cannot win.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-driver", SDL_HINT_OVERRIDE);
        {
            ScratchFolder pictures;
            Game game(Graphics::Output::OFFSCREEN, pictures.path());
            EXPECT_FALSE(game.running());
            ASSERT_GE(log.lines().size(), 1u);
            EXPECT_EQ(log.lines().front().rfind("SDL_Initialization failed: ", 0), 0u);
            EXPECT_NE(game.top(), nullptr); // the title screen is built all the same
        }
        // SDL_Quit has cleared the hint again.
    }
}
