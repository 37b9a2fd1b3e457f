#include "core/input.hpp"

#include "core/controls.hpp"

namespace
{
    // Looks a key up without inserting it: the tables are asked every frame of
    // play, and an insertion would allocate.
    bool isSet(const std::map<SDL_Keycode, bool>& keys, SDL_Keycode key)
    {
        const auto found = keys.find(key);
        return found != keys.end() && found->second;
    }
}

Input::Input()
{
    for (const Control& control : Controls::table())
        for (const Action action : control.actions)
            buttons_[action] = control.key;
}

void Input::keyPress(SDL_Keycode key)
{
    if (!keys_pressed_before_released_[key])
    {
        keys_pressed_[key] = true;
        keys_pressed_before_released_[key] = true;
    }
}

void Input::keyHold(SDL_Keycode key)
{
    keys_held_[key] = true;
    keyboard_held_[key] = true;
}

void Input::keyRelease(SDL_Keycode key)
{
    keyboard_held_[key] = false;
    if (!padsHold(key))
        letGo(key);
}

// A second device going down on a held key is no new press: the key's
// pressed-before-released mark is already set.
void Input::padControl(SDL_JoystickID pad, PadControl control, bool down)
{
    bool& state = pads_[pad][static_cast<std::size_t>(control)];
    if (state == down)
        return;
    state = down;
    const SDL_Keycode key = Controls::padKey(control);
    if (down)
    {
        keyPress(key);
        keys_held_[key] = true;
    }
    else if (!isSet(keyboard_held_, key) && !padsHold(key))
        letGo(key);
}

bool Input::padHeld(SDL_JoystickID pad, PadControl control) const
{
    const auto found = pads_.find(pad);
    return found != pads_.end() && found->second[static_cast<std::size_t>(control)];
}

void Input::padRemoved(SDL_JoystickID pad)
{
    const auto found = pads_.find(pad);
    if (found == pads_.end())
        return;
    const PadState state = found->second;
    pads_.erase(found);
    for (std::size_t c = 0; c < PAD_CONTROL_COUNT; ++c)
    {
        const SDL_Keycode key = Controls::padKey(static_cast<PadControl>(c));
        if (state[c] && !isSet(keyboard_held_, key) && !padsHold(key))
            letGo(key);
    }
}

void Input::releaseAll()
{
    for (auto& [key, held] : keys_held_)
        if (held)
            letGo(key);
    for (auto& [key, held] : keyboard_held_)
        held = false;
    for (auto& [pad, state] : pads_)
        state.fill(false);
}

void Input::press(Action action)
{
    keys_pressed_[buttons_[action]] = true;
}

bool Input::pressed(Action action)
{
    return isSet(keys_pressed_, buttons_[action]);
}

bool Input::released(Action action)
{
    return isSet(keys_released_, buttons_[action]);
}

bool Input::held(Action action)
{
    return isSet(keys_held_, buttons_[action]);
}

// The entries are lowered rather than erased, so the keys of the next frame's
// events find their places and no table allocates during play.
void Input::update()
{
    for (auto& [key, pressed] : keys_pressed_)
        pressed = false;
    for (auto& [key, released] : keys_released_)
        released = false;
}

// The devices' own holds go too, so that no key stays held by a device the
// tables no longer show.
void Input::reset()
{
    keys_pressed_.clear();
    keys_released_.clear();
    keys_held_.clear();
    keyboard_held_.clear();
    pads_.clear();
}

bool Input::padsHold(SDL_Keycode key) const
{
    for (const auto& [pad, state] : pads_)
        for (std::size_t c = 0; c < PAD_CONTROL_COUNT; ++c)
            if (state[c] && Controls::padKey(static_cast<PadControl>(c)) == key)
                return true;
    return false;
}

void Input::letGo(SDL_Keycode key)
{
    keys_released_[key] = true;
    keys_pressed_[key] = false;
    keys_held_[key] = false;
    keys_pressed_before_released_[key] = false;
}
