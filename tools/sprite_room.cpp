// Sprite room: plays a few short scenes in a small hand-made room, one for each
// enemy with the heroine, and writes chosen moments as 320 by 176 PNGs through
// the game's own drawing into the offscreen target; plus a strip of the
// heroine's animation frames.
//
// Usage: sprite_room [OUTDIR]   (default: the current directory)
// The rooms are the tests' hand-made rooms: a real level screen plays them.
#include "core/game.hpp"
#include "core/input.hpp"
#include "harness/play_room.hpp"
#include "harness/stop_signal.hpp"
#include "harness/tool_command_line.hpp"
#include "render/text.hpp"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
    using Room = PlayRoom;

    void hold(Input& input, SDL_Keycode key)
    {
        input.keyPress(key);
        input.keyHold(key);
    }

    struct Scene
    {
        const char* name;
        std::vector<std::string> rows;
        int hero_x;
        int hero_y;
        // Called before each frame with the frame number (from 1).
        std::function<void(Room&, int)> script;
        std::vector<int> moments;
    };

    std::vector<std::string> floorRoom(int width = 20)
    {
        std::vector<std::string> rows(8, std::string(static_cast<std::size_t>(width), '.'));
        rows.push_back(std::string(static_cast<std::size_t>(width), '#'));
        return rows;
    }

    std::vector<Scene> scenes()
    {
        std::vector<Scene> list;

        // The heroine walks up to a sleeping hydrant and waits: it shakes awake,
        // then hops after her and hurts her.
        auto hydrant = floorRoom();
        hydrant[7][12] = 'h';
        hydrant[3][4] = hydrant[3][5] = '$';
        list.push_back({ "hydrant_chase", hydrant, 60, 105,
                         [](Room& r, int frame) {
                             if (frame == 10)
                                 hold(r.input(), SDLK_RIGHT);
                             if (frame == 50)
                                 r.input().keyRelease(SDLK_RIGHT);
                         },
                         { 5, 56, 62, 90, 110, 130 } });

        // She drops onto it and stands there while it wakes; once awake it is stomped.
        list.push_back({ "hydrant_stomp", hydrant, 190, 40, [](Room&, int) {}, { 10, 30, 34, 36, 44 } });

        // A guard walks to the wall and turns; blind for a moment, then it sees her.
        auto guard = floorRoom();
        guard[6][6] = 'g';
        guard[7][14] = guard[6][14] = '#';
        list.push_back({ "guard", guard, 40, 105, [](Room&, int) {}, { 5, 78, 90, 100, 112 } });

        // The saw comes through a wall, pushes the view and crushes her against another.
        auto saw = floorRoom(40);
        saw[0][0] = 'w';
        for (int row = 3; row < 8; ++row)
            saw[row][6] = '#';
        saw[7][16] = saw[6][16] = '#';
        list.push_back({ "saw", saw, 150, 105,
                         [](Room& r, int frame) {
                             if (frame == 1)
                                 hold(r.input(), SDLK_RIGHT);
                         },
                         { 10, 60, 110, 126, 140 } });
        return list;
    }

    bool playScene(Game& game, const Scene& scene, const std::filesystem::path& out)
    {
        game.input().reset();
        Room room(game, scene.rows, scene.hero_x, scene.hero_y);
        const int last = scene.moments.back();
        bool ok = true;
        for (int frame = 1; frame <= last; ++frame)
        {
            scene.script(room, frame);
            room.frame();
            for (int moment : scene.moments)
            {
                if (moment != frame)
                    continue;
                room.draw();
                const auto path = out / (std::string("sprite_room_") + scene.name + "_" + std::to_string(frame) + ".png");
                ok = game.graphics().saveScreenshot(path.string()) && ok;
                std::printf("%s\n", path.c_str());
            }
        }
        return ok;
    }

    // The heroine's frames side by side: each pose played in the room, then her
    // picture drawn in its own slot of the strip.
    bool heroStrip(Game& game, const std::filesystem::path& out)
    {
        auto ladder = floorRoom();
        for (int row = 2; row < 8; ++row)
            ladder[row][15] = 'H'; // x 240 to 255

        // Each pose: where she starts, the keys held from the sixth frame on,
        // and the sheet frame to wait for (or -1 to take the state after 30 frames).
        struct Pose
        {
            const char* label;
            int x;
            std::vector<SDL_Keycode> keys;
            int frame_x;
            int frame_y;
            bool kill = false;
        };
        const Pose poses[] = {
            { "STAND", 50, {}, 0, 0 },
            { "BLINK", 50, {}, 112, 0 },
            { "WALK0", 50, { SDLK_RIGHT }, 16, 0 },
            { "WALK1", 50, { SDLK_RIGHT }, 0, 0 },
            { "WALK2", 50, { SDLK_RIGHT }, 32, 0 },
            { "AIR", 50, { SDLK_z }, 48, 0 },
            { "DUCK", 50, { SDLK_DOWN }, 64, 6 },
            { "DUCKB", 50, { SDLK_DOWN }, 0, 30 },
            { "UP", 50, { SDLK_UP }, 80, 0 },
            { "CLIMB", 241, { SDLK_UP }, 96, 0 },
            { "DEAD", 50, {}, 16, 24, true },
        };

        Graphics& g = game.graphics();
        std::vector<std::unique_ptr<Room>> rooms;
        for (const Pose& pose : poses)
        {
            game.input().reset();
            rooms.push_back(std::make_unique<Room>(game, ladder, pose.x, 105));
            Room& room = *rooms.back();
            for (int i = 0; i < 5; ++i)
                room.frame();
            for (SDL_Keycode key : pose.keys)
                hold(game.input(), key);
            if (pose.kill)
                room.hero().kill();
            const SpriteGraphics& picture = *room.hero().graphics();
            // The walk starts on the standing frame; wait for a step first.
            bool stepped = pose.label[0] != 'W';
            for (int i = 0; i < 200; ++i)
            {
                room.frame();
                stepped = stepped || picture.current_frame_x_ != 0;
                if (stepped && picture.current_frame_x_ == pose.frame_x && picture.current_frame_y_ == pose.frame_y)
                    break;
            }
        }
        g.clearScreen();
        g.colorCanvas();
        int slot = 0;
        for (const auto& room : rooms)
        {
            PlayerSprite& hero = room->hero();
            // Feet on a common line, two rows of slots.
            const int x = 12 + (slot % 6) * 52;
            const int base = slot < 6 ? 56 : 136;
            SDL_Rect box = { x, base - hero.heightPixels(), hero.widthPixels(), hero.heightPixels() };
            hero.graphics()->render(g, box, nullptr, false);
            Text::renderText(g, poses[slot].label, x - 8, base + 8, nullptr, Text::FontShade::BLACK, -1);
            ++slot;
        }
        g.presentScreen();
        const auto path = out / "sprite_room_heroine_strip.png";
        std::printf("%s\n", path.c_str());
        return g.saveScreenshot(path.string());
    }
}

int main(int argc, char** argv)
{
    StopSignal::endAtOnce();
    ToolCommandLine command("[OUTDIR]",
                            "Draws the heroine's frames and a small room with each enemy at play into OUTDIR (the "
                            "folder it runs in when none is given).",
                            {});
    if (const std::optional<int> status = command.read(argc, argv, 0, 1))
        return *status;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::filesystem::path out = command.wordCount() > 0 ? command.words().front() : ".";
    std::filesystem::create_directories(out);
    Game game(Graphics::Output::OFFSCREEN);
    bool ok = true;
    for (const Scene& scene : scenes())
        ok = playScene(game, scene, out) && ok;
    ok = heroStrip(game, out) && ok;
    return ok ? 0 : 1;
}
