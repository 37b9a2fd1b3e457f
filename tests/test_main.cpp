#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test runs without a display: SDL's dummy video driver is chosen here,
// before anything initialises SDL. SDL_Quit clears hints, and every Game ends
// with SDL_Quit, so the choice is also made through the environment, which
// outlasts it.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
