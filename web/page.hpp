#pragma once

#include <string>

// What the game tells the page it runs in (index.html's `velquarran`
// object), which shows it and hands it to whoever drives the page.
class Page
{
public:
    // A frame has run; `frames` have run since the page loaded.
    static void frameRun(int frames);
    // The game has ended, as quitting from the title ends it on the desktop.
    static void gameEnded();
    // A replay's trace line for the frame just run, as the replay tool prints it.
    static void replayLine(const std::string& line);
    // The replay's last frame has run: how it left the game.
    static void replayDone(const std::string& outcome);
    // One row of the page's table of controls: the key, the controller's
    // controls for it (or empty) and what it does.
    static void control(const std::string& key, const std::string& pad, const std::string& help);
    // Something keeps the game from starting; the page shows it, and the
    // browser's console has it as an error.
    static void failed(const std::string& why);
};
