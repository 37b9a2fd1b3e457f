/*
 * Builds its lines of text once in the constructor, then updates and draws them, and turns two
 * keys into a move to level selection or a request to stop. The lines share one vector, so credit,
 * instructions and prompts are treated alike. The logo is kept apart and drawn into its own
 * rectangle.
 */
#include "screens/title_state.hpp"

#include "core/game.hpp"
#include "core/input.hpp"
#include "render/graphics.hpp"
#include "screens/level_select_state.hpp"
#include "world/level.hpp"

#include <memory>

namespace
{
    constexpr int LEFT_MARGIN = 8;
    // Equals the logo rectangle's height of 48, so the credit begins right below the picture.
    constexpr int CREDIT_Y = 48;
    constexpr int CONTINUE_Y = 144;
    constexpr int QUIT_Y = 160;

    const char* const INSTRUCTIONS[] = {
        "Z = Jump",
        "X = Run",
        "C = Menu",
        "A = Scroll Camera Leftward",
        "S = Scroll Camera Rightward",
        "UP = Scroll Camera Upward",
        "DOWN = Duck, Scroll Camera Downward",
        "LEFT & RIGHT = Move left & right",
    };

    Text centred(const char* words, int y, bool blink)
    {
        return Text(words, LEFT_MARGIN, y, Text::FontShade::BLACK, Text::FontAlign::FA_CENTER, blink);
    }
}

TitleState::TitleState()
    : GameState(StateID::TITLE_STATE, { Palette::PaletteType::GRAYSCALE, 1 }),
      logo_gfx_(Graphics::SpriteSheet::TOBBIN_LOGO, 0, 0, false, false, 0.0, false, 0, 0, 0, 0),
      logo_rect_{ 0, 0, Unit::WINDOW_WIDTH_PIXELS, 48 }
{
    text_.push_back(centred("R. K. Q. Quelt", CREDIT_Y, false));
    int y = INSTRUCTION_Y_START;
    for (const char* line : INSTRUCTIONS)
    {
        text_.emplace_back(line, LEFT_MARGIN, y);
        // Eight instructions run from y 72 to 72 + 7 * 8 = 128; a tenth would land on 144, the row
        // of the continue prompt.
        y += INSTRUCTION_Y_SPACE;
    }
    text_.push_back(centred("Press Z to Continue", CONTINUE_Y, true));
    text_.push_back(centred("Press C to Quit", QUIT_Y, false));
}

void TitleState::update(Game& game, Input& input, Graphics&)
{
    // Done before the keys are read, so no member is touched once a state change has been
    // requested.
    for (Text& text : text_)
        text.update();

    // A new game: the level select screen makes a fresh inventory.
    if (input.pressed(Input::Action::CONFIRM))
        game.changeState(std::make_unique<LevelSelectState>(nullptr, nullptr, Level::LV_CITY_1));

    // Tested even after the change above; it only asks the game to stop.
    if (input.pressed(Input::Action::MENU))
        game.quit();
}

void TitleState::stateRender(Graphics& graphics)
{
    for (const Text& text : text_)
        text.render(graphics);
    logo_gfx_.render(graphics, logo_rect_, nullptr, false);
}

void TitleState::init(Game&, Graphics&) {}

void TitleState::backFromPop(Game&, Graphics&) {}
