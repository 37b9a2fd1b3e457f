#pragma once

class GameState;

// The screens as the trace, the monkey and the tests tell them apart. The
// pause menu and the level's message box share a screen id and a name, "box",
// as every recorded trace has them; where play needs the difference (the
// monkey's plans, a test that pauses) it is PAUSE or BOX.
enum class Screen
{
    NONE,
    TITLE,
    SELECT,
    LEVEL,
    PAUSE,
    BOX,
    MESSAGE,
    OTHER,
    COUNT,
};
constexpr int SCREEN_COUNT = static_cast<int>(Screen::COUNT);

// Which screen `state` is; NONE for no screen at all.
Screen screenOf(const GameState* state);
// Its short name: "level", "box", "select"...
const char* screenName(Screen screen);
inline const char* screenName(const GameState* state) { return screenName(screenOf(state)); }
// A screen that sits over the level screen, which stays beneath it.
inline bool coversLevel(Screen screen)
{
    return screen == Screen::PAUSE || screen == Screen::BOX || screen == Screen::MESSAGE;
}
