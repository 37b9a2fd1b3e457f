#include "screens/level_message_state.hpp"

#include "core/game.hpp"
#include "core/input.hpp"
#include "core/unit.hpp"
#include "render/graphics.hpp"

#include <utility>

namespace
{
    // The box is centred in the game area; the text starts one character cell inside it.
    constexpr int BOX_X = (Unit::WINDOW_WIDTH_PIXELS - LevelMessageState::MESSAGE_BOX_WIDTH) / 2;
    constexpr int BOX_Y = (Unit::WINDOW_HEIGHT_PIXELS - LevelMessageState::MESSAGE_BOX_HEIGHT) / 2;
    constexpr int TEXT_INSET = Text::CHAR_SIZE_PIXELS;
    constexpr int BOX_COLOR = 6;
}

// Labelled like the pause screen: both are boxes over the frozen level.
LevelMessageState::LevelMessageState(Palette::PaletteSet palette, std::string message)
    : GameState(StateID::PAUSE_STATE, palette),
      message_(std::move(message), BOX_X + TEXT_INSET, BOX_Y + TEXT_INSET, Text::FontShade::WHITE,
               Text::FontAlign::FA_LEFT, false, nullptr, LINE_LENGTH),
      backdrop_{ BOX_X, BOX_Y, MESSAGE_BOX_WIDTH, MESSAGE_BOX_HEIGHT }
{
}

void LevelMessageState::update(Game& game, Input& input, Graphics&)
{
    if (input.pressed(Input::Action::CONFIRM) || input.pressed(Input::Action::MENU) ||
        input.pressed(Input::Action::CANCEL))
    {
        game.popState();
        return;
    }
}

void LevelMessageState::stateRender(Graphics& graphics)
{
    graphics.renderRect(backdrop_, BOX_COLOR, 255);
    message_.render(graphics);
}

void LevelMessageState::init(Game&, Graphics&) {}

void LevelMessageState::backFromPop(Game&, Graphics&) {}
