#pragma once

#include "core/game_state.hpp"
#include "core/unit.hpp"
#include "progress/event_system.hpp"
#include "render/text.hpp"

#include <SDL2/SDL_rect.h>

#include <array>

// The pause box over the frozen level: "Continue" or "Back to Level Select".
// It never changes screens beyond popping itself; leaving the level is asked
// of the level screen through its quit flag.
class PauseState : public GameState
{
public:
    enum class PauseOption
    {
        PO_CONTINUE = 0,
        PO_QUIT = 1,
        PO_LIMIT = 2,
    };

    static constexpr int PAUSE_BOX_WIDTH = 24;  // mini-blocks
    static constexpr int PAUSE_BOX_HEIGHT = 7;  // mini-blocks

    PauseState(Palette::PaletteSet palette, EventSystem& events);

    void update(Game& game, Input& input, Graphics& graphics) override;
    void stateRender(Graphics& graphics) override;
    void init(Game& game, Graphics& graphics) override;
    void backFromPop(Game& game, Graphics& graphics) override;

    PauseOption selection() const { return option_selection_; }
    const SDL_Rect& box() const { return surface_box_; }
    const std::array<Text, static_cast<int>(PauseOption::PO_LIMIT)>& options() const { return option_text_; }

private:
    SDL_Rect surface_box_;
    std::array<Text, static_cast<int>(PauseOption::PO_LIMIT)> option_text_;
    PauseOption option_selection_;
    EventSystem& events_;
};
