#pragma once

#include "core/game_state.hpp"
#include "core/unit.hpp"
#include "render/text.hpp"
#include "sprites/sprite_graphics.hpp"

#include <SDL2/SDL_rect.h>

#include <vector>

// The first screen: logo, credit, controls and two prompts. Confirm starts a
// new game at the level select screen; the menu key ends the program.
class TitleState : public GameState
{
public:
    static constexpr int INSTRUCTION_Y_START = 72;
    static constexpr int INSTRUCTION_Y_SPACE = 8;

    TitleState();

    void update(Game& game, Input& input, Graphics& graphics) override;
    void stateRender(Graphics& graphics) override;
    void init(Game& game, Graphics& graphics) override;
    void backFromPop(Game& game, Graphics& graphics) override;

    const std::vector<Text>& texts() const { return text_; }

private:
    SpriteGraphics logo_gfx_;
    SDL_Rect logo_rect_;
    std::vector<Text> text_;
};
