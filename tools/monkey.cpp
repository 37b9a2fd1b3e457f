// Monkey runner: plays the real screens, headless, with seeded random input for
// a given number of frames, to shake out crashes, hangs, leaks and broken
// invariants (run it in the sanitizer build). From the title it goes through
// the level select into one level, again and again: it holds and taps every key
// but Escape, pauses, quits to the level select and to the title, re-enters,
// and now and then sets the heroine down on a door, a message block or a goal
// block of the room she is in, since random keys alone seldom walk that far.
//
// It prints the screens visited, the levels entered, wins, failures, quits,
// doors taken and peak memory (build/monkey --help says how to run it); the
// sanitizers fail the run by themselves.
#include "blocks/block_type_catalogue.hpp"
#include "cli/level_argument.hpp"
#include "core/game.hpp"
#include "harness/replay_player.hpp"
#include "harness/screen_name.hpp"
#include "harness/stop_signal.hpp"
#include "harness/tool_command_line.hpp"
#include "progress/clock.hpp"
#include "progress/inventory.hpp"
#include "replay/replay.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"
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
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
    // A frame that has not finished within this many seconds is a hang.
    constexpr unsigned HANG_SECONDS = 60;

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

    // The ids of every block type with a component of the kind (`always`:
    // one that no condition gates).
    std::set<int> blockIdsWith(BlockTypeCatalogue::Component kind, bool always = false)
    {
        std::set<int> ids;
        for (const BlockTypeCatalogue::Entry& entry : BlockTypeCatalogue::entries())
            for (const BlockTypeCatalogue::ComponentEntry& component : entry.componentList())
                if (component.kind == kind && (!always || component.condition_count == 0))
                    ids.insert(entry.id);
        return ids;
    }

    constexpr unsigned PLAY_KEYS[] = { Replay::LEFT, Replay::RIGHT, Replay::UP, Replay::DOWN,
                                       Replay::Z,    Replay::X,     Replay::A,  Replay::S };

    // What the monkey does next: a plan of held keys for the screen on top,
    // made up anew whenever the plan runs out or the screen changes, and now
    // and then the heroine set down on a door, a message block or a goal block.
    class Planner
    {
    public:
        Planner(Level::LevelName level, std::uint32_t seed, bool placing)
            : level_(level), random_(seed), placing_(placing),
              solid_(blockIdsWith(BlockTypeCatalogue::Component::SOLID, true)),
              doors_(blockIdsWith(BlockTypeCatalogue::Component::WARP)),
              goals_(blockIdsWith(BlockTypeCatalogue::Component::GOAL)),
              messages_(blockIdsWith(BlockTypeCatalogue::Component::MESSAGE))
        {
        }

        // The keys of the next frame of `game`.
        unsigned nextKeys(Game& game)
        {
            while (plan_.empty() || plan_.front().frames <= 0)
            {
                if (!plan_.empty())
                    plan_.pop_front();
                if (plan_.empty())
                    plan(game);
            }
            --plan_.front().frames;
            return plan_.front().keys;
        }

        // A new screen, or a new game, gets a plan of its own.
        void forget() { plan_.clear(); }
        int placings() const { return placings_; }

    private:
        struct Step
        {
            unsigned keys;
            int frames;
        };

        Level::LevelName level_;
        std::mt19937 random_;
        bool placing_;
        std::set<int> solid_;
        std::set<int> doors_;
        std::set<int> goals_;
        std::set<int> messages_;
        std::deque<Step> plan_;
        bool fidgety_ = false;
        int placings_ = 0;

        int roll(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
        bool chance(int percent) { return roll(1, 100) <= percent; }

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

        void plan(Game& game)
        {
            switch (screenOf(game.top()))
            {
                case Screen::TITLE: planTitle(); break;
                case Screen::SELECT: planSelect(*dynamic_cast<const LevelSelectState*>(game.top())); break;
                case Screen::LEVEL: planLevel(*dynamic_cast<LevelState*>(game.top())); break;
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

        void planSelect(const LevelSelectState& select)
        {
            const int r = roll(1, 100);
            if (r <= 3)
                tap(Replay::C); // back to the title
            else if (r <= 10)
                hold(randomPlayKeys() & ~Replay::Z, roll(1, 30));
            else if (select.selection() < level_)
                hold(Replay::DOWN, 1);
            else if (select.selection() > level_)
                hold(Replay::UP, 1);
            else
            {
                hold(0, 1);
                tap(Replay::Z);
            }
        }

        void planLevel(LevelState& level)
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
                placeHero(level, where <= 60 ? doors_ : where <= 80 ? messages_ : goals_);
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

        // Sets the heroine down on a random cell of the current map holding one
        // of the block ids: standing in it, or, where that is solid (a message
        // block in a ceiling), just under it; never inside solid blocks, which
        // no play puts her in.
        void placeHero(LevelState& level, const std::set<int>& ids)
        {
            if (ids.empty())
                return;
            const Map& map = level.level().currentMap();
            std::vector<int> cells;
            for (int i = 0; i < map.blocksSize(); ++i)
                if (ids.count(map.block(i)))
                    cells.push_back(i);
            if (cells.empty())
                return;
            const int cell = cells[static_cast<std::size_t>(roll(0, static_cast<int>(cells.size()) - 1))];
            const PlayerSprite& hero = level.sprites().hero();
            const int x = map.mapX(cell) * 16;
            for (const int y : { (map.mapY(cell) + 1) * 16 - hero.heightPixels(), (map.mapY(cell) + 1) * 16 })
                if (fits(map, { x, y, hero.widthPixels(), hero.heightPixels() }))
                {
                    level.sprites().hero().setPosition(x, y);
                    ++placings_;
                    return;
                }
        }

        // Whether a box (pixels) lies inside the map clear of solid blocks.
        bool fits(const Map& map, SDL_Rect box) const
        {
            if (box.x < 0 || box.y < 0 || box.x + box.w > map.widthPixels() || box.y + box.h > map.heightPixels())
                return false;
            for (int row = box.y / 16; row <= (box.y + box.h - 1) / 16; ++row)
                for (int column = box.x / 16; column <= (box.x + box.w - 1) / 16; ++column)
                    if (const int cell = row * map.widthBlocks() + column;
                        cell < map.blocksSize() && solid_.count(map.block(cell)))
                        return false;
            return true;
        }
    };

    // What must always hold, checked after every frame: what is wrong, or none.
    class Invariants
    {
    public:
        // Death ends the level once she has fallen out of the map: a few
        // seconds even from the top of the tallest map. Longer means she hangs
        // somewhere.
        static constexpr int DEAD_FRAMES_MAX = 1200;
        // A held jump rises 72 pixels (the player's tests hold her to it);
        // she is 23 pixels tall at most.
        static constexpr int FULL_JUMP_RISE = 72;
        static constexpr int HERO_HEIGHT = 23;

        // The highest her top can be on a map while she lives: a full jump
        // above standing in the highest row she can be in, the first row
        // that is not solid all along (above row 0, standing on the map).
        // Nothing lifts her higher; once the landing test carried her up
        // through Golden Gear Solid's rock onto the top of the map. Worked out
        // once for each map of each level: no play changes which cells are
        // solid.
        int highestTop(Level& level, int map)
        {
            const std::pair<int, int> which = { level.id(), map };
            if (which != highest_top_of_)
            {
                const Map& grid = level.currentMap();
                int cell = 0;
                while (cell < grid.blocksSize() && solid_.count(grid.block(cell)))
                    ++cell;
                highest_top_ = grid.mapY(cell) * 16 - HERO_HEIGHT - FULL_JUMP_RISE;
                highest_top_of_ = which;
            }
            return highest_top_;
        }

        std::optional<std::string> stack(const Game& game) const
        {
            if (!game.top() || game.stateCount() > 3)
                return "the screen stack holds " + std::to_string(game.stateCount()) + " screens";
            return std::nullopt;
        }

        std::optional<std::string> totalFunds(const GameState* top) const
        {
            auto* select = dynamic_cast<const LevelSelectState*>(top);
            const int total = select ? select->inventory()->totalFunds() : 0;
            if (total < 0 || total > Inventory::TOTAL_FUNDS_MAX)
                return "total funds " + std::to_string(total);
            return std::nullopt;
        }

        // `map` is the map she is on; `playing` whether the level screen is on top.
        std::optional<std::string> level(LevelState& level, int map, bool playing)
        {
            Inventory& inventory = level.inventory();
            const PlayerSprite& hero = level.sprites().hero();
            const Clock* clock = inventory.clock();
            if (map >= static_cast<int>(level.level().maps().size()))
                return "map " + std::to_string(map);
            // A heroine already dead may still be hurt on her way out of the map,
            // so her hit points may fall below 0, and the hearts follow them.
            if (hero.hp() > Inventory::HEARTS_MAX || (hero.hp() <= 0 && !hero.isDead()))
                return "hit points " + std::to_string(hero.hp()) + (hero.isDead() ? ", dead" : "");
            if (const int highest = highestTop(level.level(), map); !hero.isDead() && hero.yPixels() < highest)
                return "alive at y " + std::to_string(hero.yPixels()) + " (x " + std::to_string(hero.xPixels()) +
                       "), above the highest she can reach, " + std::to_string(highest);
            if (!hero.isDead())
                dead_frames_ = 0;
            else if (playing)
                ++dead_frames_;
            if (dead_frames_ > DEAD_FRAMES_MAX)
                return "dead for " + std::to_string(dead_frames_) + " frames and the level goes on";
            if (inventory.hearts() > Inventory::HEARTS_MAX)
                return "hearts " + std::to_string(inventory.hearts());
            if (inventory.funds() < 0 || inventory.funds() > Inventory::FUNDS_MAX || inventory.fundsShown() < 0 ||
                inventory.fundsShown() > Inventory::FUNDS_MAX)
                return "funds " + std::to_string(inventory.funds()) + " shown " + std::to_string(inventory.fundsShown());
            if (!clock || clock->totalSeconds() < 0 || clock->totalSeconds() > clock->limit())
                return "clock";
            return std::nullopt;
        }

    private:
        // Frames in a row of play with the heroine dead.
        int dead_frames_ = 0;
        std::set<int> solid_ = blockIdsWith(BlockTypeCatalogue::Component::SOLID, true);
        std::pair<int, int> highest_top_of_ = { -1, -1 };
        int highest_top_ = 0;
    };

    // What the monkey saw: frames per screen on top, the screen changes that
    // mean something to a player, and the doors and maps of the level.
    class Tally
    {
    public:
        void newGame() { ++games_; }

        void frameOn(Screen screen) { ++screen_frames_[static_cast<std::size_t>(screen)]; }

        void changed(Screen before, Screen now, const GameState* top)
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
            if (auto* message = dynamic_cast<const MessageState*>(top))
            {
                const std::string words = message->message().words();
                wins_ += words == "¡Success!";
                failures_ += words == "¡Failure!";
            }
        }

        void onMap(int map, bool through_door)
        {
            doors_taken_ += through_door;
            maps_seen_.insert(map);
        }

        bool played() const { return screen_frames_[static_cast<std::size_t>(Screen::LEVEL)] > 0; }

        void report(int placings) const
        {
            // The pause menu and the message box share a name, and one count here.
            std::vector<std::pair<std::string, long long>> frames_on_top;
            for (int s = 0; s < SCREEN_COUNT; ++s)
            {
                const std::string name = screenName(static_cast<Screen>(s));
                const long long count = screen_frames_[static_cast<std::size_t>(s)];
                auto same = std::find_if(frames_on_top.begin(), frames_on_top.end(),
                                         [&](const auto& seen) { return seen.first == name; });
                if (same != frames_on_top.end())
                    same->second += count;
                else if (count > 0)
                    frames_on_top.emplace_back(name, count);
            }
            std::printf("screens:");
            for (const auto& [name, count] : frames_on_top)
                std::printf(" %s %lld", name.c_str(), count);
            std::printf(" (frames on top)\n");
            std::printf("games %d, entered %d, wins %d, failures %d, quits %d, back to title %d\n", games_, entries_,
                        wins_, failures_, quits_, titles_);
            std::printf("doors taken %d (maps visited %zu), placings %d, pauses %d, boxes %d\n", doors_taken_,
                        maps_seen_.size(), placings, pauses_, boxes_);
            std::printf("peak memory %lld MB\n", peakMegabytes());
        }

    private:
        std::array<long long, SCREEN_COUNT> screen_frames_ {};
        int games_ = 0;
        int entries_ = 0;
        int wins_ = 0;
        int failures_ = 0;
        int quits_ = 0;
        int titles_ = 0;
        int doors_taken_ = 0;
        int pauses_ = 0;
        int boxes_ = 0;
        std::set<int> maps_seen_;
    };

    // Plays game after game for a number of frames: the planner's keys in,
    // then after every frame the tally and the invariants.
    class Monkey
    {
    public:
        Monkey(Level::LevelName level, std::uint32_t seed, bool placing)
            : level_(level), seed_(seed), planner_(level, seed, placing)
        {
        }

        // Runs `frames` frames, or until asked to stop; false when something
        // went wrong (already reported).
        bool run(long long frames)
        {
            std::signal(SIGALRM, hang);
            for (; frames_run_ < frames && !StopSignal::asked(); ++frames_run_)
            {
                const long long frame = frames_run_;
                if (!game_ || !game_->running())
                    newGame();
                if (!game_->running())
                {
                    std::fprintf(stderr, "monkey: SDL did not start\n");
                    return false;
                }
                alarm(HANG_SECONDS);
                const unsigned keys = planner_.nextKeys(*game_);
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

        void announce(long long frames) const
        {
            std::printf("monkey: %s (level %d), seed %u, playing %lld frames\n", Level::NameOLevel(level_).c_str(),
                        level_, seed_, frames);
            std::fflush(stdout);
        }

        void report() const
        {
            std::printf("played %lld frames\n", frames_run_);
            tally_.report(planner_.placings());
        }

        bool played() const { return tally_.played(); }

    private:
        Level::LevelName level_;
        std::uint32_t seed_;
        Planner planner_;
        Invariants invariants_;
        Tally tally_;
        std::unique_ptr<Game> game_;
        unsigned held_ = 0;
        Screen screen_ = Screen::NONE;
        LevelState* level_state_ = nullptr;
        int map_ = -1;
        long long frames_run_ = 0;

        void newGame()
        {
            game_.reset();
            game_ = std::make_unique<Game>(Graphics::Output::OFFSCREEN);
            tally_.newGame();
            planner_.forget();
            held_ = 0;
            screen_ = screenOf(game_->top());
            level_state_ = nullptr;
            map_ = -1;
        }

        // After a frame: counts what changed and checks what must always hold.
        bool observe(long long frame)
        {
            if (std::optional<std::string> wrong = invariants_.stack(*game_))
                return fail(frame, *wrong);
            GameState* top = game_->top();
            const Screen now = screenOf(top);
            tally_.frameOn(now);
            if (now != screen_)
            {
                tally_.changed(screen_, now, top);
                planner_.forget();
            }
            screen_ = now;

            level_state_ = ReplayPlayer::levelAfterFrame(top, level_state_);
            if (!level_state_)
            {
                map_ = -1;
                const std::optional<std::string> wrong = invariants_.totalFunds(top);
                return wrong ? fail(frame, *wrong) : true;
            }
            const int map = level_state_->level().currentMapIndex();
            tally_.onMap(map, map_ >= 0 && map != map_);
            map_ = map;
            const std::optional<std::string> wrong = invariants_.level(*level_state_, map, screen_ == Screen::LEVEL);
            return wrong ? fail(frame, *wrong) : true;
        }

        bool fail(long long frame, const std::string& what) const
        {
            std::fprintf(stderr, "monkey: frame %lld on %s: %s\n", frame, screenName(screen_), what.c_str());
            return false;
        }
    };
}

int main(int argc, char** argv)
{
    long long frames = 20000;
    std::uint32_t seed = 1;
    bool placing = true;
    bool list = false;
    ToolCommandLine command(
        "LEVEL [--frames N] [--seed S] [--no-placing]\n--levels",
        "Plays the real screens, headless, with seeded random input, from the title into LEVEL (" +
            LevelArgument::hint() +
            ") and back, again and again, and reports what it saw. Exit status 1 when an invariant "
        "breaks, a frame takes more than a minute, or the level was never played.",
        {
            { .name = "--frames", .value = "N", .help = "play N frames (20000)",
              .apply = OptionTable::number(frames, 0LL) },
            { .name = "--seed", .value = "S", .help = "seed the random input with S (1)",
              .apply = OptionTable::number(seed) },
            { .name = "--no-placing", .value = nullptr,
              .help = "never set the heroine down on a door, a message block or a goal block",
              .apply = [&placing](const std::vector<std::string_view>&) {
                  placing = false;
                  return std::string();
              } },
            { .name = "--levels", .value = nullptr, .help = "print the levels it can play, a number a line, and exit",
              .apply = OptionTable::flag(list) },
        });
    if (const std::optional<int> status = command.read(argc, argv, 0, 1))
        return *status;
    if (list)
    {
        for (int n = 0; n < Level::LV_LIMIT; ++n)
            std::printf("%d\n", n);
        return 0;
    }
    if (command.wordCount() == 0)
        return command.wrong("LEVEL is missing", true);
    const std::optional<Level::LevelName> level = command.level(0);
    if (!level)
        return ToolCommandLine::WRONG;

    setenv("SDL_VIDEODRIVER", "dummy", 1);
    StopSignal::note();
    Monkey monkey(*level, seed, placing);
    monkey.announce(frames);
    const bool ok = monkey.run(frames);
    monkey.report();
    if (StopSignal::asked())
    {
        std::fflush(stdout);
        std::fprintf(stderr, "monkey: stopped as asked\n");
        StopSignal::endAsAsked();
    }
    if (ok && !monkey.played())
    {
        std::fprintf(stderr, "monkey: never reached the level\n");
        return 1;
    }
    return ok ? 0 : 1;
}
