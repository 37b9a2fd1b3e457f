#include "controllers/controllers.hpp"

#include <optional>

namespace
{
    using PadControl = Input::PadControl;

    std::optional<PadControl> buttonControl(Uint8 button)
    {
        switch (button)
        {
            case SDL_CONTROLLER_BUTTON_A: return PadControl::SOUTH_BUTTON;
            case SDL_CONTROLLER_BUTTON_X: return PadControl::WEST_BUTTON;
            case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadControl::RIGHT_SHOULDER;
            case SDL_CONTROLLER_BUTTON_START: return PadControl::START;
            case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadControl::DPAD_UP;
            case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadControl::DPAD_RIGHT;
            case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadControl::DPAD_DOWN;
            case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadControl::DPAD_LEFT;
            default: return std::nullopt;
        }
    }

    // Held past `dead_zone`; once held, kept until back within `release_zone`.
    bool beyond(int amount, bool held, int dead_zone, int release_zone)
    {
        return amount > (held ? release_zone : dead_zone);
    }
}

bool Controllers::handleEvent(const SDL_Event& event, Input& input)
{
    switch (event.type)
    {
        case SDL_CONTROLLERDEVICEADDED:
            add(event.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            remove(event.cdevice.which, input);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton, input);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis, input);
            return true;
        default:
            return false;
    }
}

void Controllers::closeAll()
{
    open_.clear();
}

// SDL may announce a controller twice (at start and as it is found); opening it
// again only adds to SDL's count of opens, so the second handle is closed.
void Controllers::add(int device_index)
{
    sdl2::GameControllerPtr controller(SDL_GameControllerOpen(device_index));
    if (!controller)
    {
        SDL_Log("SDL_GameControllerOpen failed: %s", SDL_GetError());
        return;
    }
    const SDL_JoystickID pad = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    open_.try_emplace(pad, std::move(controller));
}

void Controllers::remove(SDL_JoystickID pad, Input& input)
{
    if (open_.erase(pad) > 0)
        input.padRemoved(pad);
}

void Controllers::button(const SDL_ControllerButtonEvent& event, Input& input)
{
    if (!open_.contains(event.which))
        return;
    if (const std::optional<PadControl> control = buttonControl(event.button))
        input.padControl(event.which, *control, event.state == SDL_PRESSED);
}

void Controllers::axis(const SDL_ControllerAxisEvent& event, Input& input)
{
    if (!open_.contains(event.which))
        return;
    const SDL_JoystickID pad = event.which;
    const int value = event.value;
    // One control for each way the axis leaves its rest; a stick's negative
    // way is left or up.
    auto set = [&](PadControl control, int amount, int dead_zone, int release_zone) {
        input.padControl(pad, control, beyond(amount, input.padHeld(pad, control), dead_zone, release_zone));
    };
    switch (event.axis)
    {
        case SDL_CONTROLLER_AXIS_LEFTX:
            set(PadControl::STICK_LEFT, -value, STICK_DEAD_ZONE, STICK_RELEASE_ZONE);
            set(PadControl::STICK_RIGHT, value, STICK_DEAD_ZONE, STICK_RELEASE_ZONE);
            break;
        case SDL_CONTROLLER_AXIS_LEFTY:
            set(PadControl::STICK_UP, -value, STICK_DEAD_ZONE, STICK_RELEASE_ZONE);
            set(PadControl::STICK_DOWN, value, STICK_DEAD_ZONE, STICK_RELEASE_ZONE);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            set(PadControl::LEFT_TRIGGER, value, TRIGGER_DEAD_ZONE, TRIGGER_RELEASE_ZONE);
            break;
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            set(PadControl::RIGHT_TRIGGER, value, TRIGGER_DEAD_ZONE, TRIGGER_RELEASE_ZONE);
            break;
        default:
            break;
    }
}
