#pragma once

#include "core/input.hpp"
#include "render/sdl2.hpp"

#include <map>

// The game controllers plugged in, opened as SDL announces them (at start and
// whenever one is plugged in) and closed as they leave. Their buttons, d-pad,
// left stick and triggers reach Input as the controls that stand for keys.
class Controllers
{
public:
    // A stick direction is held beyond the dead zone and let go again only back
    // inside the release zone, so a stick resting near the edge does not chatter.
    static constexpr int STICK_DEAD_ZONE = 8000;
    static constexpr int STICK_RELEASE_ZONE = 6000;
    // Triggers rest at 0 and read up to 32767.
    static constexpr int TRIGGER_DEAD_ZONE = 8000;
    static constexpr int TRIGGER_RELEASE_ZONE = 6000;

    // Controller events change the open controllers or the input; every other
    // event is left alone. True when the event was a controller's.
    bool handleEvent(const SDL_Event& event, Input& input);
    std::size_t count() const { return open_.size(); }
    void closeAll();

private:
    std::map<SDL_JoystickID, sdl2::GameControllerPtr> open_;

    void add(int device_index);
    void remove(SDL_JoystickID pad, Input& input);
    void button(const SDL_ControllerButtonEvent& event, Input& input);
    void axis(const SDL_ControllerAxisEvent& event, Input& input);
};
