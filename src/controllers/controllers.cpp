#include "controllers/controllers.hpp"

#include <optional>
#include <utility>

namespace
{
    using PadControl = Input::PadControl;

    // The buttons the game reads; the others do nothing.
    constexpr std::pair<SDL_GameControllerButton, PadControl> BUTTONS[] = {
        { SDL_CONTROLLER_BUTTON_A, PadControl::SOUTH_BUTTON },
        { SDL_CONTROLLER_BUTTON_X, PadControl::WEST_BUTTON },
        { SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadControl::RIGHT_SHOULDER },
        { SDL_CONTROLLER_BUTTON_START, PadControl::START },
        { SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::DPAD_UP },
        { SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::DPAD_RIGHT },
        { SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::DPAD_DOWN },
        { SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::DPAD_LEFT },
    };

    // The axes the game reads, with a control for each way an axis leaves its
    // rest: a stick's negative way is left or up; a trigger has only one way.
    struct AxisControls
    {
        SDL_GameControllerAxis axis;
        std::optional<PadControl> negative;
        PadControl positive;
        int dead_zone;
        int release_zone;
    };
    constexpr AxisControls AXES[] = {
        { SDL_CONTROLLER_AXIS_LEFTX, PadControl::STICK_LEFT, PadControl::STICK_RIGHT, Controllers::STICK_DEAD_ZONE,
          Controllers::STICK_RELEASE_ZONE },
        { SDL_CONTROLLER_AXIS_LEFTY, PadControl::STICK_UP, PadControl::STICK_DOWN, Controllers::STICK_DEAD_ZONE,
          Controllers::STICK_RELEASE_ZONE },
        { SDL_CONTROLLER_AXIS_TRIGGERLEFT, std::nullopt, PadControl::LEFT_TRIGGER, Controllers::TRIGGER_DEAD_ZONE,
          Controllers::TRIGGER_RELEASE_ZONE },
        { SDL_CONTROLLER_AXIS_TRIGGERRIGHT, std::nullopt, PadControl::RIGHT_TRIGGER, Controllers::TRIGGER_DEAD_ZONE,
          Controllers::TRIGGER_RELEASE_ZONE },
    };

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
    for (const auto& [button, control] : BUTTONS)
        if (button == event.button)
            input.padControl(event.which, control, event.state == SDL_PRESSED);
}

void Controllers::axis(const SDL_ControllerAxisEvent& event, Input& input)
{
    if (!open_.contains(event.which))
        return;
    const SDL_JoystickID pad = event.which;
    auto set = [&](PadControl control, int amount, const AxisControls& axis) {
        input.padControl(pad, control, beyond(amount, input.padHeld(pad, control), axis.dead_zone, axis.release_zone));
    };
    for (const AxisControls& axis : AXES)
        if (axis.axis == event.axis)
        {
            if (axis.negative)
                set(*axis.negative, -event.value, axis);
            set(axis.positive, event.value, axis);
        }
}
