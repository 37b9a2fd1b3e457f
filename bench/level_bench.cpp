// A frame of play in every level the game has, measured three ways: the
// frame's update without drawing (Game::update), its drawing into the
// offscreen target (Game::render), and the whole Game::runFrame.
//
// The levels come from the catalogue, so a new level is measured without new
// code. The heroine plays the replay that proves the level, as the replay
// index names it, when there is one; otherwise she enters the level,
// dismisses the goal message and runs right, jumping now and then. Only frames
// with the level screen on top are timed, and not the first one after a change
// of screen or room, which rebuilds every picture under the new palette;
// message boxes and the screens around the level run untimed, and once the
// replay is over or the level has been left, play starts again from the level
// select screen.
//
// Each benchmark also reports the heap allocations made inside its timed part,
// per frame, through operator new. SDL's own mallocs are not seen: its software
// renderer, the one behind the offscreen target, builds temporary surfaces for
// every mirrored copy.

#include "core/game.hpp"
#include "harness/replay_index.hpp"
#include "replay/replay.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "world/level.hpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <optional>
#include <sstream>
#include <string>

namespace
{
    std::atomic<bool> counting { false };
    std::atomic<long long> allocations { 0 };

    void* allocate(std::size_t size, std::size_t alignment)
    {
        if (counting.load(std::memory_order_relaxed))
            allocations.fetch_add(1, std::memory_order_relaxed);
        size = size ? size : 1;
        void* p = alignment > alignof(std::max_align_t)
                      ? std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)
                      : std::malloc(size);
        if (!p)
            throw std::bad_alloc();
        return p;
    }
}

// Counting versions of the global allocation functions; the array and nothrow
// forms of the standard library call these.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) { return allocate(size, 0); }
void* operator new(std::size_t size, std::align_val_t alignment)
{
    return allocate(size, static_cast<std::size_t>(alignment));
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace
{
    // Enter the level, dismiss the goal message, then half a minute of running
    // right with a held jump every 40 frames.
    std::string runningReplay()
    {
        std::string text = "5 -\n1 Z\n10 -\n1 Z\n20 -\n";
        for (int i = 0; i < 45; ++i)
            text += "24 R X\n16 R X Z\n";
        return text;
    }

    enum class Part { UPDATE, DRAW, FRAME };

    class Play
    {
    public:
        Play(Level::LevelName level, Replay replay) : level_(level), replay_(std::move(replay)) { restart(); }

        bool ready() const { return game_.running(); }

        // Runs frames until one with the level screen on top, whose part is
        // timed; returns that time in seconds.
        double timedFrame(Part part)
        {
            for (;;)
            {
                if (over())
                    restart();
                replay_.feed(game_.input(), frame_++);
                if (!settledInLevel())
                {
                    game_.runFrame();
                    continue;
                }
                if (part == Part::DRAW)
                {
                    const double seconds = timed([&] { game_.render(game_.graphics()); });
                    game_.update();
                    return seconds;
                }
                if (part == Part::UPDATE)
                    return timed([&] { game_.update(); });
                return timed([&] { game_.runFrame(); });
            }
        }

    private:
        Level::LevelName level_;
        Replay replay_;
        Game game_ { Graphics::Output::OFFSCREEN };
        int frame_ = 0;
        const GameState* last_top_ = nullptr;
        int last_map_ = -1;

        // The level screen is on top, as it was in the frame before and in the
        // same room: the first frame after a change of screen or room draws
        // every picture anew under the new palette, and is not timed.
        bool settledInLevel()
        {
            auto* level = dynamic_cast<LevelState*>(game_.top());
            const int map = level ? level->level().currentMapIndex() : -1;
            const bool settled = level && game_.top() == last_top_ && map == last_map_;
            last_top_ = game_.top();
            last_map_ = map;
            return settled;
        }

        // The replay is over, or the level has been left for the level select screen.
        bool over() const
        {
            constexpr int ENTERED = 30;
            return frame_ >= replay_.frames() ||
                   (frame_ > ENTERED && dynamic_cast<LevelSelectState*>(game_.top()) != nullptr);
        }

        void restart()
        {
            // Every key the replay held is let go, as between two replays.
            game_.input().releaseAll();
            game_.input().update();
            game_.changeState(std::make_unique<LevelSelectState>(nullptr, nullptr, level_));
            frame_ = 0;
        }

        template <typename F> static double timed(F&& work)
        {
            const auto start = std::chrono::steady_clock::now();
            counting = true;
            work();
            counting = false;
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
    };

    void measure(benchmark::State& state, Level::LevelName level, const Replay& replay, Part part)
    {
        Play play(level, replay);
        if (!play.ready())
        {
            state.SkipWithError("SDL could not be started");
            return;
        }
        long long frames = 0;
        allocations = 0;
        for (auto _ : state)
        {
            state.SetIterationTime(play.timedFrame(part));
            ++frames;
        }
        state.counters["allocs/frame"] =
            frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    }
}

int main(int argc, char** argv)
{
    // No display needed; the environment outlasts SDL_Quit, which clears hints.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    const std::pair<const char*, Part> parts[] = { { "Update", Part::UPDATE }, { "Draw", Part::DRAW }, { "Frame", Part::FRAME } };
    for (int n = 0; n < Level::LV_LIMIT; ++n)
    {
        const auto level = static_cast<Level::LevelName>(n);
        const ProvingReplay* proving = ReplayIndex::of(level);
        std::optional<Replay> replay = proving ? ReplayIndex::load(*proving) : std::nullopt;
        const bool recorded = replay.has_value();
        std::string name = proving ? proving->file : "level" + std::to_string(n);
        name = name.substr(0, name.rfind('.'));
        if (!recorded)
        {
            std::istringstream running(runningReplay());
            replay = Replay::parse(running);
        }
        for (const auto& [part_name, part] : parts)
            benchmark::RegisterBenchmark((std::string(part_name) + "/" + name + (recorded ? "" : "/running")).c_str(),
                                         [level, replay = *replay, part = part](benchmark::State& state) {
                                             measure(state, level, replay, part);
                                         })
                ->UseManualTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
