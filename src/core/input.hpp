#pragma once

#include <SDL2/SDL_keycode.h>

#include <map>

// Turns key events into the game's logical buttons. Several actions share a key
// (Z confirms and jumps, X cancels and runs); asking either reads that key.
class Input
{
public:
    enum class Action
    {
        CONFIRM = 0,
        CANCEL = 1,
        MENU = 2,
        JUMP = 3,
        RUN = 4,
        MOVE_UP = 5,
        MOVE_RIGHT = 6,
        MOVE_DOWN = 7,
        MOVE_LEFT = 8,
        EXTRA1 = 9,
        EXTRA2 = 10,
        ESCAPE = 11,
    };

    Input();

    void keyPress(SDL_Keycode key);
    void keyHold(SDL_Keycode key);
    void keyRelease(SDL_Keycode key);

    bool pressed(Action action);
    bool released(Action action);
    bool held(Action action);

    // End of every frame: forget this frame's presses and releases.
    void update();
    void reset();

private:
    std::map<Action, SDL_Keycode> buttons_;
    std::map<SDL_Keycode, bool> keys_pressed_;
    // Set while a key is down, so that key-repeat events are not new presses.
    std::map<SDL_Keycode, bool> keys_pressed_before_released_;
    std::map<SDL_Keycode, bool> keys_released_;
    std::map<SDL_Keycode, bool> keys_held_;
};
