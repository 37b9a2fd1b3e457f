#pragma once

#include "core/game_state.hpp"
#include "render/text.hpp"

#include <SDL2/SDL_rect.h>

#include <string>

// The black box with white wrapped text that a message block opens over the
// frozen level. Any of confirm, cancel or menu closes it.
class LevelMessageState : public GameState
{
public:
    static constexpr int MESSAGE_BOX_WIDTH = 160;
    static constexpr int MESSAGE_BOX_HEIGHT = 128;
    static constexpr int LINE_LENGTH = 16;

    LevelMessageState(Palette::PaletteSet palette, std::string message);

    void update(Game& game, Input& input, Graphics& graphics) override;
    void stateRender(Graphics& graphics) override;
    void init(Game& game, Graphics& graphics) override;
    void backFromPop(Game& game, Graphics& graphics) override;

    const Text& message() const { return message_; }
    const SDL_Rect& backdrop() const { return backdrop_; }

private:
    Text message_;
    SDL_Rect backdrop_;
};
