/*
 * Holds one table that ties each key to its actions, its game controller controls and its help
 * text, and answers lookups in both directions. An action is found by searching the rows, while a
 * controller's control goes through an array derived from them on first use. The wording for a
 * controller's controls comes from a separate list, so a new control needs an entry there as well
 * as in a row.
 */
#include "core/controls.hpp"

#include <array>
#include <utility>

namespace
{
    using Action = Input::Action;
    using Pad = Input::PadControl;

    // Z and X each drive two actions: asking either reads the one key.
    // Made at its first use, which may come while other files' statics are made.
    const std::vector<Control>& controls()
    {
        // The table is never changed or destroyed before the program ends, so references to it and
        // to its rows may be kept through normal play. Within a row, the order of `.pad` is the
        // order in which padText names the controls.
        static const std::vector<Control> table = {
            { .key = SDLK_z, .name = "Z", .letter = 'Z', .actions = { Action::JUMP, Action::CONFIRM },
              .pad = { Pad::SOUTH_BUTTON }, .help = "jump; confirm in menus; dismiss a message" },
            { .key = SDLK_x, .name = "X", .letter = 'X', .actions = { Action::RUN, Action::CANCEL },
              .pad = { Pad::WEST_BUTTON, Pad::RIGHT_SHOULDER }, .help = "run; dismiss a message" },
            { .key = SDLK_c, .name = "C", .letter = 'C', .actions = { Action::MENU }, .pad = { Pad::START },
              .help = "pause during play; close the pause menu or a message; back to the title from the level "
                      "select; quit from the title" },
            { .key = SDLK_LEFT, .name = "Left", .letter = 'L', .actions = { Action::MOVE_LEFT },
              .pad = { Pad::DPAD_LEFT, Pad::STICK_LEFT }, .help = "move left" },
            { .key = SDLK_RIGHT, .name = "Right", .letter = 'R', .actions = { Action::MOVE_RIGHT },
              .pad = { Pad::DPAD_RIGHT, Pad::STICK_RIGHT }, .help = "move right" },
            { .key = SDLK_UP, .name = "Up", .letter = 'U', .actions = { Action::MOVE_UP },
              .pad = { Pad::DPAD_UP, Pad::STICK_UP },
              .help = "climb a ladder; look up and scroll the camera upward while standing; move the cursor in menus" },
            { .key = SDLK_DOWN, .name = "Down", .letter = 'D', .actions = { Action::MOVE_DOWN },
              .pad = { Pad::DPAD_DOWN, Pad::STICK_DOWN },
              .help = "duck; climb down a ladder; scroll the camera downward while standing; move the cursor in "
                      "menus" },
            { .key = SDLK_a, .name = "A", .letter = 'A', .actions = { Action::EXTRA1 }, .pad = { Pad::LEFT_TRIGGER },
              .help = "scroll the camera left" },
            { .key = SDLK_s, .name = "S", .letter = 'S', .actions = { Action::EXTRA2 }, .pad = { Pad::RIGHT_TRIGGER },
              .help = "scroll the camera right" },
            { .key = SDLK_ESCAPE, .name = "Escape", .letter = 0, .actions = { Action::ESCAPE }, .pad = {},
              .help = "quit at once, from any screen" },
            { .key = Controls::FULL_SCREEN_KEY, .name = "F11 or Alt+Enter", .letter = 0, .actions = {}, .pad = {},
              .help = "switch between full screen and a window" },
        };
        return table;
    }

    // The four d-pad directions share one name, as do the four stick directions, so a name does
    // not identify a single control.
    constexpr std::pair<Pad, const char*> PAD_NAMES[] = {
        { Pad::SOUTH_BUTTON, "A (south button)" },
        { Pad::WEST_BUTTON, "X (west button)" },
        { Pad::RIGHT_SHOULDER, "right shoulder" },
        { Pad::START, "Start" },
        { Pad::DPAD_UP, "d-pad" },
        { Pad::DPAD_RIGHT, "d-pad" },
        { Pad::DPAD_DOWN, "d-pad" },
        { Pad::DPAD_LEFT, "d-pad" },
        { Pad::STICK_UP, "left stick" },
        { Pad::STICK_RIGHT, "left stick" },
        { Pad::STICK_DOWN, "left stick" },
        { Pad::STICK_LEFT, "left stick" },
        { Pad::LEFT_TRIGGER, "left trigger" },
        { Pad::RIGHT_TRIGGER, "right trigger" },
    };

    // Asked whenever a controller's control moves, so looked up once.
    std::array<SDL_Keycode, Input::PAD_CONTROL_COUNT> padKeys()
    {
        // The braces zero the array, so a control that no row lists yields SDLK_UNKNOWN, which is
        // 0. If two rows listed the same control, the later row would win. Each control's value is
        // used as an index and must stay below PAD_CONTROL_COUNT.
        std::array<SDL_Keycode, Input::PAD_CONTROL_COUNT> keys {};
        for (const Control& control : controls())
            for (const Pad pad : control.pad)
                keys[static_cast<std::size_t>(pad)] = control.key;
        return keys;
    }
}

const std::vector<Control>& Controls::table() { return controls(); }

const Control& Controls::of(Input::Action action)
{
    // Every action of a row is tried, not just the first: CANCEL is the second action of X and
    // still finds that row. If two rows drove the same action, the earlier one would win.
    for (const Control& control : controls())
        for (const Action driven : control.actions)
            if (driven == action)
                return control;
    return controls().front(); // not reached: every action has its key
}

SDL_Keycode Controls::padKey(Input::PadControl control)
{
    // Both DPAD_LEFT and STICK_LEFT give SDLK_LEFT here, so either one stands for the same key.
    static const std::array<SDL_Keycode, Input::PAD_CONTROL_COUNT> keys = padKeys();
    return keys[static_cast<std::size_t>(control)];
}

const char* Controls::padName(Input::PadControl control)
{
    for (const auto& [pad, name] : PAD_NAMES)
        if (pad == control)
            return name;
    return "";
}

std::string Controls::padText(const Control& control)
{
    std::string text;
    for (const Pad pad : control.pad)
    {
        // The joint is added only once there is text before it, so X reads "X (west button) or
        // right shoulder" and Escape, with no controls, stays empty.
        if (!text.empty())
            text += " or ";
        text += padName(pad);
    }
    return text;
}
