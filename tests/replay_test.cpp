// Recorded replays played through the real screens: each proves its level
// can be won, and any change to how the game plays shows up here.
#include "core/game.hpp"
#include "harness/replay_player.hpp"
#include "harness/route_survey.hpp"
#include "progress/inventory.hpp"
#include "replay/replay.hpp"
#include "screens/level_select_state.hpp"
#include "screens/level_state.hpp"
#include "screens/message_state.hpp"

#include "memory_support.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    Replay load(const std::string& name)
    {
        std::ifstream file(std::string(VELQUARRAN_SOURCE_DIR) + "/tests/replays/" + name);
        std::string error;
        std::optional<Replay> replay = Replay::parse(file, &error);
        EXPECT_TRUE(replay.has_value()) << error;
        return replay.value_or(Replay{});
    }
}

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
    };
    for (const auto& [text, message] : cases)
    {
        std::istringstream wrong(text);
        std::string error;
        EXPECT_FALSE(Replay::parse(wrong, &error)) << text;
        EXPECT_EQ(error, message) << text;
    }
    // Six hundred runs of a million frames each once ran the reader out of memory.
    std::string huge;
    for (int i = 0; i < 600; ++i)
        huge += "1000000 R\n";
    std::istringstream in(huge);
    std::string error;
    EXPECT_FALSE(Replay::parse(in, &error));
    EXPECT_EQ(error, "line 11: the runs add up to more than 10000000 frames");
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
    // One recorded replay and what it must prove. A winnable level's replay
    // wins it; a level that cannot be won has a replay that reaches the place
    // the level leads to and is still alive there when the replay ends.
    struct ReplayCase
    {
        const char* file;
        Level::LevelName level;
        bool wins;
        // A win: the scores the level select screen records for the level.
        const char* gem_score;
        const char* time_score;
        // Every map of the level that the route passes through.
        int maps_visited;
        // No win: the heroine's left edge at the end lies at or right of this
        // column (blocks).
        int reach_column;
    };

    const ReplayCase REPLAYS[] = {
        { "blueberry_burroughs.txt", Level::LV_CITY_1, true, "010000", "0:47", 2, 0 },
        // Soupy Sewers
        { "soupy_sewers.txt", Level::LV_SEWER_1, true, "008800", "0:36", 1, 0 },
        // Wasabi Woods
        { "wasabi_woods.txt", Level::LV_WOODS_1, true, "003200", "0:13", 1, 0 },
        // Mustard Mountain
        { "mustard_mountain.txt", Level::LV_MOUNTAIN_1, false, "", "", 1, 59 },
        // Sawdust Crush
        { "sawdust_crush.txt", Level::LV_SAW, false, "", "", 1, 85 },
        // Windy Woods
        { "windy_woods.txt", Level::LV_WOODS_2, true, "002000", "0:14", 1, 0 },
        // Skyscraper Caper
        { "skyscraper_caper.txt", Level::LV_CITY_2, true, "006500", "0:25", 1, 0 },
        // Sum Demo
        { "sum_demo.txt", Level::LV_CITY_3, false, "", "", 1, 63 },
        // The Streets o' Storms
        { "the_streets_o_storms.txt", Level::LV_CITY_4, true, "001400", "0:30", 1, 0 },
        // Golden Gear Solid
        { "golden_gear_solid.txt", Level::LV_SNEAK, false, "", "", 1, 55 },
    };

    void PrintTo(const ReplayCase& replay, std::ostream* out) { *out << replay.file; }

    std::string caseName(const testing::TestParamInfo<ReplayCase>& info)
    {
        std::string name = info.param.file;
        name = name.substr(0, name.find('.'));
        std::erase(name, '_');
        return name;
    }
}

class RecordedReplay : public testing::TestWithParam<ReplayCase>
{
};

TEST_P(RecordedReplay, ProvesItsLevel)
{
    const ReplayCase& expected = GetParam();
    ReplayPlayer player(load(expected.file), expected.level);
    ASSERT_TRUE(player.ready());
    ASSERT_GT(player.replay().frames(), 0);

    std::set<int> maps;
    bool success_shown = false;
    while (!player.done())
    {
        player.step();
        if (LevelState* level = player.level())
        {
            maps.insert(level->level().currentMapIndex());
            ASSERT_FALSE(level->events().failed_) << "frame " << player.frame() - 1;
            ASSERT_FALSE(level->sprites().hero().isDead()) << "frame " << player.frame() - 1;
        }
        if (auto* message = dynamic_cast<MessageState*>(player.top()))
            success_shown = success_shown || message->message().words() == "¡Success!";
    }
    EXPECT_EQ(static_cast<int>(maps.size()), expected.maps_visited);

    if (!expected.wins)
    {
        LevelState* level = player.level();
        ASSERT_NE(level, nullptr) << "the replay must end in the level";
        EXPECT_FALSE(success_shown);
        EXPECT_GE(level->sprites().hero().xPixels(), expected.reach_column * 16);
        return;
    }
    EXPECT_TRUE(success_shown);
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
    EXPECT_EQ(select->winIconRects()[0].y, LevelSelectState::START_Y + LevelSelectState::ROW_HEIGHT * expected.level);
}


// --- the same play in every build and every run ------------------------------------

namespace
{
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

    // What one play of a replay showed: the hash of each frame's trace line
    // and of each frame's picture, and the fingerprint kept beside the replay.
    struct Play
    {
        std::vector<std::uint64_t> lines;
        std::vector<std::uint64_t> pictures;
        std::string fingerprint;
    };

    std::string hex(std::uint64_t value)
    {
        char text[17];
        std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
        return text;
    }

    Play play(const ReplayCase& replay_case)
    {
        Play play;
        ReplayPlayer player(load(replay_case.file), replay_case.level);
        EXPECT_TRUE(player.ready());
        Fnv trace;
        while (!player.done())
        {
            player.step();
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
        }
        play.fingerprint = "frames " + std::to_string(player.frame()) + "\ntrace " + hex(trace.value()) +
                           "\nscreen " + hex(play.pictures.empty() ? 0 : play.pictures.back()) + "\n";
        return play;
    }

    const char* const WRITE_FINGERPRINTS = "VELQUARRAN_WRITE_FINGERPRINTS";

    std::string fingerprintPath(const ReplayCase& replay_case)
    {
        std::string name = replay_case.file;
        name = name.substr(0, name.rfind('.')) + ".fingerprint";
        return std::string(VELQUARRAN_SOURCE_DIR) + "/tests/replays/" + name;
    }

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

// Each replay's fingerprint is committed beside it: a build that plays or draws
// the replay differently from the others fails here. After a change that is
// meant to change play or pictures, look at what changed, then rewrite every
// fingerprint with
//   VELQUARRAN_WRITE_FINGERPRINTS=1 ctest --test-dir build -R PlaysAlike
TEST_P(RecordedReplay, PlaysAlikeInEveryBuildAndEveryGameOfAProcess)
{
    const ReplayCase& replay_case = GetParam();
    const Play first = play(replay_case);
    const Play second = play(replay_case);
    ASSERT_EQ(first.lines.size(), second.lines.size());
    for (std::size_t frame = 0; frame < first.lines.size(); ++frame)
    {
        ASSERT_EQ(first.lines[frame], second.lines[frame]) << "a second game's trace differs at frame " << frame;
        ASSERT_EQ(first.pictures[frame], second.pictures[frame])
            << "a second game's picture differs at frame " << frame;
    }

    const std::string path = fingerprintPath(replay_case);
    if (std::getenv(WRITE_FINGERPRINTS))
    {
        std::ofstream out(path);
        out << "# " << replay_case.file << ": the number of frames, then FNV-1a hashes of every frame's trace line\n"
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

INSTANTIATE_TEST_SUITE_P(EveryLevel, RecordedReplay, testing::ValuesIn(REPLAYS), caseName);
