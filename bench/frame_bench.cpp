// The cost of one headless frame of the title screen (draw every text and the
// logo, update, forget presses), and of drawing one line of text.
#include "core/game.hpp"
#include "render/text.hpp"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace
{
    void TitleFrame(benchmark::State& state)
    {
        Game game(Graphics::Output::OFFSCREEN);
        game.runFrame(); // load the pictures first
        for (auto _ : state)
            game.runFrame();
    }
    BENCHMARK(TitleFrame);

    void TextLine(benchmark::State& state)
    {
        Game game(Graphics::Output::OFFSCREEN);
        const Text line("DOWN = Duck, Scroll Camera Downward", 8, 120);
        line.render(game.graphics());
        for (auto _ : state)
            line.render(game.graphics());
    }
    BENCHMARK(TextLine);
}

int main(int argc, char** argv)
{
    // No display needed; the environment outlasts SDL_Quit, which clears hints.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
