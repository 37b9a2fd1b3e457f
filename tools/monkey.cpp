// Monkey runner: plays the real screens, headless, with seeded random input for
// a given number of frames, to shake out crashes, hangs, leaks and broken
// invariants (run it in the sanitizer build). From the title it goes through
// the level select into one level, again and again: it holds and taps every key
// but Escape, pauses, quits to the level select and to the title, re-enters,
// and now and then sets the heroine down on a door, a message block or a goal
// block of the room she is in, since random keys alone seldom walk that far.
//
// Usage: monkey LEVEL [--frames N] [--seed S] [--no-placing]
//   LEVEL is a level number (0 to 9) or its name (LV_WOODS_1).
// Prints the screens visited, the levels entered, wins, failures, quits, doors
// taken and peak memory. Exit status 1 when an invariant breaks, a frame takes
// more than a minute, or the level was never played; the sanitizers fail the
// run by themselves.
#include "blocks/block_type_catalogue.hpp"
#include "cli/command_line.hpp"
#include "core/game.hpp"
#include "progress/clock.hpp"
#include "progress/inventory.hpp"
#include "replay/replay.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"
#include "screens/pause_state.hpp"
#include "screens/title_state.hpp"
#include "sprites/player_sprite.hpp"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
    constexpr int DEAD_FRAMES_MAX = 1200;

    enum class Screen { TITLE, SELECT, LEVEL, PAUSE, BOX, MESSAGE, OTHER, COUNT };
    constexpr std::array<const char*, static_cast<int>(Screen::COUNT)> SCREEN_NAMES = {
        "title", "select", "level", "pause", "box", "message", "other",
    };

    Screen screenOf(const GameState* state)
    {
        if (dynamic_cast<const TitleState*>(state))
            return Screen::TITLE;
        if (dynamic_cast<const LevelSelectState*>(state))
            return Screen::SELECT;
        if (dynamic_cast<const LevelState*>(state))
            return Screen::LEVEL;
        if (dynamic_cast<const PauseState*>(state))
            return Screen::PAUSE;
        if (dynamic_cast<const MessageState*>(state))
            return Screen::MESSAGE;
        // The level message box shares the pause screen's id.
        if (state && state->id() == GameState::StateID::PAUSE_STATE)
            return Screen::BOX;
        return Screen::OTHER;
    }

    // A frame that has not finished within this many seconds is a hang.
    constexpr unsigned HANG_SECONDS = 60;
    volatile std::sig_atomic_t current_frame = 0;

    void hang(int)
    {
        const char message[] = "monkey: HANG: a frame has run for more than a minute\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, message, sizeof message - 1);
        _exit(1);
    }

    long long peakMegabytes()
    {
        rusage usage {};
        getrusage(RUSAGE_SELF, &usage);
        return usage.ru_maxrss / 1024;
    }

    // The ids of every block type with a component of the kind.
    std::set<int> blockIdsWith(BlockTypeCatalogue::Component kind)
    {
        std::set<int> ids;
        for (const BlockTypeCatalogue::Entry& entry : BlockTypeCatalogue::entries())
            for (const BlockTypeCatalogue::ComponentEntry& component : entry.componentList())
                if (component.kind == kind)
                    ids.insert(entry.id);
        return ids;
    }

    struct Step
    {
        unsigned keys;
        int frames;
    };

    constexpr unsigned PLAY_KEYS[] = { Replay::LEFT, Replay::RIGHT, Replay::UP, Replay::DOWN,
                                       Replay::Z,    Replay::X,     Replay::A,  Replay::S };

    class Monkey
    {
    public:
        Monkey(Level::LevelName level, std::uint32_t seed, bool placing)
            : level_(level), random_(seed), placing_(placing),
              doors_(blockIdsWith(BlockTypeCatalogue::Component::WARP)),
              goals_(blockIdsWith(BlockTypeCatalogue::Component::GOAL)),
              messages_(blockIdsWith(BlockTypeCatalogue::Component::MESSAGE))
        {
        }

        // Runs `frames` frames; false when something went wrong (already reported).
        bool run(long long frames)
        {
            std::signal(SIGALRM, hang);
            for (long long frame = 0; frame < frames; ++frame)
            {
                if (!game_ || !game_->running())
                    newGame();
                if (!game_->running())
                {
                    std::fprintf(stderr, "monkey: SDL did not start\n");
                    return false;
                }
                current_frame = static_cast<std::sig_atomic_t>(frame);
                alarm(HANG_SECONDS);
                const unsigned keys = nextKeys();
                Replay::feedChange(game_->input(), held_, keys);
                held_ = keys;
                game_->runFrame();
                if (!game_->running())
                    continue; // the title's menu key ended this game
                if (!observe(frame))
                    return false;
            }
            alarm(0);
            return true;
        }

        void report(long long frames) const
        {
            std::printf("monkey: %s (level %d), seed %u, %lld frames\n", Level::NameOLevel(level_).c_str(), level_,
                        seed_, frames);
            std::printf("screens:");
            for (int s = 0; s < static_cast<int>(Screen::COUNT); ++s)
                if (screen_frames_[static_cast<std::size_t>(s)] > 0)
                    std::printf(" %s %lld", SCREEN_NAMES[static_cast<std::size_t>(s)],
                                screen_frames_[static_cast<std::size_t>(s)]);
            std::printf(" (frames on top)\n");
            std::printf("games %d, entered %d, wins %d, failures %d, quits %d, back to title %d\n", games_, entries_,
                        wins_, failures_, quits_, titles_);
            std::printf("doors taken %d (maps visited %zu), placings %d, pauses %d, boxes %d\n", doors_taken_,
                        maps_seen_.size(), placings_, pauses_, boxes_);
            std::printf("peak memory %lld MB\n", peakMegabytes());
        }

        bool played() const { return screen_frames_[static_cast<std::size_t>(Screen::LEVEL)] > 0; }
        void setSeed(std::uint32_t seed) { seed_ = seed; }

    private:
        Level::LevelName level_;
        std::mt19937 random_;
        std::uint32_t seed_ = 0;
        bool placing_;
        std::set<int> doors_;
        std::set<int> goals_;
        std::set<int> messages_;
        std::unique_ptr<Game> game_;
        std::deque<Step> plan_;
        unsigned held_ = 0;
        bool fidgety_ = false;
        Screen screen_ = Screen::OTHER;
        LevelState* level_state_ = nullptr;
        int map_ = -1;

        std::array<long long, static_cast<int>(Screen::COUNT)> screen_frames_ {};
        int games_ = 0;
        int entries_ = 0;
        int wins_ = 0;
        int failures_ = 0;
        int quits_ = 0;
        int titles_ = 0;
        int doors_taken_ = 0;
        int placings_ = 0;
        int pauses_ = 0;
        int boxes_ = 0;
        int dead_frames_ = 0; // frames in a row of play with the heroine dead
        std::set<int> maps_seen_;

        int roll(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
        bool chance(int percent) { return roll(1, 100) <= percent; }

        void newGame()
        {
            game_.reset();
            game_ = std::make_unique<Game>(Graphics::Output::OFFSCREEN);
            ++games_;
            plan_.clear();
            held_ = 0;
            screen_ = screenOf(game_->top());
            level_state_ = nullptr;
            map_ = -1;
        }

        void tap(unsigned keys, int frames = 1)
        {
            plan_.push_back({ keys, frames });
            plan_.push_back({ 0, 1 });
        }
        void hold(unsigned keys, int frames) { plan_.push_back({ keys, frames }); }

        unsigned randomPlayKeys()
        {
            unsigned keys = 0;
            for (unsigned key : PLAY_KEYS)
                if (chance(20))
                    keys |= key;
            return keys;
        }

        // The keys of the next frame: the plan's, or a new plan for the screen on top.
        unsigned nextKeys()
        {
            while (plan_.empty() || plan_.front().frames <= 0)
            {
                if (!plan_.empty())
                    plan_.pop_front();
                if (plan_.empty())
                    plan();
            }
            --plan_.front().frames;
            return plan_.front().keys;
        }

        void plan()
        {
            switch (screenOf(game_->top()))
            {
                case Screen::TITLE: planTitle(); break;
                case Screen::SELECT: planSelect(); break;
                case Screen::LEVEL: planLevel(); break;
                case Screen::PAUSE: planPause(); break;
                case Screen::BOX:
                case Screen::MESSAGE: planMessage(); break;
                default: tap(Replay::Z); break;
            }
        }

        void planTitle()
        {
            const int r = roll(1, 100);
            if (r <= 3)
                tap(Replay::C); // quits this game; the next frame starts another
            else if (r <= 15)
                hold(randomPlayKeys(), roll(1, 20));
            else
                tap(Replay::Z, roll(1, 3));
        }

        void planSelect()
        {
            const auto* select = dynamic_cast<const LevelSelectState*>(game_->top());
            const int r = roll(1, 100);
            if (r <= 3)
                tap(Replay::C); // back to the title
            else if (r <= 10)
                hold(randomPlayKeys() & ~Replay::Z, roll(1, 30));
            else if (select->selection() < level_)
                hold(Replay::DOWN, 1);
            else if (select->selection() > level_)
                hold(Replay::UP, 1);
            else
            {
                hold(0, 1);
                tap(Replay::Z);
            }
        }

        void planLevel()
        {
            // Now and then the monkey changes its mood: long stretches of play,
            // or a fidget that keeps opening the pause menu.
            if (chance(1))
                fidgety_ = !fidgety_;
            const int r = roll(1, 1000);
            if (r <= (fidgety_ ? 200 : 10))
                tap(Replay::C); // pause
            else if (r <= (fidgety_ ? 220 : 30) && placing_)
            {
                const int where = roll(1, 100);
                placeHero(where <= 60 ? doors_ : where <= 80 ? messages_ : goals_);
                hold(randomPlayKeys(), roll(1, 30));
            }
            else if (r <= 200)
                tap(PLAY_KEYS[static_cast<std::size_t>(roll(0, 7))], roll(1, 2));
            else if (r <= 260)
                hold(0, roll(1, 40));
            else
            {
                // A stretch of play: mostly onwards to the right, often running and jumping.
                const int way = roll(1, 100);
                unsigned keys = way <= 60 ? Replay::RIGHT : way <= 85 ? Replay::LEFT : 0u;
                if (chance(50))
                    keys |= Replay::X;
                if (chance(35))
                    keys |= Replay::Z;
                for (unsigned key : { Replay::UP, Replay::DOWN, Replay::A, Replay::S })
                    if (chance(6))
                        keys |= key;
                hold(keys, roll(1, 90));
            }
        }

        void planPause()
        {
            const int r = roll(1, 100);
            if (r <= 25)
                tap(r <= 12 ? Replay::UP : Replay::DOWN);
            else if (r <= 60)
                tap(Replay::C); // close
            else if (r <= 65)
                hold(randomPlayKeys(), roll(1, 10));
            else
                tap(Replay::Z); // the chosen option: continue or back to the level select
        }

        void planMessage()
        {
            const int r = roll(1, 100);
            if (r <= 20)
                hold(randomPlayKeys() & ~(Replay::Z | Replay::X), roll(1, 20));
            else
                tap(r <= 50 ? Replay::Z : r <= 80 ? Replay::X : Replay::C);
        }

        // Sets the heroine down on a random cell of the current map holding one of
        // the block ids.
        void placeHero(const std::set<int>& ids)
        {
            auto* level = dynamic_cast<LevelState*>(game_->top());
            if (!level || ids.empty())
                return;
            const Map& map = level->level().currentMap();
            std::vector<int> cells;
            for (int i = 0; i < map.blocksSize(); ++i)
                if (ids.count(map.block(i)))
                    cells.push_back(i);
            if (cells.empty())
                return;
            const int cell = cells[static_cast<std::size_t>(roll(0, static_cast<int>(cells.size()) - 1))];
            level->sprites().hero().setPosition(map.mapX(cell) * 16, map.mapY(cell) * 16);
            ++placings_;
        }

        // After a frame: counts what changed and checks what must always hold.
        bool observe(long long frame)
        {
            GameState* top = game_->top();
            if (!top || game_->stateCount() > 3)
                return fail(frame, "the screen stack holds " + std::to_string(game_->stateCount()) + " screens");
            const Screen now = screenOf(top);
            ++screen_frames_[static_cast<std::size_t>(now)];
            if (now != screen_)
                changed(screen_, now, top);
            screen_ = now;

            // The level screen stays under a box, the pause menu or a message;
            // any other screen on top means it has gone with the stack.
            if (now == Screen::LEVEL)
                level_state_ = dynamic_cast<LevelState*>(top);
            else if (now != Screen::PAUSE && now != Screen::BOX && now != Screen::MESSAGE)
                level_state_ = nullptr;
            if (!level_state_)
            {
                map_ = -1;
                auto* select = dynamic_cast<LevelSelectState*>(top);
                const int total = select ? select->inventory()->totalFunds() : 0;
                if (total < 0 || total > Inventory::TOTAL_FUNDS_MAX)
                    return fail(frame, "total funds " + std::to_string(total));
                return true;
            }
            const int map = level_state_->level().currentMapIndex();
            if (map_ >= 0 && map != map_)
                ++doors_taken_;
            map_ = map;
            maps_seen_.insert(map);
            return checkLevel(frame, *level_state_);
        }

        void changed(Screen before, Screen now, GameState* top)
        {
            if (before == Screen::SELECT && now != Screen::TITLE)
                ++entries_;
            if (now == Screen::TITLE && before == Screen::SELECT)
                ++titles_;
            if (now == Screen::SELECT && (before == Screen::LEVEL || before == Screen::PAUSE))
                ++quits_;
            if (now == Screen::PAUSE)
                ++pauses_;
            if (now == Screen::BOX)
                ++boxes_;
            if (auto* message = dynamic_cast<MessageState*>(top))
            {
                const std::string words = message->message().words();
                wins_ += words == "¡Success!";
                failures_ += words == "¡Failure!";
            }
            plan_.clear(); // a new screen gets a plan of its own
        }

        bool checkLevel(long long frame, LevelState& level)
        {
            Inventory& inventory = level.inventory();
            const PlayerSprite& hero = level.sprites().hero();
            const Clock* clock = inventory.clock();
            if (map_ >= static_cast<int>(level.level().maps().size()))
                return fail(frame, "map " + std::to_string(map_));
            // A heroine already dead may still be hurt on her way out of the map,
            // so her hit points may fall below 0, and the hearts follow them.
            if (hero.hp() > Inventory::HEARTS_MAX || (hero.hp() <= 0 && !hero.isDead()))
                return fail(frame, "hit points " + std::to_string(hero.hp()) + (hero.isDead() ? ", dead" : ""));
            // Death ends the level once she has fallen out of the map: a few seconds
            // even from the top of the tallest map. Longer means she hangs somewhere.
            if (!hero.isDead())
                dead_frames_ = 0;
            else if (screen_ == Screen::LEVEL)
                ++dead_frames_;
            if (dead_frames_ > DEAD_FRAMES_MAX)
                return fail(frame, "dead for " + std::to_string(dead_frames_) + " frames and the level goes on");
            if (inventory.hearts() > Inventory::HEARTS_MAX)
                return fail(frame, "hearts " + std::to_string(inventory.hearts()));
            if (inventory.funds() < 0 || inventory.funds() > Inventory::FUNDS_MAX || inventory.fundsShown() < 0 ||
                inventory.fundsShown() > Inventory::FUNDS_MAX)
                return fail(frame, "funds " + std::to_string(inventory.funds()) + " shown " +
                                       std::to_string(inventory.fundsShown()));
            if (!clock || clock->totalSeconds() < 0 || clock->totalSeconds() > clock->limit())
                return fail(frame, "clock");
            return true;
        }

        bool fail(long long frame, const std::string& what) const
        {
            std::fprintf(stderr, "monkey: frame %lld on %s: %s\n", frame,
                         SCREEN_NAMES[static_cast<std::size_t>(screen_)], what.c_str());
            return false;
        }
    };

    void usage(const char* program)
    {
        std::fprintf(stderr, "usage: %s LEVEL [--frames N] [--seed S] [--no-placing]\n", program);
    }
}

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        usage(argv[0]);
        return 2;
    }
    const std::optional<Level::LevelName> level = CommandLine::parseLevel(argv[1]);
    if (!level)
    {
        std::fprintf(stderr, "LEVEL must be %s, not %s\n", CommandLine::levelChoices().c_str(), argv[1]);
        return 2;
    }
    long long frames = 20000;
    std::uint32_t seed = 1;
    bool placing = true;
    for (int i = 2; i < argc; ++i)
    {
        const std::string option = argv[i];
        if (option == "--frames" && i + 1 < argc)
            frames = std::atoll(argv[++i]);
        else if (option == "--seed" && i + 1 < argc)
            seed = static_cast<std::uint32_t>(std::strtoul(argv[++i], nullptr, 10));
        else if (option == "--no-placing")
            placing = false;
        else
        {
            usage(argv[0]);
            return 2;
        }
    }

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    Monkey monkey(*level, seed, placing);
    monkey.setSeed(seed);
    const bool ok = monkey.run(frames);
    monkey.report(frames);
    if (ok && !monkey.played())
    {
        std::fprintf(stderr, "monkey: never reached the level\n");
        return 1;
    }
    return ok ? 0 : 1;
}
