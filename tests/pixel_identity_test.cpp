// What the player sees in a window is the offscreen picture magnified: the
// same frames of the real game are drawn through the window's game-area
// texture, straight onto a second window (as a renderer without render
// targets draws), and into the offscreen target, and compared pixel for pixel.
// The windows are SDL's offscreen video driver's, drawn by the renderer the
// game chooses there: on a machine without a GPU, SDL's software renderer in
// place of OpenGL on the CPU. That renderer keeps a window's pixels after
// presenting, so the windows can be read back; where the game would choose
// another, the software renderer is named.
#include "core/frame_count.hpp"
#include "core/game.hpp"
#include "core/game_state.hpp"
#include "harness/replay_index.hpp"
#include "harness/screen_name.hpp"
#include "render/graphics.hpp"
#include "render/palette.hpp"
#include "render/renderer_choice.hpp"
#include "render/sdl2.hpp"
#include "render/text.hpp"
#include "replay/replay.hpp"
#include "screens/level_state.hpp"
#include "screens/pause_state.hpp"

#include "support/opengl_leaks.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace
{
    using SpriteSheet = Graphics::SpriteSheet;

    // A screen over the others with a flashing background and the heroine's
    // first frame in every mirroring and quarter turn.
    class TurnsState : public GameState
    {
    public:
        TurnsState() : GameState(StateID::__NULL, { Palette::PaletteType::ICY_BLUE, 9 }) {}
        void update(Game&, Input&, Graphics&) override {}
        void init(Game&, Graphics&) override {}
        void backFromPop(Game&, Graphics&) override {}
        void stateRender(Graphics& graphics) override
        {
            const SDL_RendererFlip flips[] = { SDL_FLIP_NONE, SDL_FLIP_HORIZONTAL, SDL_FLIP_VERTICAL,
                                               static_cast<SDL_RendererFlip>(SDL_FLIP_HORIZONTAL | SDL_FLIP_VERTICAL) };
            for (int f = 0; f < 4; ++f)
                for (int turn = 0; turn < 4; ++turn)
                    graphics.renderObject(SpriteSheet::LVSPRITES_AUTUMN, { 0, 0, 16, 24 },
                                          { 8 + 40 * turn, 8 + 40 * f, 16, 24 }, flips[f], 90.0 * turn);
            // Partly outside the game area, where the bars or the texture's edge cut it.
            graphics.renderObject(SpriteSheet::LVSPRITES_AUTUMN, { 0, 0, 16, 24 }, { 312, 160, 16, 24 });
            graphics.renderRect({ 200, 20, 30, 10 }, 6, 255);
            Text("Turns", 200, 40, Text::FontShade::BLACK).render(graphics);
        }
    };

    class PixelIdentity : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            game = startGame({});
            if (rendererOf(*game) != RendererChoice::SOFTWARE)
            {
                game.reset();
                game = startGame(RendererChoice::SOFTWARE);
            }
            ASSERT_TRUE(game->running());
            ASSERT_EQ(rendererOf(*game), RendererChoice::SOFTWARE);
            ASSERT_TRUE(game->graphics().drawsGameArea()) << "the software renderer draws into textures";
            direct = std::make_unique<Graphics>(Graphics::Output::WINDOW, std::string {},
                                                Graphics::WindowMode::FULL_SCREEN, RendererChoice::SOFTWARE);
            direct->useDirectDrawing();
            offscreen = std::make_unique<Graphics>(Graphics::Output::OFFSCREEN);
        }
        // The hint lasts until SDL_Quit, when the game goes; every other test
        // keeps the dummy driver.
        static std::unique_ptr<Game> startGame(const std::string& renderer)
        {
            const OpenGlLeaksIgnored mesa;
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
            return std::make_unique<Game>(Graphics::Output::WINDOW, std::string {},
                                          Graphics::WindowMode::FULL_SCREEN, renderer);
        }
        static std::string rendererOf(Game& game)
        {
            return RendererChoice::name(SDL_GetRenderer(game.graphics().window()));
        }

        void TearDown() override
        {
            direct.reset();
            offscreen.reset();
            game.reset();
        }

        // Draws the frame about to run on all three devices, compares them,
        // then runs the rest of the frame.
        void checkedFrame()
        {
            const Palette::PaletteSet set = game->top()->palette();
            if (!(set == palette))
            {
                palette = set;
                direct->newPalette(set);
                offscreen->newPalette(set);
            }
            game->render(game->graphics());
            game->render(*direct);
            game->render(*offscreen);
            const std::string scene = sceneName();
            scenes.insert(scene);
            const auto frame = FrameCount::frames();
            expectMagnifiedOffscreen(game->graphics().readScreen().get(), "through the game area", scene, frame);
            expectMagnifiedOffscreen(direct->readScreen().get(), "drawn directly", scene, frame);
            game->update();
        }

        // The top screen, and the room when it is the level.
        std::string sceneName() const
        {
            std::string scene = screenName(game->top());
            if (auto* level = dynamic_cast<LevelState*>(game->top()))
                scene.append(" ").append(std::to_string(level->level().currentMapIndex()));
            else if (dynamic_cast<TurnsState*>(game->top()))
                scene += FrameCount::nextFrame(256, 8) ? " flash" : " still";
            return scene;
        }

        void frame(bool checked)
        {
            if (checked)
                checkedFrame();
            else
                game->update();
        }

        void tap(SDL_Keycode key)
        {
            game->input().keyPress(key);
            game->input().keyHold(key);
            checkedFrame();
            game->input().keyRelease(key);
        }

        // Every window pixel is the offscreen pixel under it, or black outside
        // the game area.
        void expectMagnifiedOffscreen(const SDL_Surface* window, const char* path, const std::string& scene,
                                      std::uint64_t frame)
        {
            ASSERT_NE(window, nullptr) << path;
            const SDL_Surface* small = offscreen->target();
            const SDL_Rect area = game->graphics().screen();
            const int m = game->graphics().magnification();
            ASSERT_EQ(small->format->format, SDL_PIXELFORMAT_ARGB8888);
            int wrong = 0;
            std::string first;
            for (int y = 0; y < window->h; ++y)
            {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(window->pixels) + y * window->pitch);
                for (int x = 0; x < window->w; ++x)
                {
                    const bool inside = x >= area.x && x < area.x + area.w && y >= area.y && y < area.y + area.h;
                    Uint32 expected = 0;
                    if (inside)
                    {
                        const int sx = (x - area.x) / m;
                        const int sy = (y - area.y) / m;
                        expected = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(small->pixels) +
                                                                   sy * small->pitch)[sx];
                    }
                    if (((row[x] ^ expected) & 0xFFFFFFu) != 0 && wrong++ == 0)
                        first = std::to_string(x) + ", " + std::to_string(y);
                }
            }
            EXPECT_EQ(wrong, 0) << path << ", " << scene << " at frame " << frame << ": first differing pixel ("
                                << first << ")";
        }

        std::unique_ptr<Game> game;
        std::unique_ptr<Graphics> direct;
        std::unique_ptr<Graphics> offscreen;
        Palette::PaletteSet palette = Palette::defaultPaletteSet();
        std::set<std::string> scenes;
    };

    TEST_F(PixelIdentity, WindowShowsTheOffscreenPictureMagnified)
    {
        EXPECT_EQ(game->graphics().magnification(), 3);
        for (int i = 0; i < 12; ++i)
            frame(i % 11 == 0); // the title, and its blinking line a little later
        tap(SDLK_z);

        // Blueberry Burroughs won through its street, message box and cellar,
        // seen every 41st frame and whenever the screen or the room changes.
        const std::optional<Replay> replay = ReplayIndex::load(*ReplayIndex::of(Level::LV_CITY_1));
        ASSERT_TRUE(replay);
        std::string last_scene;
        for (int i = 0; i < replay->frames(); ++i)
        {
            replay->feed(game->input(), i);
            const std::string now = sceneName();
            frame(i % 41 == 0 || now != last_scene);
            last_scene = now;
            if (HasFailure())
                return;
        }

        // Back into the level and into the pause menu, with each option highlighted.
        for (int i = 0; i < 4; ++i)
            frame(false);
        tap(SDLK_z);
        for (int i = 0; i < 4; ++i)
            frame(false);
        tap(SDLK_z);
        frame(false);
        tap(SDLK_c);
        ASSERT_NE(dynamic_cast<PauseState*>(game->top()), nullptr);
        frame(true);
        tap(SDLK_DOWN);
        frame(true);

        game->pushState(std::make_unique<TurnsState>());
        for (int i = 0; i < 256; ++i)
            frame(FrameCount::nextFrame(256, 1) || FrameCount::nextFrame(256, 9) != FrameCount::nextFrame(256, 8));

        for (const char* scene : { "title", "select", "message", "box", "level 0", "level 1", "other flash", "other still" })
            EXPECT_EQ(scenes.count(scene), 1u) << scene << " was never compared";
    }
}

namespace
{
    int magentaPixels(const SDL_Surface* screen)
    {
        int count = 0;
        for (int y = 0; y < screen->h; ++y)
        {
            const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(screen->pixels) + y * screen->pitch);
            for (int x = 0; x < screen->w; ++x)
                count += (row[x] & 0xFFFFFFu) == 0xFF00FFu;
        }
        return count;
    }

    // A frame does not clear the window first: the game area and the bars
    // cover all of it, so nothing of an earlier picture shows through, full
    // screen or in a window of any shape, through the game area or drawn
    // straight onto the window.
    TEST(PixelIdentityCover, NothingOfAnEarlierPictureShowsThrough)
    {
        struct Case { const char* what; Graphics::WindowMode mode; int w; int h; bool direct; };
        const Case cases[] = {
            { "full screen", Graphics::WindowMode::FULL_SCREEN, 0, 0, false },
            { "full screen, drawn directly", Graphics::WindowMode::FULL_SCREEN, 0, 0, true },
            { "a window as made", Graphics::WindowMode::WINDOWED, 0, 0, false },
            { "a wide window", Graphics::WindowMode::WINDOWED, 1001, 400, false },
            { "a tall window, drawn directly", Graphics::WindowMode::WINDOWED, 641, 900, true },
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(c.what);
            Game game(Graphics::Output::WINDOW, {}, c.mode, RendererChoice::SOFTWARE);
            ASSERT_TRUE(game.running());
            if (c.w > 0)
                SDL_SetWindowSize(game.graphics().window(), c.w, c.h);
            game.pollEvents();
            if (c.direct)
                game.graphics().useDirectDrawing();
            for (int frame = 0; frame < 2; ++frame)
            {
                SDL_Renderer* renderer = SDL_GetRenderer(game.graphics().window());
                SDL_SetRenderDrawColor(renderer, 255, 0, 255, 255);
                SDL_RenderClear(renderer);
                game.runFrame();
                const sdl2::SurfacePtr screen = game.graphics().readScreen();
                ASSERT_NE(screen, nullptr);
                EXPECT_EQ(magentaPixels(screen.get()), 0) << "frame " << frame;
            }
        }
    }
}
