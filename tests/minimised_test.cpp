// A minimised or hidden window: the game runs every frame as before, but
// draws and presents nothing until the window is shown again.
#include "core/frame_count.hpp"
#include "core/game.hpp"
#include "screens/level_select_state.hpp"

#include "render_support.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace
{
    using render_support::pixelAt;
    using render_support::sameRgb;

    void windowEvent(Uint8 which)
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = which;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
    }

    // Paints the offscreen target a colour the game never draws.
    void paintMarker(Game& game)
    {
        SDL_Surface* target = game.graphics().target();
        SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 0, 255));
    }

    bool onlyMarker(Game& game)
    {
        const SDL_Surface* target = game.graphics().target();
        for (int y = 0; y < target->h; ++y)
            for (int x = 0; x < target->w; ++x)
                if (!sameRgb(pixelAt(target, x, y), { 255, 0, 255, 255 }))
                    return false;
        return true;
    }

    struct HideAndShow
    {
        const char* what;
        Uint8 hide;
        Uint8 show;
    };

    TEST(Minimised, FramesRunButNothingIsDrawnUntilTheWindowIsShownAgain)
    {
        const HideAndShow cases[] = {
            { "minimised, then restored", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED },
            { "hidden, then shown", SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN },
            { "minimised, then maximised", SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED },
        };
        for (const HideAndShow& c : cases)
        {
            SCOPED_TRACE(c.what);
            render_support::TempFolder pictures;
            ASSERT_TRUE(render_support::writeReadableFont(pictures.file("charset.png")));
            Game game(Graphics::Output::OFFSCREEN, pictures.path());
            game.runFrame();
            ASSERT_TRUE(game.drawing());

            windowEvent(c.hide);
            game.pollEvents();
            EXPECT_FALSE(game.drawing());
            paintMarker(game);
            const std::uint64_t frames = FrameCount::frames();
            for (int i = 0; i < 5; ++i)
                game.runFrame();
            // The title screen still reads its keys: Z opens the level select.
            game.input().keyPress(SDLK_z);
            game.input().keyHold(SDLK_z);
            game.runFrame();
            EXPECT_EQ(FrameCount::frames(), frames + 6);
            EXPECT_NE(dynamic_cast<LevelSelectState*>(game.top()), nullptr);
            EXPECT_TRUE(onlyMarker(game)) << "something was drawn while the window was not shown";

            // Other window events change nothing.
            windowEvent(SDL_WINDOWEVENT_MOVED);
            windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
            game.pollEvents();
            game.runFrame();
            EXPECT_TRUE(onlyMarker(game));

            windowEvent(c.show);
            game.pollEvents();
            EXPECT_TRUE(game.drawing());
            game.runFrame();
            // The level select screen's title, in the font, on its canvas.
            EXPECT_FALSE(onlyMarker(game));
            EXPECT_TRUE(sameRgb(pixelAt(game.graphics().target(), 0, 0), game.graphics().palette().bg()));
        }
    }
}
