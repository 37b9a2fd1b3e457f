#include <SDL2/SDL.h>
#include <gtest/gtest.h>

// Every test runs without a display: SDL's dummy video driver is chosen here,
// before anything initialises SDL.
int main(int argc, char** argv)
{
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
