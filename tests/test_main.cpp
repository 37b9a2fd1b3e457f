#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

// Every test runs without a display: SDL's dummy video driver is chosen here,
// before anything initialises SDL. The environment variable, not only the hint,
// because SDL_Quit clears hints and many tests make a Game of their own.
int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
