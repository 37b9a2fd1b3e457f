// The window: its size as a window, resizing, switching to and from full
// screen with F11 and Alt+Enter, and the pointer. SDL's dummy video driver
// stands in for a desktop of 1024 by 768 pixels.
#include "core/game.hpp"
#include "render/graphics.hpp"

#include "support/render_support.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
    bool operator==(const SDL_Rect& a, const SDL_Rect& b)
    {
        return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
    }

    TEST(WindowSize, LargestWholeMagnificationThatFitsWithItsFrame)
    {
        struct Case { int w; int h; int magnification; };
        const Case cases[] = {
            { 1920, 1080, 5 }, // full screen would be 6: the frame needs room
            { 2560, 1440, 7 },
            { 1366, 768, 4 },
            { 1024, 768, 3 },
            { 320 + Graphics::WINDOW_FRAME_ROOM_WIDTH, 176 + Graphics::WINDOW_FRAME_ROOM_HEIGHT, 1 },
            { 640 + Graphics::WINDOW_FRAME_ROOM_WIDTH, 352 + Graphics::WINDOW_FRAME_ROOM_HEIGHT, 2 },
            { 640 + Graphics::WINDOW_FRAME_ROOM_WIDTH - 1, 352 + Graphics::WINDOW_FRAME_ROOM_HEIGHT, 1 },
            { 300, 150, 1 }, // a desktop smaller than the game still gets a window
            { 0, 0, 1 },
        };
        for (const Case& c : cases)
            EXPECT_EQ(Graphics::windowMagnification(c.w, c.h), c.magnification) << c.w << "x" << c.h;
    }

    SDL_Event keyDown(SDL_Scancode scancode, Uint16 mod = KMOD_NONE, bool repeat = false)
    {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.state = SDL_PRESSED;
        event.key.repeat = repeat ? 1 : 0;
        event.key.keysym.scancode = scancode;
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        event.key.keysym.mod = mod;
        return event;
    }

    // A game in a real (dummy) window. The dummy driver has no accelerated
    // renderer; that failure is logged and caught here.
    class Window : public ::testing::Test
    {
    protected:
        render_support::LogCapture log;
        std::unique_ptr<Game> game;

        void start(Graphics::WindowMode mode)
        {
            game = std::make_unique<Game>(Graphics::Output::WINDOW, std::string {}, mode);
            ASSERT_NE(game->graphics().window(), nullptr);
            game->pollEvents();
        }
        Graphics& graphics() { return game->graphics(); }
        SDL_Window* window() { return graphics().window(); }
        void send(SDL_Event event)
        {
            SDL_PushEvent(&event);
            game->pollEvents();
        }
        bool fullScreen() { return (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
        bool cursorShown() { return SDL_ShowCursor(SDL_QUERY) == SDL_ENABLE; }
        SDL_Rect windowSize()
        {
            SDL_Rect r { 0, 0, 0, 0 };
            SDL_GetWindowSize(window(), &r.w, &r.h);
            return r;
        }
    };

    TEST_F(Window, StartsAsAWindowAtTheLargestWholeMagnificationAndFollowsItsSize)
    {
        start(Graphics::WindowMode::WINDOWED);
        EXPECT_FALSE(fullScreen());
        EXPECT_TRUE(cursorShown());
        EXPECT_TRUE(windowSize() == (SDL_Rect { 0, 0, 960, 528 }));
        EXPECT_EQ(graphics().magnification(), 3);
        EXPECT_TRUE(graphics().screen() == (SDL_Rect { 0, 0, 960, 528 }));
        EXPECT_NE(SDL_GetWindowFlags(window()) & SDL_WINDOW_RESIZABLE, 0u);

        // Resized by the player: a whole magnification, centred, by the full-screen rule.
        struct Case { int w; int h; SDL_Rect screen; };
        const Case cases[] = {
            { 1000, 600, { 20, 36, 960, 528 } },
            { 700, 400, { 30, 24, 640, 352 } },
            { 640, 900, { 0, 274, 640, 352 } },
            { 100, 100, { 0, 0, 320, 176 } }, // never below the game's own size
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
            SDL_SetWindowSize(window(), c.w, c.h);
            game->pollEvents();
            EXPECT_TRUE(graphics().screen() == c.screen);
            EXPECT_EQ(graphics().magnification(), c.screen.w / 320);
        }
    }

    TEST_F(Window, F11AndAltEnterSwitchBetweenFullScreenAndAWindow)
    {
        start(Graphics::WindowMode::FULL_SCREEN);
        EXPECT_TRUE(fullScreen());
        EXPECT_FALSE(cursorShown());
        EXPECT_TRUE(graphics().screen() == (SDL_Rect { 32, 120, 960, 528 }));

        send(keyDown(SDL_SCANCODE_F11));
        EXPECT_FALSE(fullScreen());
        EXPECT_TRUE(cursorShown());
        EXPECT_TRUE(windowSize() == (SDL_Rect { 0, 0, 960, 528 })) << "the window's own size, not the desktop's";
        EXPECT_TRUE(graphics().screen() == (SDL_Rect { 0, 0, 960, 528 }));

        // A held key's repeats and Enter without Alt switch nothing.
        send(keyDown(SDL_SCANCODE_F11, KMOD_NONE, true));
        send(keyDown(SDL_SCANCODE_RETURN));
        EXPECT_FALSE(fullScreen());

        send(keyDown(SDL_SCANCODE_RETURN, KMOD_LALT));
        EXPECT_TRUE(fullScreen());
        EXPECT_FALSE(cursorShown());
        EXPECT_TRUE(graphics().screen() == (SDL_Rect { 32, 120, 960, 528 }));

        // The window keeps the size the player gave it.
        send(keyDown(SDL_SCANCODE_KP_ENTER, KMOD_RALT));
        SDL_SetWindowSize(window(), 700, 400);
        game->pollEvents();
        send(keyDown(SDL_SCANCODE_F11));
        send(keyDown(SDL_SCANCODE_F11));
        EXPECT_TRUE(windowSize() == (SDL_Rect { 0, 0, 700, 400 }));
        EXPECT_TRUE(graphics().screen() == (SDL_Rect { 30, 24, 640, 352 }));
    }
}
