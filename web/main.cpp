// The game in a browser. The page passes its address's query as options:
// ?replay=LEVEL becomes --replay LEVEL.
#include "browser_loop.hpp"
#include "cli/level_argument.hpp"
#include "cli/option_table.hpp"
#include "core/controls.hpp"
#include "page.hpp"

#include <emscripten/emscripten.h>

#include <memory>
#include <string>

namespace
{
    // Lives on after main returns: the browser calls into it from then on.
    std::unique_ptr<BrowserLoop> loop;

    // The game's table of controls, as its help text has it, but for the two
    // keys that are the desktop window's: on a page they do what a page can.
    void showControls()
    {
        for (const Control& control : Controls::table())
        {
            std::string help = control.help;
            if (control.key == SDLK_ESCAPE)
                help = "nothing here: the game is left as any page is (in full screen, the browser's Escape "
                       "leaves full screen)";
            else if (control.key == Controls::FULL_SCREEN_KEY)
                help = "switch the page between full screen and the browser's window, as the button does";
            else if (control.key == Controls::keyOf(Input::Action::MENU))
                help += " (the page then offers to play again)";
            Page::control(control.name, Controls::padText(control), help);
        }
    }
}

// The page asks for frames with this when the game runs frames on request.
extern "C" EMSCRIPTEN_KEEPALIVE void velquarran_run_frames(int frames)
{
    if (loop)
        loop->runFrames(frames);
}

int main(int argc, char** argv)
{
    BrowserLoop::Options options;
    const OptionTable table({
        { .name = "--replay", .value = "LEVEL", .help = "play the replay that proves LEVEL, and stop after it",
          .apply = LevelArgument::into(options.replay) },
        { .name = "--step", .value = nullptr, .help = "run frames only when the page asks for them",
          .apply = OptionTable::flag(options.on_request) },
    });
    const OptionTable::Parsed parsed = table.parse(argc, argv);
    if (!parsed.error.empty())
    {
        Page::failed(parsed.error);
        return 1;
    }
    showControls();
    loop = std::make_unique<BrowserLoop>(options);
    if (!loop->start())
        loop.reset();
    return 0;
}
