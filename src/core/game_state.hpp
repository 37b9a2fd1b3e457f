#pragma once

#include "render/palette.hpp"

class Game;
class Graphics;
class Input;

// A screen on the game's stack. Only the top screen is updated; every screen on
// the stack is drawn, bottom first.
class GameState
{
public:
    enum class StateID
    {
        __NULL = 0,
        TITLE_STATE = 1,
        LEVEL_SELECT_STATE = 2,
        LEVEL_STATE = 3,
        MESSAGE_STATE = 4,
        PAUSE_STATE = 5,
    };

    GameState(StateID id, Palette::PaletteSet palette) : id_(id), palette_(palette) {}
    virtual ~GameState() = default;
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;

    virtual void update(Game& game, Input& input, Graphics& graphics) = 0;
    virtual void stateRender(Graphics& graphics) = 0;
    // Right after the screen became the top by being pushed.
    virtual void init(Game& game, Graphics& graphics) = 0;
    // When the screen above was popped and this one is the top again.
    virtual void backFromPop(Game& game, Graphics& graphics) = 0;
    // A frame that is not drawn (the window is minimised or hidden): steps
    // whatever drawing this screen would have stepped.
    virtual void notDrawn() {}

    void render(Graphics& graphics) { stateRender(graphics); }
    void changePalette(Graphics& graphics);
    void newPalette(Graphics& graphics, Palette::PaletteSet palette);
    StateID id() const { return id_; }
    Palette::PaletteSet palette() const { return palette_; }

private:
    StateID id_;
    Palette::PaletteSet palette_;
};
