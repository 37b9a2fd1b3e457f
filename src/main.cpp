#include "core/game.hpp"

int main(int /*argc*/, char** /*argv*/)
{
    Game game;
    if (!game.running())
        return 1;
    while (game.running())
        game.execute();
    return 0;
}
