/*
 * Turns rows of characters into a level of one map and runs its level screen by hand. Both
 * constructors build the screen with makeState(), then init() it with the game's graphics. Play
 * and drawing are separate: frame() moves the room on, draw() shows it as it stands.
 */
#include "harness/play_room.hpp"

#include "progress/clock.hpp"

// own_game_ is declared before game_, so the game exists when the reference is bound to it.
PlayRoom::PlayRoom(const std::vector<std::string>& rows, int heroX, int heroY, int cameraX, int cameraY)
    : own_game_(std::make_unique<Game>(Graphics::Output::OFFSCREEN)), game_(*own_game_),
      state_(makeState(rows, heroX, heroY, cameraX, cameraY))
{
    state_->init(game_, game_.graphics());
}

PlayRoom::PlayRoom(Game& game, const std::vector<std::string>& rows, int heroX, int heroY, int cameraX, int cameraY)
    : game_(game), state_(makeState(rows, heroX, heroY, cameraX, cameraY))
{
    state_->init(game_, game_.graphics());
}

PlayRoom::~PlayRoom() = default;

void PlayRoom::frame()
{
    state_->update(game_, input(), game_.graphics());
    // Comes last, since a press made before frame() has to reach the update above.
    input().update();
}

void PlayRoom::frames(int n)
{
    for (int i = 0; i < n; ++i)
        frame();
}

void PlayRoom::draw()
{
    Graphics& graphics = game_.graphics();
    graphics.clearScreen();
    graphics.colorCanvas();
    state_->stateRender(graphics);
    graphics.presentScreen();
}

std::unique_ptr<LevelState> PlayRoom::makeState(const std::vector<std::string>& rows, int heroX, int heroY,
                                                int cameraX, int cameraY)
{
    auto level = std::make_unique<Level>(Level::LV_CITY_1, std::vector<Map>{ makeMap(rows) }, heroX, heroY, cameraX,
                                         cameraY);
    level->deleteGoal();
    auto inventory = std::make_shared<Inventory>(std::make_unique<Clock>(0, Direction::Vertical::UP, 599));
    return std::make_unique<LevelState>(EventSystem{}, std::move(inventory), std::move(level));
}

Map PlayRoom::makeMap(const std::vector<std::string>& rows)
{
    // The first row sets the width, so there must be one and the others must match its length.
    const int height = static_cast<int>(rows.size());
    const int width = static_cast<int>(rows.front().size());
    std::vector<int> blocks;
    std::vector<int> sprites;
    // Both lists get one entry per cell, row by row: "..h" over "###" gives blocks 0 0 0 96 96 96
    // and sprites 0 0 1 0 0 0.
    for (const std::string& row : rows)
    {
        for (char c : row)
        {
            blocks.push_back(c == '#' ? SOLID : c == 'H' ? LADDER : c == '$' ? GEM_100 : 0);
            sprites.push_back(c == 'h' ? 1 : c == 'g' ? 2 : c == 'w' ? 64 : 0);
        }
    }
    return Map(std::move(blocks), std::move(sprites), width, height, Palette::defaultPaletteSet(), {}, {}, {});
}
