#pragma once

#include <SDL2/SDL_joystick.h>
#include <SDL2/SDL_keycode.h>

#include <array>
#include <map>

// Turns key events into the game's logical buttons, with the keys the table of
// Controls gives them. Several actions share a key (Z confirms and jumps, X
// cancels and runs); asking either reads that key.
// A game controller's controls stand for keys too, so every screen treats the
// two devices alike: a key is held while the keyboard or any control holds it.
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

    // The controls of a game controller that stand for keys (which key each
    // stands for is in the table of Controls); the stick's and the triggers'
    // are directions past their dead zones (see Controllers).
    enum class PadControl
    {
        SOUTH_BUTTON,
        WEST_BUTTON,
        RIGHT_SHOULDER,
        START,
        DPAD_UP,
        DPAD_RIGHT,
        DPAD_DOWN,
        DPAD_LEFT,
        STICK_UP,
        STICK_RIGHT,
        STICK_DOWN,
        STICK_LEFT,
        LEFT_TRIGGER,
        RIGHT_TRIGGER,
        LIMIT,
    };
    static constexpr std::size_t PAD_CONTROL_COUNT = static_cast<std::size_t>(PadControl::LIMIT);

    Input();

    void keyPress(SDL_Keycode key);
    void keyHold(SDL_Keycode key);
    void keyRelease(SDL_Keycode key);

    // A control of the controller `pad` (its joystick instance id) went down or up.
    void padControl(SDL_JoystickID pad, PadControl control, bool down);
    bool padHeld(SDL_JoystickID pad, PadControl control) const;
    // The controller is gone: whatever it alone held is released.
    void padRemoved(SDL_JoystickID pad);

    // Every held key counts as released, whichever device held it.
    void releaseAll();
    // A press of the action's key seen by this frame alone, with nothing held:
    // for presses the game makes itself.
    void press(Action action);

    bool pressed(Action action);
    bool released(Action action);
    bool held(Action action);

    // End of every frame: forget this frame's presses and releases.
    void update();
    void reset();

private:
    using PadState = std::array<bool, PAD_CONTROL_COUNT>;

    std::map<Action, SDL_Keycode> buttons_;
    std::map<SDL_Keycode, bool> keys_pressed_;
    // Set while a key is down, so that key-repeat events are not new presses.
    std::map<SDL_Keycode, bool> keys_pressed_before_released_;
    std::map<SDL_Keycode, bool> keys_released_;
    // Down on any device.
    std::map<SDL_Keycode, bool> keys_held_;
    // Down on the keyboard itself.
    std::map<SDL_Keycode, bool> keyboard_held_;
    std::map<SDL_JoystickID, PadState> pads_;

    bool padsHold(SDL_Keycode key) const;
    // The last device holding the key let go.
    void letGo(SDL_Keycode key);
};
