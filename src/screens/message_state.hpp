#pragma once

#include "core/game_state.hpp"
#include "render/text.hpp"

#include <memory>
#include <string>

// A full-screen message with one centred line, dismissed by confirm, cancel or
// the menu key. It then pops itself, pushes the screen it carries, or replaces
// the whole stack with that screen.
class MessageState : public GameState
{
public:
    static constexpr int MESSAGE_Y = 84;

    MessageState(std::string message, bool pop, std::unique_ptr<GameState> next_state, bool push,
                 Palette::PaletteSet palette, Text::FontShade font_color);

    void update(Game& game, Input& input, Graphics& graphics) override;
    void stateRender(Graphics& graphics) override;
    void init(Game& game, Graphics& graphics) override;
    void backFromPop(Game& game, Graphics& graphics) override;

    const Text& message() const { return message_; }
    Text::FontShade fontColor() const { return font_color_; }
    bool pops() const { return pop_; }
    bool pushes() const { return push_; }
    const GameState* nextState() const { return next_state_.get(); }

private:
    bool pop_;
    bool push_;
    Text::FontShade font_color_;
    Text message_;
    std::unique_ptr<GameState> next_state_;
};
