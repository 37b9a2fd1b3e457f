/*
 * Draws a two-row menu box and turns key presses into a plain close or a close that leaves the
 * level. update() keeps the highlighted row in option_selection_, and stateRender() reads it to
 * pick each row's shade. The choice to leave travels through the shared EventSystem, whose flag is
 * set before the screen pops itself.
 */
#include "screens/pause_state.hpp"

#include "core/game.hpp"
#include "core/input.hpp"
#include "render/graphics.hpp"

namespace
{
    // Halving in mini-blocks: the odd height leaves the box 4 pixels below the middle.
    constexpr SDL_Rect BOX = {
        Unit::MiniBlocksToPixels(Unit::WINDOW_WIDTH_MINIBLOCKS / 2 - PauseState::PAUSE_BOX_WIDTH / 2),
        Unit::MiniBlocksToPixels(Unit::WINDOW_HEIGHT_MINIBLOCKS / 2 - PauseState::PAUSE_BOX_HEIGHT / 2),
        Unit::MiniBlocksToPixels(PauseState::PAUSE_BOX_WIDTH),
        Unit::MiniBlocksToPixels(PauseState::PAUSE_BOX_HEIGHT),
    };
    constexpr int OPTION_X = BOX.x + 8;
    constexpr int OPTION_Y = BOX.y + 16;
    constexpr int OPTION_SPACE = 16;
    constexpr int BOX_COLOR = 6;
    constexpr Text::FontShade OPTION_SHADE = Text::FontShade::LIGHT_MID_GRAY;

    Text option(const char* words, int row)
    {
        return Text(words, OPTION_X, OPTION_Y + OPTION_SPACE * row, OPTION_SHADE, Text::FontAlign::FA_LEFT);
    }
}

// The texts must stand in the order of PauseOption, because stateRender() compares array indexes
// with the enum's values. The event system is held by reference and has to outlive this screen.
PauseState::PauseState(Palette::PaletteSet palette, EventSystem& events)
    : GameState(StateID::PAUSE_STATE, palette), surface_box_(BOX),
      option_text_{ option("Continue", 0), option("Back to Level Select", 1) },
      option_selection_(PauseOption::PO_CONTINUE), events_(events)
{
}

void PauseState::update(Game& game, Input& input, Graphics&)
{
    // With two options, up and down both simply swap them.
    if (input.pressed(Input::Action::MOVE_UP) || input.pressed(Input::Action::MOVE_DOWN))
        option_selection_ = option_selection_ == PauseOption::PO_CONTINUE ? PauseOption::PO_QUIT
                                                                           : PauseOption::PO_CONTINUE;

    // A move in the same frame has already been applied, so confirm acts on the new row.
    if (input.pressed(Input::Action::CONFIRM))
    {
        if (option_selection_ == PauseOption::PO_QUIT)
            events_.quit_level_ = true;
        game.popState();
        // Keeps a menu press in the same frame from popping a second time.
        return;
    }
    if (input.pressed(Input::Action::MENU))
    {
        // Closes without raising the quit flag, even when the second row is highlighted.
        game.popState();
        return;
    }
}

void PauseState::stateRender(Graphics& graphics)
{
    graphics.renderRect(surface_box_, BOX_COLOR, 255);
    for (int i = 0; i < static_cast<int>(PauseOption::PO_LIMIT); ++i)
    {
        const bool selected = i == static_cast<int>(option_selection_);
        option_text_[i].render(graphics, nullptr, selected ? Text::FontShade::WHITE : Text::FontShade::__NULL);
    }
}

void PauseState::init(Game&, Graphics&) {}

void PauseState::backFromPop(Game&, Graphics&) {}
