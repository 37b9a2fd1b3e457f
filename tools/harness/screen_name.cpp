/*
 * Sorts a screen object into the Screen enum by its runtime type and gives each value its short
 * name. A dynamic_cast also matches derived classes, so where one listed state derives from
 * another, the derived one must be tested first.
 */
#include "harness/screen_name.hpp"

#include "screens/level_message_state.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"
#include "screens/pause_state.hpp"
#include "screens/title_state.hpp"

Screen screenOf(const GameState* state)
{
    if (!state)
        return Screen::NONE;
    if (dynamic_cast<const TitleState*>(state))
        return Screen::TITLE;
    if (dynamic_cast<const LevelSelectState*>(state))
        return Screen::SELECT;
    if (dynamic_cast<const LevelState*>(state))
        return Screen::LEVEL;
    if (dynamic_cast<const PauseState*>(state))
        return Screen::PAUSE;
    if (dynamic_cast<const LevelMessageState*>(state))
        return Screen::BOX;
    if (dynamic_cast<const MessageState*>(state))
        return Screen::MESSAGE;
    // A state of a type not tested above still counts as a screen, unlike null, which gives NONE.
    return Screen::OTHER;
}

const char* screenName(Screen screen)
{
    switch (screen)
    {
        case Screen::NONE: return "none";
        case Screen::TITLE: return "title";
        case Screen::SELECT: return "select";
        case Screen::LEVEL: return "level";
        case Screen::PAUSE:
        case Screen::BOX: return "box";
        case Screen::MESSAGE: return "message";
        case Screen::OTHER:
        // These leave the switch and get the name "other" below it.
        case Screen::COUNT: break;
    }
    return "other";
}
