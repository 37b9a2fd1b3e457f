// Draws a whole map, or a sheet of every block id, to a PNG through the game's
// own drawing: the map's picture layers behind, then its blocks, then (unless
// --plain) marks for what a level designer needs to see: the entrance, the
// camera start, the doors with where they lead, the sprites with their id and
// kind, and the goal, message and warp blocks.
//
//   map_preview LEVEL MAP OUT.png [--scale N] [--plain]
//   map_preview --catalogue OUT.png [--scale N]   every block id with its number under it
//   (map_preview --help says more)
//
// It prints the map's telling values too (size, non-empty cells, most used
// block ids) and every mark with its place.
//
// The picture is put together from screen-sized tiles: for each tile a camera
// is placed over it, everything is drawn into the 320 by 176 offscreen target,
// and the tile is copied out.

#include "blocks/block_component_goal.hpp"
#include "blocks/block_component_message.hpp"
#include "blocks/block_component_warp.hpp"
#include "blocks/block_system.hpp"
#include "blocks/block_type.hpp"
#include "blocks/block_type_catalogue.hpp"
#include "cli/level_argument.hpp"
#include "core/unit.hpp"
#include "harness/stop_signal.hpp"
#include "harness/tool_command_line.hpp"
#include "render/graphics.hpp"
#include "render/palette.hpp"
#include "render/sdl2.hpp"
#include "render/text.hpp"
#include "screens/level_state.hpp"
#include "sprites/camera.hpp"
#include "sprites/guard_sprite.hpp"
#include "sprites/player_sprite.hpp"
#include "sprites/saw_sprite.hpp"
#include "sprites/sprite_system.hpp"
#include "world/background.hpp"
#include "world/level.hpp"
#include "world/map.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace
{
    constexpr int TILE_W = Unit::WINDOW_WIDTH_PIXELS;
    constexpr int TILE_H = Unit::WINDOW_HEIGHT_PIXELS;

    // Catalogue sheet: a cell per id, the block at its top, its number below.
    constexpr int SHEET_COLUMNS = 13;
    constexpr int CELL_W = 32;
    constexpr int CELL_H = 32;
    constexpr int BLOCK_X = 8;
    constexpr int BLOCK_Y = 3;
    constexpr int NUMBER_Y = 22;

    sdl2::SurfacePtr makeCanvas(int w, int h)
    {
        sdl2::SurfacePtr canvas(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!canvas)
            SDL_Log("SDL_CreateRGBSurfaceWithFormat failed: %s", SDL_GetError());
        return canvas;
    }

    // Copies the part of the offscreen target that covers (x, y) onwards of the canvas.
    void copyTile(const SDL_Surface* target, SDL_Surface* canvas, int x, int y)
    {
        const int w = std::min(TILE_W, canvas->w - x);
        const int h = std::min(TILE_H, canvas->h - y);
        for (int row = 0; row < h; ++row)
        {
            const auto* from = static_cast<const Uint8*>(target->pixels) + row * target->pitch;
            auto* to = static_cast<Uint8*>(canvas->pixels) + (y + row) * canvas->pitch + x * 4;
            std::memcpy(to, from, static_cast<std::size_t>(w) * 4);
        }
    }

    // Draws a picture of w by h map pixels tile by tile; `drawTile` draws what a
    // camera at the tile's corner sees, over the palette's background colour.
    sdl2::SurfacePtr compose(Graphics& graphics, int w, int h, const std::function<void(Camera&)>& drawTile)
    {
        sdl2::SurfacePtr canvas = makeCanvas(std::max(w, 1), std::max(h, 1));
        if (!canvas || !graphics.target())
            return nullptr;
        for (int y = 0; y < h; y += TILE_H)
        {
            for (int x = 0; x < w; x += TILE_W)
            {
                Camera camera(x, y, TILE_W / Unit::PIXELS_PER_BLOCK, TILE_H / Unit::PIXELS_PER_BLOCK);
                graphics.clearScreen();
                graphics.colorCanvas();
                drawTile(camera);
                graphics.presentScreen();
                copyTile(graphics.target(), canvas.get(), x, y);
            }
        }
        return canvas;
    }

    // --- the marks over a map -------------------------------------------------

    // White and black are the same in every palette, so the marks read on any map.
    constexpr int WHITE = 1;
    constexpr int BLACK = 6;

    // A rectangle (map pixels) and its label, placed by placeLabels.
    struct Mark
    {
        SDL_Rect box;
        std::string label;
        SDL_Rect label_box = {};
    };

    constexpr int LABEL_H = Text::CHAR_SIZE_PIXELS + 1;

    // Each label goes just above its box (inside it at the map's top), kept
    // inside the map, and moved down past the labels already placed.
    void placeLabels(std::vector<Mark>& marks, int map_width)
    {
        std::vector<SDL_Rect> placed;
        for (Mark& mark : marks)
        {
            const int width = static_cast<int>(mark.label.size()) * Text::CHAR_SIZE_PIXELS + 2;
            SDL_Rect box = { std::max(0, std::min(mark.box.x, map_width - width)),
                             mark.box.y >= LABEL_H ? mark.box.y - LABEL_H : mark.box.y + 1, width, LABEL_H };
            for (bool moved = true; moved;)
            {
                moved = false;
                for (const SDL_Rect& other : placed)
                    if (SDL_HasIntersection(&box, &other))
                    {
                        box.y = other.y + LABEL_H;
                        moved = true;
                    }
            }
            placed.push_back(box);
            mark.label_box = box;
        }
    }

    std::string blockKind(const BlockType& type)
    {
        for (const auto& component : type.components())
        {
            if (dynamic_cast<const BlockComponentGoal*>(component.get()))
                return "goal";
            if (dynamic_cast<const BlockComponentMessage*>(component.get()))
                return "message";
            if (dynamic_cast<const BlockComponentWarp*>(component.get()))
                return "warp";
        }
        return {};
    }

    std::string spriteKind(const Sprite& sprite)
    {
        if (dynamic_cast<const GuardSprite*>(&sprite))
            return "guard";
        if (dynamic_cast<const SawSprite*>(&sprite))
            return "saw";
        return "hydrant";
    }

    SDL_Rect heroBox(int x, int y)
    {
        const PlayerSprite hero(x, y);
        return { x, y, hero.widthPixels(), hero.heightPixels() };
    }

    // A point in pixels.
    std::string at(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

    std::vector<Mark> marksOf(const Level& level, int map_index, const BlockSystem& blocks)
    {
        const Map& map = level.maps()[static_cast<std::size_t>(map_index)];
        const int block = Unit::PIXELS_PER_BLOCK;
        std::vector<Mark> marks;

        // One label for a row of equal blocks side by side.
        for (int i = 0; i < map.blocksSize(); ++i)
        {
            const BlockType* type = map.block(i) > 0 ? blocks.blockType(map.block(i) - 1) : nullptr;
            const std::string kind = type ? blockKind(*type) : std::string();
            if (kind.empty())
                continue;
            const bool continues = map.mapX(i) > 0 && map.block(i - 1) == map.block(i);
            marks.push_back({ { map.mapX(i) * block, map.mapY(i) * block, block, block },
                              continues ? std::string() : kind + " " + std::to_string(map.block(i)) });
        }
        // The door areas may run past the map: only the part inside is drawn.
        int door = 0;
        for (const Warp& warp : map.warps())
        {
            ++door;
            const int left = std::max(warp.blocksLeft(), 0) * block;
            const int top = std::max(warp.blocksTop(), 0) * block;
            const int right = (std::min(warp.blocksRight(), map.widthBlocks() - 1) + 1) * block;
            const int bottom = (std::min(warp.blocksBottom(), map.heightBlocks() - 1) + 1) * block;
            marks.push_back({ { left, top, right - left, bottom - top },
                              "door " + std::to_string(door) + " to map " + std::to_string(warp.mapNum()) + " at " +
                                  at(warp.entranceX(), warp.entranceY()) });
        }
        // The sprites as the level makes them when the map is entered.
        SpriteSystem sprites(0, 0);
        Map copy = map;
        sprites.reset(copy);
        std::size_t made = 0;
        for (int i = 0; i < map.spritesSize(); ++i)
        {
            if (map.sprite(i) <= 0 || made >= sprites.sprites().size())
                continue;
            const Sprite& sprite = *sprites.sprites()[made++];
            marks.push_back({ { sprite.xPixels(), sprite.yPixels(), sprite.widthPixels(), sprite.heightPixels() },
                              "sprite " + std::to_string(map.sprite(i)) + " " + spriteKind(sprite) });
        }
        // Where the heroine arrives through the doors of the other maps.
        for (std::size_t from = 0; from < level.maps().size(); ++from)
        {
            int number = 0;
            for (const Warp& warp : level.maps()[from].warps())
            {
                ++number;
                if (warp.mapNum() == map_index)
                    marks.push_back({ heroBox(warp.entranceX(), warp.entranceY()),
                                      "from map " + std::to_string(from) + " door " + std::to_string(number) });
            }
        }
        if (map_index == 0)
        {
            marks.push_back({ { level.cameraX(), level.cameraY(), LevelState::CAMERA_WIDTH_BLOCKS * block,
                                LevelState::CAMERA_HEIGHT_BLOCKS * block },
                              "camera start " + at(level.cameraX(), level.cameraY()) });
            marks.push_back({ heroBox(level.entranceX(), level.entranceY()),
                              "entrance " + at(level.entranceX(), level.entranceY()) });
        }
        placeLabels(marks, map.widthPixels());
        return marks;
    }

    void outline(Graphics& graphics, SDL_Rect box, int colour)
    {
        graphics.renderRect({ box.x, box.y, box.w, 1 }, colour);
        graphics.renderRect({ box.x, box.y + box.h - 1, box.w, 1 }, colour);
        graphics.renderRect({ box.x, box.y, 1, box.h }, colour);
        graphics.renderRect({ box.x + box.w - 1, box.y, 1, box.h }, colour);
    }

    void drawMark(Graphics& graphics, const Camera& camera, const Mark& mark)
    {
        const SDL_Rect box = { mark.box.x - camera.x(), mark.box.y - camera.y(), mark.box.w, mark.box.h };
        outline(graphics, box, BLACK);
        outline(graphics, { box.x + 1, box.y + 1, box.w - 2, box.h - 2 }, WHITE);
        if (mark.label.empty())
            return;
        // White on a black bar.
        const SDL_Rect bar = { mark.label_box.x - camera.x(), mark.label_box.y - camera.y(), mark.label_box.w,
                               mark.label_box.h };
        graphics.renderRect(bar, BLACK);
        Text::renderText(graphics, mark.label, bar.x + 1, bar.y + 1, nullptr, Text::FontShade::WHITE, -1);
    }

    // A layer is drawn as a camera would see it that lines its picture up with
    // the tile, so that it runs on from tile to tile without a seam.
    void drawLayers(Graphics& graphics, const Camera& tile, const std::vector<Background>& layers)
    {
        for (Background layer : layers)
        {
            auto lined = [](int x, double speed) { return speed > 0 ? static_cast<int>(x / speed) : x; };
            const Camera camera(lined(tile.x(), layer.scrollSpeedX()), lined(tile.y(), layer.scrollSpeedY()),
                                tile.widthBlocks(), tile.heightBlocks());
            layer.render(graphics, camera);
        }
    }

    // The values tests/levels_test.cpp holds a designed map to: its size, its
    // non-empty cells, its most used block ids, and its notable blocks.
    void printTellingValues(const Map& map, const std::vector<Mark>& marks)
    {
        std::map<int, int> counts;
        for (int i = 0; i < map.blocksSize(); ++i)
            if (map.block(i) != 0)
                ++counts[map.block(i)];
        int non_empty = 0;
        std::vector<std::pair<int, int>> most_used;
        for (const auto& [id, count] : counts)
        {
            non_empty += count;
            most_used.push_back({ count, id });
        }
        std::sort(most_used.begin(), most_used.end(), [](auto a, auto b) { return a.first > b.first; });
        std::printf("size %d x %d blocks, %d non-empty cells\nmost used block ids (count):", map.widthBlocks(),
                    map.heightBlocks(), non_empty);
        for (std::size_t i = 0; i < most_used.size() && i < 5; ++i)
            std::printf(" %d (%d)", most_used[i].second, most_used[i].first);
        std::printf("\n");
        for (const Mark& mark : marks)
            if (!mark.label.empty())
                std::printf("%s: box at %d,%d, %d by %d pixels (column %d, row %d)\n", mark.label.c_str(), mark.box.x,
                            mark.box.y, mark.box.w, mark.box.h, mark.box.x / Unit::PIXELS_PER_BLOCK,
                            mark.box.y / Unit::PIXELS_PER_BLOCK);
    }

    sdl2::SurfacePtr drawMap(Graphics& graphics, const Level& level, int map_index, bool plain)
    {
        Map map = level.maps()[static_cast<std::size_t>(map_index)];
        graphics.newPalette(map.palette());
        BlockSystem blocks;
        const std::vector<Mark> all_marks = marksOf(level, map_index, blocks);
        printTellingValues(map, all_marks);
        const std::vector<Mark> marks = plain ? std::vector<Mark>{} : all_marks;
        return compose(graphics, map.widthPixels(), map.heightPixels(), [&](Camera& camera) {
            drawLayers(graphics, camera, map.backgrounds());
            blocks.blocksFromMap(map, camera);
            blocks.render(graphics, camera, false);
            blocks.render(graphics, camera, true);
            for (const Mark& mark : marks)
                drawMark(graphics, camera, mark);
        });
    }

    sdl2::SurfacePtr drawCatalogue(Graphics& graphics)
    {
        graphics.newPalette(Palette::defaultPaletteSet());
        BlockSystem blocks;
        const int count = BlockTypeCatalogue::SIZE;
        const int rows = (count + SHEET_COLUMNS - 1) / SHEET_COLUMNS;
        auto cellX = [](int id) { return ((id - 1) % SHEET_COLUMNS) * CELL_W; };
        auto cellY = [](int id) { return ((id - 1) / SHEET_COLUMNS) * CELL_H; };
        for (int id = 1; id <= count; ++id)
            blocks.addBlock(Unit::PixelsToSubPixels(cellX(id) + BLOCK_X), Unit::PixelsToSubPixels(cellY(id) + BLOCK_Y),
                            blocks.blockType(id - 1), id - 1);

        return compose(graphics, SHEET_COLUMNS * CELL_W, rows * CELL_H, [&](Camera& camera) {
            blocks.render(graphics, camera, false);
            blocks.render(graphics, camera, true);
            for (int id = 1; id <= count; ++id)
            {
                const std::string number = std::to_string(id);
                const int width = static_cast<int>(number.size()) * Text::CHAR_SIZE_PIXELS;
                const int x = cellX(id) + (CELL_W - width) / 2 - camera.x();
                const int y = cellY(id) + NUMBER_Y - camera.y();
                Text::renderText(graphics, number, x, y, nullptr, Text::FontShade::BLACK, -1);
            }
        });
    }

    sdl2::SurfacePtr scaled(const SDL_Surface* picture, int scale)
    {
        sdl2::SurfacePtr out = makeCanvas(picture->w * scale, picture->h * scale);
        if (!out)
            return nullptr;
        for (int y = 0; y < out->h; ++y)
        {
            const auto* from = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) +
                                                               (y / scale) * picture->pitch);
            auto* to = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
            for (int x = 0; x < out->w; ++x)
                to[x] = from[x / scale];
        }
        return out;
    }
}

int main(int argc, char** argv)
{
    StopSignal::endAtOnce();
    int scale = 1;
    bool plain = false;
    bool catalogue = false;
    ToolCommandLine command(
        "LEVEL MAP OUT.png [--scale N] [--plain]\n--catalogue OUT.png [--scale N]",
        "Draws map MAP of LEVEL (" + LevelArgument::hint() +
            ") to OUT.png, one pixel per game pixel, and prints its telling values. MAP 0 is the room play starts in; a door's target map is numbered the same "
        "way. The maps are compiled into this program: after editing assets/levels/, rebuild (cmake --build "
        "build) before previewing.",
        {
            { .name = "--scale", .value = "N", .help = "enlarge N times (1 to 8)",
              .apply = OptionTable::number(scale, 1, 8) },
            { .name = "--plain", .value = nullptr,
              .help = "picture layers and blocks only: no marks for the entrance, camera start, doors, sprites, "
                      "goal, message and warp blocks",
              .apply = OptionTable::flag(plain) },
            { .name = "--catalogue", .value = nullptr, .help = "draw every block id instead, numbered",
              .apply = OptionTable::flag(catalogue) },
        });
    if (const std::optional<int> status = command.read(argc, argv, 1, 3))
        return *status;
    if (command.wordCount() != (catalogue ? 1u : 3u))
        return command.wrong(catalogue ? "--catalogue takes OUT.png alone" : "needs LEVEL, MAP and OUT.png", true);
    std::optional<Level::LevelName> level_id;
    int map_index = 0;
    if (!catalogue)
    {
        level_id = command.level(0);
        const std::optional<int> map = level_id ? command.number(1, "MAP", 0, 1000) : std::nullopt;
        if (!map)
            return ToolCommandLine::WRONG;
        map_index = *map;
    }
    const std::string out_path(command.words().back());

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
    {
        SDL_Log("SDL_Init failed: %s", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        Graphics graphics(Graphics::Output::OFFSCREEN);
        sdl2::SurfacePtr picture;
        if (catalogue)
        {
            picture = drawCatalogue(graphics);
        }
        else
        {
            const Level level(*level_id);
            const int maps = static_cast<int>(level.maps().size());
            if (map_index >= maps)
            {
                std::fprintf(stderr, "map_preview: %s has %d map%s (0 to %d), no map %d\n",
                             Level::NameOLevel(*level_id).c_str(), maps, maps == 1 ? "" : "s", maps - 1, map_index);
                status = 2;
            }
            else
            {
                picture = drawMap(graphics, level, map_index, plain);
            }
        }
        if (status == 0)
        {
            if (picture && scale > 1)
                picture = scaled(picture.get(), scale);
            if (!picture || IMG_SavePNG(picture.get(), out_path.c_str()) != 0)
            {
                SDL_Log("IMG_SavePNG failed: %s", SDL_GetError());
                status = 1;
            }
            else
            {
                std::printf("%s: %d by %d pixels\n", out_path.c_str(), picture->w, picture->h);
            }
        }
    }
    SDL_Quit();
    return status;
}
