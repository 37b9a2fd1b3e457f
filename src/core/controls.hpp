#pragma once

#include "core/input.hpp"

#include <SDL2/SDL_keycode.h>

#include <string>
#include <vector>

// One key of the game and all that hangs on it.
struct Control
{
    SDL_Keycode key;
    // As the help text and the README call it.
    const char* name;
    // The key's letter in a replay; 0 for a key no replay holds.
    char letter;
    // The actions the key drives, the one it drives during play first.
    std::vector<Input::Action> actions;
    // The game controller's controls that stand for the key.
    std::vector<Input::PadControl> pad;
    // What the key does, as the help text and the README say it.
    const char* help;
};

// The table of the game's controls, one row a key. Input's key for every
// action, the replay letters, what a controller's controls stand for and the
// help text are all read from it, and a test holds the README's controls
// table to it.
class Controls
{
public:
    // The window's own key, with Alt+Enter: it switches between full screen
    // and a window on any screen, and no action reads it.
    static constexpr SDL_Keycode FULL_SCREEN_KEY = SDLK_F11;

    static const std::vector<Control>& table();

    // The row of the key that drives `action` (every action has one).
    static const Control& of(Input::Action action);
    static SDL_Keycode keyOf(Input::Action action) { return of(action).key; }
    // The key a controller's control stands for.
    static SDL_Keycode padKey(Input::PadControl control);

    // How the help text and the README call a controller's control ("d-pad").
    static const char* padName(Input::PadControl control);
    // The controller's controls for a key, in words: "d-pad or left stick";
    // empty for a key no control stands for.
    static std::string padText(const Control& control);
};
