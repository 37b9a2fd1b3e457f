#include "core/input.hpp"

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
    : buttons_{
          { Action::CONFIRM, SDLK_z },
          { Action::CANCEL, SDLK_x },
          { Action::MENU, SDLK_c },
          { Action::JUMP, SDLK_z },
          { Action::RUN, SDLK_x },
          { Action::MOVE_UP, SDLK_UP },
          { Action::MOVE_RIGHT, SDLK_RIGHT },
          { Action::MOVE_DOWN, SDLK_DOWN },
          { Action::MOVE_LEFT, SDLK_LEFT },
          { Action::EXTRA1, SDLK_a },
          { Action::EXTRA2, SDLK_s },
          { Action::ESCAPE, SDLK_ESCAPE },
      }
{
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
}

void Input::keyRelease(SDL_Keycode key)
{
    keys_released_[key] = true;
    keys_pressed_[key] = false;
    keys_held_[key] = false;
    keys_pressed_before_released_[key] = false;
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

void Input::reset()
{
    keys_pressed_.clear();
    keys_released_.clear();
    keys_held_.clear();
}
