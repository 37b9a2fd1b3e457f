#include "screens/message_state.hpp"

#include "core/game.hpp"
#include "core/input.hpp"
#include "render/graphics.hpp"

#include <utility>

MessageState::MessageState(std::string message, bool pop, std::unique_ptr<GameState> next_state, bool push,
                           Palette::PaletteSet palette, Text::FontShade font_color)
    : GameState(StateID::MESSAGE_STATE, palette), pop_(pop), push_(push), font_color_(font_color),
      message_(std::move(message), 0, MESSAGE_Y, Text::FontShade::BLACK, Text::FontAlign::FA_CENTER),
      next_state_(std::move(next_state))
{
}

void MessageState::update(Game& game, Input& input, Graphics&)
{
    message_.update();

    if (input.pressed(Input::Action::CONFIRM) || input.pressed(Input::Action::CANCEL) ||
        input.pressed(Input::Action::MENU))
    {
        // Each branch removes or covers this screen; nothing of it is touched afterwards.
        // A pushing message whose next screen has already been shown and closed
        // has nothing left to show: it leaves, instead of pushing no screen.
        if (pop_ || !next_state_)
            game.popState();
        else if (push_)
            game.pushState(std::move(next_state_));
        else
            game.changeState(std::move(next_state_));
    }
}

void MessageState::stateRender(Graphics& graphics)
{
    // Covers whatever lies below, the frozen level included.
    graphics.colorCanvas();
    message_.render(graphics, nullptr, font_color_);
}

void MessageState::init(Game&, Graphics&) {}

void MessageState::backFromPop(Game&, Graphics&) {}
