// Recorded replays played through the real screens: each proves its level
// can be won, and any change to how the game plays shows up here.
#include "core/game.hpp"
#include "harness/replay_index.hpp"
#include "harness/replay_player.hpp"
#include "harness/route_survey.hpp"
#include "progress/inventory.hpp"
#include "replay/replay.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"

#include "support/memory_support.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

TEST(Replay, ParsesRunsOfHeldKeysAndFeedsTheirChanges)
{
    std::istringstream text("# a comment\n2 -\n3 R X  # run\n1 RZX\n");
    std::optional<Replay> replay = Replay::parse(text);
    ASSERT_TRUE(replay);
    ASSERT_EQ(replay->frames(), 6);
    EXPECT_EQ(replay->keysAt(1), 0u);
    EXPECT_EQ(replay->keysAt(2), Replay::RIGHT | Replay::X);
    EXPECT_EQ(replay->keysAt(5), Replay::RIGHT | Replay::Z | Replay::X);
    EXPECT_EQ(replay->keysAt(6), 0u);

    Input input;
    replay->feed(input, 2);
    EXPECT_TRUE(input.pressed(Input::Action::MOVE_RIGHT));
    EXPECT_TRUE(input.held(Input::Action::RUN));
    input.update();
    replay->feed(input, 3);
    EXPECT_FALSE(input.pressed(Input::Action::MOVE_RIGHT)) << "a key held on is not pressed again";
    EXPECT_TRUE(input.held(Input::Action::MOVE_RIGHT));
    input.update();
    replay->feed(input, 6);
    EXPECT_TRUE(input.released(Input::Action::JUMP));
    EXPECT_FALSE(input.held(Input::Action::MOVE_RIGHT));

}

TEST(Replay, RefusesABadFileNamingTheLine)
{
    const std::pair<std::string, const char*> cases[] = {
        { "x R\n", "line 1: expected a number of frames" },
        { "99999999999999999999 R\n", "line 1: expected a number of frames" },
        { "3 Q\n", "line 1: unknown key 'Q'" },
        { "# keys\n2 RZ\n3 Rq\n", "line 3: unknown key 'q'" },
        { "-2 R\n", "line 1: a run of -2 frames" },
        { "5000000 R\n\n5000000 -\n1 Z\n", "line 4: the runs add up to more than 10000000 frames" },
        { "10000001 R\n", "line 1: the runs add up to more than 10000000 frames" },
        { std::string("3 R\0Z\n", 6), "line 1: unknown key '\\x00'" },
        { "2 R\n3 " + std::string(Replay::MAX_LINE_LENGTH, 'Z') + "\n", "line 2: longer than 1000 characters" },
    };
    for (const auto& [text, message] : cases)
    {
        std::istringstream wrong(text);
        std::string error;
        EXPECT_FALSE(Replay::parse(wrong, &error)) << text;
        EXPECT_EQ(error, message) << text;
    }
    // A file with no line end, such as /dev/zero, is not read on to its end.
    class Zeros : public std::streambuf
    {
        char zeros_[4096] {};
        int_type underflow() override
        {
            setg(zeros_, zeros_, zeros_ + sizeof zeros_);
            return 0;
        }
    } endless;
    std::istream zeros(&endless);
    std::string zeros_error;
    EXPECT_FALSE(Replay::parse(zeros, &zeros_error));
    EXPECT_EQ(zeros_error, "line 1: longer than 1000 characters");

    // Six hundred runs of a million frames each once ran the reader out of memory.
    std::string huge;
    for (int i = 0; i < 600; ++i)
        huge += "1000000 R\n";
    std::istringstream in(huge);
    std::string error;
    EXPECT_FALSE(Replay::parse(in, &error));
    EXPECT_EQ(error, "line 11: the runs add up to more than 10000000 frames");
}

// A file that cannot be opened is read as nothing, and its stream stays
// failed, so the replay tool says it cannot read it. The reader once took the
// failed stream for an empty line and cleared the failure, and the tool
// played a missing file as a replay of no frames.
TEST(Replay, LeavesAFileThatCannotBeOpenedFailed)
{
    std::ifstream missing("/no/such/folder/replay.txt");
    const std::optional<Replay> replay = Replay::parse(missing);
    EXPECT_TRUE(missing.fail() && !missing.eof());
    ASSERT_TRUE(replay);
    EXPECT_EQ(replay->frames(), 0);
}

TEST(Replay, HoldsRunsNotFramesSoALongReplayCostsNoMemory)
{
    std::string text;
    for (int i = 0; i < 600; ++i)
        text += i % 2 ? "1 Z\n" : "16665 R\n";
    const long long before = memory_support::residentBytes();
    std::istringstream in(text);
    std::string error;
    const std::optional<Replay> replay = Replay::parse(in, &error);
    ASSERT_TRUE(replay) << error;
    EXPECT_EQ(replay->frames(), 300 * 16666);
    // Stored frame by frame these five million frames would take 20 MB.
    EXPECT_LT(memory_support::residentBytes() - before, 2 * memory_support::MEGABYTE);
    EXPECT_EQ(replay->keysAt(0), Replay::RIGHT);
    EXPECT_EQ(replay->keysAt(16664), Replay::RIGHT);
    EXPECT_EQ(replay->keysAt(16665), Replay::Z);
    EXPECT_EQ(replay->keysAt(16666), Replay::RIGHT);
    EXPECT_EQ(replay->keysAt(replay->frames() - 1), Replay::Z);
    EXPECT_EQ(replay->keysAt(replay->frames()), 0u);

    Replay built;
    EXPECT_TRUE(built.addRun(Replay::MAX_FRAMES - 1, Replay::LEFT));
    EXPECT_TRUE(built.addRun(0, Replay::C));
    EXPECT_FALSE(built.addRun(2, Replay::LEFT));
    EXPECT_FALSE(built.addRun(-1, Replay::LEFT));
    EXPECT_TRUE(built.addRun(1, Replay::LEFT));
    EXPECT_EQ(built.frames(), Replay::MAX_FRAMES);
    EXPECT_EQ(built.keysAt(Replay::MAX_FRAMES - 1), Replay::LEFT);
}

// The take-off window is measured by moving one jump's press, with its hold,
// and nothing else; a press next to it keeps its place.
TEST(RouteSurvey, MovesOneJumpPressWithItsHoldAndNothingElse)
{
    std::istringstream text("4 R\n3 RZ\n2 R\n2 RZ\n");
    const std::optional<Replay> replay = Replay::parse(text);
    ASSERT_TRUE(replay);
    const auto keys = [](const Replay& r) {
        std::string all;
        for (int frame = 0; frame < r.frames(); ++frame)
            all += r.keysAt(frame) & Replay::Z ? 'Z' : '.';
        return all;
    };
    const std::pair<int, const char*> cases[] = {
        { 0, "....ZZZ..ZZ" }, { -2, "..ZZZ....ZZ" }, { 1, ".....ZZZ.ZZ" }, { 2, "......ZZZZZ" }, { 6, ".........ZZ" },
    };
    for (const auto& [shift, expected] : cases)
    {
        const Replay shifted = RouteSurvey::shiftedJump(*replay, 4, shift);
        EXPECT_EQ(keys(shifted), expected) << "shift " << shift;
        EXPECT_EQ(shifted.frames(), replay->frames());
        for (int frame = 0; frame < replay->frames(); ++frame)
            EXPECT_EQ(shifted.keysAt(frame) & ~Replay::Z, replay->keysAt(frame) & ~Replay::Z) << frame;
    }
}

namespace
{
    // What a level's replay (the one the replay index names) must prove. A
    // winnable level's replay wins it; a level that cannot be won has a replay
    // that reaches the place the level leads to and is still alive there when
    // the replay ends.
    struct ReplayCase
    {
        Level::LevelName level;
        bool wins = false;
        // A win: the scores the level select screen records for the level.
        const char* gem_score = "";
        const char* time_score = "";
        // Every map of the level that the route passes through.
        int maps_visited = 1;
        // No win: the heroine's left edge at the end lies at or right of this
        // column (blocks).
        int reach_column = 0;
    };

    const ReplayCase REPLAYS[] = {
        // Blueberry Burroughs
        { .level = Level::LV_CITY_1, .wins = true, .gem_score = "010000", .time_score = "0:29", .maps_visited = 2 },
        // Soupy Sewers
        { .level = Level::LV_SEWER_1, .wins = true, .gem_score = "008800", .time_score = "0:32" },
        // Wasabi Woods
        { .level = Level::LV_WOODS_1, .wins = true, .gem_score = "003400", .time_score = "0:16" },
        // Mustard Mountain
        { .level = Level::LV_MOUNTAIN_1, .reach_column = 60 },
        // Sawdust Crush
        { .level = Level::LV_SAW, .reach_column = 81 },
        // Windy Woods
        { .level = Level::LV_WOODS_2, .wins = true, .gem_score = "002000", .time_score = "0:17" },
        // Skyscraper Caper
        { .level = Level::LV_CITY_2, .wins = true, .gem_score = "006500", .time_score = "0:14" },
        // Sum Demo
        { .level = Level::LV_CITY_3, .reach_column = 63 },
        // The Streets o' Storms
        { .level = Level::LV_CITY_4, .wins = true, .gem_score = "000600", .time_score = "0:31" },
        // Golden Gear Solid
        { .level = Level::LV_SNEAK, .reach_column = 47 },
    };

    const ProvingReplay& proving(const ReplayCase& replay_case)
    {
        static const ProvingReplay none { replay_case.level, "(none)" };
        const ProvingReplay* replay = ReplayIndex::of(replay_case.level);
        return replay ? *replay : none;
    }

    void PrintTo(const ReplayCase& replay_case, std::ostream* out) { *out << proving(replay_case).file; }

    std::string caseName(const testing::TestParamInfo<ReplayCase>& info)
    {
        std::string name = proving(info.param).file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '_');
        return name;
    }

    // FNV-1a, 64 bits: a short, stable hash that needs nothing from outside.
    class Fnv
    {
    public:
        void add(const std::string& text)
        {
            for (unsigned char c : text)
                mix(c);
        }
        // Every pixel of the offscreen target (32-bit ARGB), without its alpha,
        // row by row. Four lanes of two pixels each, so the multiplications
        // need not wait for one another; they are folded in at the end of a row.
        void add(const SDL_Surface& picture)
        {
            constexpr std::uint64_t NO_ALPHA = 0x00FFFFFF00FFFFFFull;
            for (int y = 0; y < picture.h; ++y)
            {
                const auto* row = static_cast<const Uint8*>(picture.pixels) + y * picture.pitch;
                std::uint64_t lanes[4] = { hash_, hash_ + 1, hash_ + 2, hash_ + 3 };
                int x = 0;
                for (; x + 8 <= picture.w; x += 8)
                    for (int lane = 0; lane < 4; ++lane)
                    {
                        std::uint64_t two = 0;
                        std::memcpy(&two, row + (x + 2 * lane) * 4, 8);
                        lanes[lane] = (lanes[lane] ^ (two & NO_ALPHA)) * PRIME;
                    }
                for (std::uint64_t lane : lanes)
                    hash_ = (hash_ ^ lane) * PRIME;
                for (; x < picture.w; ++x)
                {
                    Uint32 pixel = 0;
                    std::memcpy(&pixel, row + x * 4, 4);
                    hash_ = (hash_ ^ (pixel & 0x00FFFFFFu)) * PRIME;
                }
            }
        }
        std::uint64_t value() const { return hash_; }

    private:
        static constexpr std::uint64_t PRIME = 1099511628211ull;
        std::uint64_t hash_ = 14695981039346656037ull;
        void mix(unsigned char c)
        {
            hash_ ^= c;
            hash_ *= PRIME;
        }
    };

    std::string hex(std::uint64_t value)
    {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
        return text;
    }

    // What one play of a replay showed: the hash of each frame's trace line
    // and of each frame's picture, the fingerprint of the whole play, and what
    // the route did on the way. The player is kept as the replay left the game.
    struct Play
    {
        std::unique_ptr<ReplayPlayer> player;
        std::vector<std::uint64_t> lines;
        std::vector<std::uint64_t> pictures;
        std::string fingerprint;
        std::set<int> maps;
        bool success_shown = false;
        // The first frame the level was failed or the heroine dead, or -1.
        int failed_frame = -1;
        int dead_frame = -1;
    };

    Play play(const ProvingReplay& replay)
    {
        Play play;
        std::string error;
        std::optional<Replay> recorded = ReplayIndex::load(replay, &error);
        EXPECT_TRUE(recorded) << error;
        play.player = std::make_unique<ReplayPlayer>(recorded.value_or(Replay {}), replay.level);
        ReplayPlayer& player = *play.player;
        EXPECT_TRUE(player.ready());
        Fnv trace;
        while (!player.done())
        {
            player.step();
            const int frame = player.frame() - 1;
            const std::string line = player.traceLine() + "\n";
            trace.add(line);
            Fnv one_line;
            one_line.add(line);
            play.lines.push_back(one_line.value());
            const SDL_Surface* target = player.game().graphics().target();
            EXPECT_EQ(target->format->format, SDL_PIXELFORMAT_ARGB8888);
            Fnv picture;
            picture.add(*target);
            play.pictures.push_back(picture.value());

            if (LevelState* level = player.level())
            {
                play.maps.insert(level->level().currentMapIndex());
                if (level->events().failed_ && play.failed_frame < 0)
                    play.failed_frame = frame;
                if (level->sprites().hero().isDead() && play.dead_frame < 0)
                    play.dead_frame = frame;
            }
            if (auto* message = dynamic_cast<MessageState*>(player.top()))
                play.success_shown = play.success_shown || message->message().words() == "¡Success!";
        }
        play.fingerprint = "frames " + std::to_string(player.frame()) + "\ntrace " + hex(trace.value()) +
                           "\nscreen " + hex(play.pictures.empty() ? 0 : play.pictures.back()) + "\n";
        return play;
    }

    // What the play proves of its level: won with its scores, or reached the
    // place the level leads to, without a failure or a death on the way.
    void expectProven(const ReplayCase& expected, const Play& play)
    {
        ReplayPlayer& player = *play.player;
        ASSERT_GT(player.replay().frames(), 0);
        EXPECT_EQ(play.failed_frame, -1) << "the level failed";
        EXPECT_EQ(play.dead_frame, -1) << "the heroine died";
        EXPECT_EQ(static_cast<int>(play.maps.size()), expected.maps_visited);

        if (!expected.wins)
        {
            LevelState* level = player.level();
            ASSERT_NE(level, nullptr) << "the replay must end in the level";
            EXPECT_FALSE(play.success_shown);
            EXPECT_GE(level->sprites().hero().xPixels(), expected.reach_column * 16);
            return;
        }
        EXPECT_TRUE(play.success_shown);
        auto* select = dynamic_cast<LevelSelectState*>(player.top());
        ASSERT_NE(select, nullptr) << "a won level ends on the level select screen";
        EXPECT_EQ(player.game().stateCount(), 1u);
        EXPECT_EQ(select->selection(), expected.level);
        const Inventory& inventory = *select->inventory();
        EXPECT_EQ(inventory.gemScore(expected.level), expected.gem_score);
        EXPECT_EQ(inventory.timeScore(expected.level), expected.time_score);
        EXPECT_EQ(inventory.totalFunds(), std::stoi(expected.gem_score));
        EXPECT_EQ(inventory.funds(), 0);
        for (int level = 0; level < Level::LV_LIMIT; ++level)
            EXPECT_EQ(inventory.victory(level), level == expected.level) << level;
        EXPECT_EQ(select->gemScores()[static_cast<std::size_t>(expected.level)].words(), expected.gem_score);
        ASSERT_EQ(select->winIconRects().size(), 1u);
        EXPECT_EQ(select->winIconRects()[0].y,
                  LevelSelectState::START_Y + LevelSelectState::ROW_HEIGHT * expected.level);
    }

    const char* const WRITE_FINGERPRINTS = "VELQUARRAN_WRITE_FINGERPRINTS";

    // The fingerprint file without its comment lines.
    std::string readFingerprint(const std::string& path)
    {
        std::ifstream in(path);
        std::string text;
        std::string line;
        while (std::getline(in, line))
            if (!line.empty() && line[0] != '#')
                text += line + "\n";
        return text;
    }
}

// Every level has its replay in the index, and every replay there what it
// must prove here.
TEST(ReplayIndex, EveryLevelHasAReplayAndEveryReplayACase)
{
    for (int level = 0; level < Level::LV_LIMIT; ++level)
        EXPECT_NE(ReplayIndex::of(static_cast<Level::LevelName>(level)), nullptr) << Level::NameOLevel(level);
    std::set<Level::LevelName> cases;
    for (const ReplayCase& replay_case : REPLAYS)
        EXPECT_TRUE(cases.insert(replay_case.level).second) << Level::NameOLevel(replay_case.level);
    for (const ProvingReplay& replay : ReplayIndex::all())
        EXPECT_EQ(cases.count(replay.level), 1u) << replay.file;
}

class RecordedReplay : public testing::TestWithParam<ReplayCase>
{
};

// The first play proves the level; a second game in the same process must
// play it alike, frame for frame, and the build must play it as every build
// has: each replay's fingerprint is committed beside it. After a change that
// is meant to change play or pictures, look at what changed, then rewrite
// every fingerprint with
//   VELQUARRAN_WRITE_FINGERPRINTS=1 ctest --test-dir build -R PlaysAlike
TEST_P(RecordedReplay, ProvesItsLevelAndPlaysAlikeInEveryBuildAndEveryGameOfAProcess)
{
    const ReplayCase& replay_case = GetParam();
    const ProvingReplay& replay = proving(replay_case);
    Play first = play(replay);
    expectProven(replay_case, first);
    first.player.reset();

    const Play second = play(replay);
    ASSERT_EQ(first.lines.size(), second.lines.size());
    for (std::size_t frame = 0; frame < first.lines.size(); ++frame)
    {
        ASSERT_EQ(first.lines[frame], second.lines[frame]) << "a second game's trace differs at frame " << frame;
        ASSERT_EQ(first.pictures[frame], second.pictures[frame])
            << "a second game's picture differs at frame " << frame;
    }

    const std::string path = ReplayIndex::fingerprintPath(replay);
    if (std::getenv(WRITE_FINGERPRINTS))
    {
        std::ofstream out(path);
        out << "# " << replay.file << ": the number of frames, then FNV-1a hashes of every frame's trace line\n"
            << "# and of the last frame's picture. Rewritten by\n"
            << "#   " << WRITE_FINGERPRINTS << "=1 ctest --test-dir build -R PlaysAlike\n"
            << first.fingerprint;
        ASSERT_TRUE(out.good()) << "cannot write " << path;
    }
    EXPECT_EQ(readFingerprint(path), first.fingerprint)
        << path << " does not hold this build's fingerprint of the replay. If the change is meant to play or draw "
        << "the replay differently, rewrite the fingerprints with " << WRITE_FINGERPRINTS
        << "=1 ctest --test-dir build -R PlaysAlike";
}

// What the route asks of someone who has never seen the level: time to start
// every jump, a landing in view before she leaves the ground, and the goal
// block in view for two seconds before she reaches it.
TEST_P(RecordedReplay, GivesANewcomerTimeAndSight)
{
    const ProvingReplay& replay = proving(GetParam());
    std::string error;
    const std::optional<Replay> recorded = ReplayIndex::load(replay, &error);
    ASSERT_TRUE(recorded) << error;
    const RouteSurvey::Route route = RouteSurvey::survey(*recorded, replay.level);
    ASSERT_TRUE(route.played);
    for (const RouteSurvey::TakeOff& take_off : route.take_offs)
    {
        if (take_off.jump)
        {
            EXPECT_GE(take_off.window, RouteSurvey::MIN_WINDOW) << "the jump at frame " << take_off.frame;
        }
        if (take_off.landing.standing())
        {
            EXPECT_TRUE(take_off.landing_in_view) << "the take-off at frame " << take_off.frame << " lands blind";
        }
    }
    if (route.goal_block)
    {
        EXPECT_GE(route.goal_frames_in_view, RouteSurvey::GOAL_SIGHT_FRAMES) << "the goal is seen too late";
    }
    if (HasFailure())
        std::printf("%s", RouteSurvey::table(route).c_str());
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, RecordedReplay, testing::ValuesIn(REPLAYS), caseName);
