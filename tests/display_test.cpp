// Failing clearly: a window with nothing to show it on is refused in one line,
// and a renderer that fails is reported once, however many frames run.
#include "core/game.hpp"
#include "render/graphics.hpp"

#include "support/output_capture.hpp"
#include "support/render_support.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace
{
    TEST(Display, OnlyAnUnseenDriverNobodyAskedForIsRefused)
    {
        struct Case { const char* driver; const char* asked; bool unseen; };
        const Case cases[] = {
            { "offscreen", "", true },
            { "dummy", "", true },
            { "evdev", "", true },
            { "offscreen", "x11,wayland", true },
            { "dummy", "dumm", true },
            { "dummy", "dummy2", true },
            { "dummy", "dummy", false },
            { "dummy", "DUMMY", false },
            { "offscreen", "x11,offscreen", false },
            { "x11", "", false },
            { "wayland", "", false },
            { "KMSDRM", "", false },
        };
        for (const Case& c : cases)
            EXPECT_EQ(Game::unseenDriver(c.driver, c.asked), c.unseen) << c.driver << " / " << c.asked;
    }

    // Unsets environment variables for as long as it lives.
    class Unset
    {
    public:
        explicit Unset(std::vector<const char*> names)
        {
            for (const char* name : names)
            {
                const char* value = std::getenv(name);
                saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
                unsetenv(name);
            }
        }
        ~Unset()
        {
            for (const auto& [name, value] : saved_)
                if (value)
                    setenv(name, value->c_str(), 1);
        }
        Unset(const Unset&) = delete;
        Unset& operator=(const Unset&) = delete;

    private:
        std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
    };

    // As on a machine with no desktop: no display named, Wayland's default
    // socket out of reach, and no driver asked for.
    TEST(Display, AWindowWithNothingToShowItOnIsRefusedInOneLine)
    {
        const Unset desktop({ "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER" });
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        std::string fallback;
        if (SDL_Init(SDL_INIT_VIDEO) == 0)
            fallback = SDL_GetCurrentVideoDriver();
        SDL_Quit();
        if (fallback.empty() || !Game::unseenDriver(fallback, ""))
            GTEST_SKIP() << "SDL falls back to no unseen driver here: '" << fallback << "'";

        render_support::LogCapture log;
        OutputCapture out(stdout);
        OutputCapture err(stderr);
        {
            Game game(Graphics::Output::WINDOW);
            EXPECT_FALSE(game.running());
            EXPECT_TRUE(game.graphics().offscreen()); // no window was opened
        }
        const std::string said = err.text();
        EXPECT_EQ(OutputCapture::count(said, "no display: "), 1) << said;
        EXPECT_NE(said.find(fallback), std::string::npos) << said;
        EXPECT_EQ(out.text(), "");
        EXPECT_TRUE(log.lines().empty());
    }

    // The dummy driver opens a window but has no accelerated renderer: the
    // failure is logged when the renderer is made, and never again.
    TEST(Display, AWindowWithoutARendererIsReportedOnceOverManyFrames)
    {
        render_support::LogCapture log;
        OutputCapture out(stdout);
        {
            Game game(Graphics::Output::WINDOW);
            ASSERT_TRUE(game.running());
            for (int frame = 0; frame < 600; ++frame)
                game.runFrame();
            // On to the level select screen, which draws from more sheets.
            game.input().keyPress(SDLK_z);
            game.input().keyHold(SDLK_z);
            for (int frame = 0; frame < 600; ++frame)
                game.runFrame();
            EXPECT_TRUE(game.running());
        }
        EXPECT_EQ(log.count("SDL_CreateRenderer failed: "), 1);
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(OutputCapture::count(out.text(), "Render failure: "), 0);
    }
}
