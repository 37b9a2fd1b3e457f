/*
 * Carries the game's reports from C++ to the page's JavaScript. Each Page method passes its
 * arguments to an EM_JS function, which calls the matching handler on window.velquarran before
 * returning. Text crosses as a pointer into the program's memory, and UTF8ToString copies it into
 * a JavaScript string, so a handler may keep it after the C++ string is gone.
 */
#include "page.hpp"

#include <emscripten/emscripten.h>

// The page defines window.velquarran before the game's script loads.
EM_JS(void, pageFrameRun, (int frames), { window.velquarran.frameRun(frames); });
EM_JS(void, pageGameEnded, (), { window.velquarran.gameEnded(); });
EM_JS(void, pageReplayLine, (const char* line), { window.velquarran.replayLine(UTF8ToString(line)); });
EM_JS(void, pageReplayDone, (const char* outcome), { window.velquarran.replayDone(UTF8ToString(outcome)); });
EM_JS(void, pageControl, (const char* key, const char* pad, const char* help), {
    window.velquarran.control(UTF8ToString(key), UTF8ToString(pad), UTF8ToString(help));
});
EM_JS(void, pageFailed, (const char* why), { window.velquarran.failed(UTF8ToString(why)); });

void Page::frameRun(int frames) { pageFrameRun(frames); }

void Page::gameEnded() { pageGameEnded(); }

void Page::replayLine(const std::string& line) { pageReplayLine(line.c_str()); }

void Page::replayDone(const std::string& outcome) { pageReplayDone(outcome.c_str()); }

void Page::control(const std::string& key, const std::string& pad, const std::string& help)
{
    // An empty pad reaches the handler as an empty string, not null.
    pageControl(key.c_str(), pad.c_str(), help.c_str());
}

void Page::failed(const std::string& why) { pageFailed(why.c_str()); }
