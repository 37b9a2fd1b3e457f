// Failing clearly: a window with nothing to show it on is refused in one line,
// and a renderer that fails is reported once, however many frames run.
#include "core/game.hpp"
#include "render/graphics.hpp"

#include "support/output_capture.hpp"
#include "support/render_support.hpp"
#include "support/scratch_folder.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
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

    // The first X display number with no server's socket.
    std::string displayNowhere()
    {
        for (int number = 900;; ++number)
        {
            const std::string digits = std::to_string(number);
            if (!std::filesystem::exists(std::string("/tmp/.X11-unix/X").append(digits)))
                return std::string(":").append(digits);
        }
    }

    // As on a machine with no desktop: no display, or one named that is not
    // there; Wayland's socket out of reach, with or without a runtime folder
    // to look in (none under sudo, a bare SSH login or a chroot); and no
    // driver asked for. Whatever the libraries below would say, the player
    // reads one line.
    TEST(Display, AWindowWithNothingToShowItOnIsRefusedInOneLine)
    {
        const Unset desktop({ "DISPLAY", "WAYLAND_DISPLAY", "WAYLAND_SOCKET", "XDG_RUNTIME_DIR", "SDL_VIDEODRIVER" });
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        std::string fallback;
        {
            OutputCapture libraries(stderr); // what the drivers SDL tries say of themselves
            if (SDL_Init(SDL_INIT_VIDEO) == 0)
                fallback = SDL_GetCurrentVideoDriver();
            SDL_Quit();
        }
        if (fallback.empty() || !Game::unseenDriver(fallback, ""))
            GTEST_SKIP() << "SDL falls back to no unseen driver here: '" << fallback << "'";

        const ScratchFolder runtime;
        const std::string nowhere = displayNowhere();
        struct Case { const char* display; const char* runtime; };
        const Case cases[] = {
            { nullptr, nullptr },
            { nullptr, runtime.path().c_str() },
            { nowhere.c_str(), nullptr },
            { nowhere.c_str(), runtime.path().c_str() },
        };
        for (const Case& c : cases)
        {
            const std::string where = std::string("DISPLAY ") + (c.display ? c.display : "unset") +
                                      ", XDG_RUNTIME_DIR " + (c.runtime ? c.runtime : "unset");
            if (c.display)
                setenv("DISPLAY", c.display, 1);
            if (c.runtime)
                setenv("XDG_RUNTIME_DIR", c.runtime, 1);
            render_support::LogCapture log;
            OutputCapture out(stdout);
            OutputCapture err(stderr);
            {
                Game game(Graphics::Output::WINDOW);
                EXPECT_FALSE(game.running()) << where;
                EXPECT_TRUE(game.graphics().offscreen()) << where; // no window was opened
            }
            const std::string said = err.text();
            EXPECT_EQ(OutputCapture::count(said, ""), 1) << where << ": " << said;
            EXPECT_EQ(OutputCapture::count(said, "no display: "), 1) << where << ": " << said;
            EXPECT_NE(said.find(fallback), std::string::npos) << said;
            EXPECT_EQ(out.text(), "") << where;
            EXPECT_TRUE(log.lines().empty()) << where;
            unsetenv("DISPLAY");
            unsetenv("XDG_RUNTIME_DIR");
        }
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
