// A minimised or hidden window: the game runs every frame as before, but
// draws and presents nothing until the window is shown again; its picture
// layers animate on as if they were drawn.
#include "core/frame_count.hpp"
#include "core/game.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"

#include "support/render_support.hpp"
#include "support/scratch_folder.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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
            ScratchFolder pictures;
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

    // The frame each picture layer of the level's map shows after every frame
    // of a short play of The Streets o' Storms, whose rain is animated; with
    // `hidden`, the window is minimised for 41 frames of it.
    std::vector<std::vector<int>> layerFrames(bool hidden)
    {
        Game game(Graphics::Output::OFFSCREEN);
        game.startInLevel(Level::LV_CITY_4);
        std::vector<std::vector<int>> frames;
        for (int frame = 0; frame < 100; ++frame)
        {
            if (frame == 10)
            {
                game.input().keyPress(SDLK_z); // dismisses the goal message
                game.input().keyHold(SDLK_z);
            }
            if (frame == 11)
                game.input().keyRelease(SDLK_z);
            if (hidden && (frame == 20 || frame == 61))
            {
                windowEvent(frame == 20 ? SDL_WINDOWEVENT_MINIMIZED : SDL_WINDOWEVENT_RESTORED);
                game.pollEvents();
            }
            game.runFrame();
            std::vector<int> shown;
            if (auto* level = dynamic_cast<LevelState*>(game.top()))
                for (const auto* layers : { &level->level().currentMap().backgrounds(),
                                            &level->level().currentMap().foregrounds() })
                    for (const Background& layer : *layers)
                        shown.push_back(layer.currentFrame());
            frames.push_back(shown);
        }
        return frames;
    }

    // Drawing steps the layers' animation; a frame that is not drawn steps it
    // all the same, so the rain shows what it would have shown in view.
    TEST(Minimised, PictureLayersKeepAnimatingWhileNothingIsDrawn)
    {
        const std::vector<std::vector<int>> drawn = layerFrames(false);
        ASSERT_FALSE(drawn.back().empty());
        ASSERT_NE(drawn[40], drawn[48]) << "an animated layer";
        const std::vector<std::vector<int>> hidden = layerFrames(true);
        for (std::size_t frame = 0; frame < drawn.size(); ++frame)
            ASSERT_EQ(hidden[frame], drawn[frame]) << "after frame " << frame;
    }
}
