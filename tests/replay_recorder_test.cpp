// Recording from live play: what the recorder writes plays back, through the
// replay player, to the very game that was played.
#include "core/game.hpp"
#include "core/input.hpp"
#include "harness/replay_index.hpp"
#include "harness/replay_player.hpp"
#include "harness/screen_name.hpp"
#include "replay/replay.hpp"
#include "replay/replay_recorder.hpp"
#include "screens/level_state.hpp"

#include "support/scratch_folder.hpp"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <algorithm>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    std::string readFile(const fs::path& path)
    {
        std::ifstream in(path);
        return { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
    }

    Replay parse(const std::string& text)
    {
        std::istringstream in(text);
        std::string error;
        std::optional<Replay> replay = Replay::parse(in, &error);
        EXPECT_TRUE(replay) << error;
        return replay.value_or(Replay{});
    }

    // Plays a written replay back and checks its trace, frame for frame, against
    // the one the live game printed while it was recorded.
    void expectPlaysBackAlike(ReplayPlayer& player, const std::vector<std::string>& live_trace)
    {
        ASSERT_TRUE(player.ready());
        std::vector<std::string> played_trace;
        while (!player.done())
        {
            player.step();
            played_trace.push_back(player.traceLine());
        }
        ASSERT_EQ(played_trace.size(), live_trace.size());
        for (std::size_t i = 0; i < live_trace.size(); ++i)
            ASSERT_EQ(played_trace[i], live_trace[i]) << "frame " << i;
    }

    struct Flags
    {
        bool pressed, released, held;
        bool operator==(const Flags&) const = default;
    };

    Flags jumpFlags(Input& input)
    {
        return { input.pressed(Input::Action::JUMP), input.released(Input::Action::JUMP),
                 input.held(Input::Action::JUMP) };
    }
}

// Every way the Z key can go between two frames, as the loop feeds it:
// the frame sees the same presses, releases and held keys when the recorded
// keys are played back.
TEST(ReplayRecorder, NotesWhatEachFrameSawSoThatPlayingItBackShowsTheSame)
{
    struct Case
    {
        bool held_before;
        // Between the two frames: d key down, u key up, p the game's own press
        // (as when the window loses focus during play).
        const char* events;
        const char* written;
        Flags seen;
    };
    const Case cases[] = {
        { false, "", "-", { false, false, false } },
        { false, "d", "Z", { true, false, true } },
        { true, "", "Z", { false, false, true } },
        { true, "u", "-", { false, true, false } },
        // Inside one frame: the press is lost but the release shows.
        { false, "du", "z", { false, true, false } },
        { true, "ud", "Zz", { true, true, true } },
        { false, "dud", "Zz", { true, true, true } },
        { true, "udu", "-", { false, true, false } },
        { false, "p", "!Z", { true, false, false } },
        { true, "up", "!Z", { true, true, false } },
        { false, "dup", "z!Z", { true, true, false } },
    };
    for (const Case& c : cases)
    {
        Input live;
        if (c.held_before)
        {
            live.keyPress(SDLK_z);
            live.keyHold(SDLK_z);
            live.update();
        }
        for (const char* e = c.events; *e; ++e)
        {
            if (*e == 'd')
            {
                live.keyPress(SDLK_z);
                live.keyHold(SDLK_z);
            }
            else if (*e == 'u')
                live.keyRelease(SDLK_z);
            else
                live.press(Input::Action::JUMP);
        }
        ASSERT_EQ(jumpFlags(live), c.seen) << c.events;
        const unsigned keys = ReplayRecorder::keysOf(live, c.held_before ? Replay::Z : 0u);
        EXPECT_EQ(Replay::keysToString(keys), c.written) << c.events;

        const Replay replay = parse(std::string(c.held_before ? "1 Z\n" : "1 -\n") + "1 " + c.written + "\n");
        Input played;
        replay.feed(played, 0);
        played.update();
        replay.feed(played, 1);
        EXPECT_EQ(jumpFlags(played), c.seen) << c.events;
    }
}

namespace
{
    void pushKey(Uint32 type, SDL_Keycode key)
    {
        SDL_Event event{};
        if (type == SDL_WINDOWEVENT)
        {
            event.type = type;
            event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
            return;
        }
        event.type = type;
        event.key.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
        event.key.keysym.sym = key;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    struct KeyEvent
    {
        Uint32 type;
        SDL_Keycode key;
    };
    // The key events that arrive before each frame; SDL_WINDOWEVENT stands
    // for the window losing focus.
    using Script = std::vector<std::vector<KeyEvent>>;

    // The events that hold the keys of a replay, frame by frame.
    Script scriptOf(const Replay& replay)
    {
        Script script;
        for (int frame = 0; frame < replay.frames(); ++frame)
        {
            std::vector<KeyEvent> events;
            for (const Replay::KeyName& key : Replay::keys())
            {
                const bool before = replay.keysAt(frame - 1) & key.key;
                const bool now = replay.keysAt(frame) & key.key;
                if (now != before)
                    events.push_back({ now ? SDL_KEYDOWN : SDL_KEYUP, key.code });
            }
            script.push_back(events);
        }
        return script;
    }
}

// The winning route through Blueberry Burroughs, played from --level as SDL
// key events through the real loop, with a pause on the way, another when
// the window loses focus, a key tapped inside one frame and a key let go and
// pressed again inside another; the
// recording, played back by the replay player, gives the same trace frame
// for frame and the same outcome.
TEST(ReplayRecorder, ARecordingOfLivePlayPlaysBackToTheSameGame)
{
    std::string error;
    const std::optional<Replay> route = ReplayIndex::load(*ReplayIndex::of(Level::LV_CITY_1), &error);
    ASSERT_TRUE(route) << error;
    // The route plays the level from the level select screen: its first
    // frames stand there until the level is chosen.
    Script script = scriptOf(*route);
    while (!script.empty() && script.front().empty())
        script.erase(script.begin());
    ASSERT_FALSE(script.empty());
    script.erase(script.begin()); // --level chooses the level itself

    // Frame 20 is in the level, idle, after the goal message: pause and
    // resume, lose the focus (which pauses) and resume, then free the jump
    // lock the pause left with a tap inside one frame.
    const KeyEvent c_down = { SDL_KEYDOWN, SDLK_c };
    const KeyEvent c_up = { SDL_KEYUP, SDLK_c };
    const std::vector<std::vector<KeyEvent>> pause = {
        { c_down }, { c_up }, {}, {}, { c_down }, { c_up }, {}, { { SDL_WINDOWEVENT, 0 } }, {}, {}, { c_down }, { c_up },
        {}, { { SDL_KEYDOWN, SDLK_z }, { SDL_KEYUP, SDLK_z } },
    };
    script.insert(script.begin() + 20, pause.begin(), pause.end());
    // While running right along the street: right let go and pressed again at once.
    script[60].push_back({ SDL_KEYUP, SDLK_RIGHT });
    script[60].push_back({ SDL_KEYDOWN, SDLK_RIGHT });

    const ScratchFolder scratch;
    const fs::path path = scratch / "live.txt";
    std::string open_error;
    std::unique_ptr<ReplayRecorder> recorder = ReplayRecorder::open(path.string(), Level::LV_CITY_1, false, open_error);
    ASSERT_TRUE(recorder) << open_error;

    std::vector<std::string> live_trace;
    std::string live_outcome;
    std::set<int> maps;
    bool paused = false;
    {
        Game game(Graphics::Output::OFFSCREEN);
        ASSERT_TRUE(game.running());
        game.startInLevel(Level::LV_CITY_1);
        game.record(recorder.get());
        LevelState* level = nullptr;
        // Frame 0 is the level select frame that --level confirms on.
        for (std::size_t frame = 0; frame <= script.size() && !recorder->finished(); ++frame)
        {
            if (frame > 0)
                for (const KeyEvent& event : script[frame - 1])
                    pushKey(event.type, event.key);
            game.pollEvents();
            game.runFrame();
            level = ReplayPlayer::levelAfterFrame(game.top(), level);
            const int n = static_cast<int>(frame);
            live_trace.push_back(ReplayPlayer::traceLine(n, recorder->replay().keysAt(n), game.top(), level));
            if (level)
                maps.insert(level->level().currentMapIndex());
            paused = paused || screenOf(game.top()) == Screen::PAUSE;
        }
        live_outcome = ReplayPlayer::outcome(game.top(), Level::LV_CITY_1);
    }
    ASSERT_TRUE(recorder->finished()) << "the level ends on the level select screen";
    ASSERT_TRUE(recorder->finish()) << recorder->error();
    EXPECT_TRUE(paused);
    EXPECT_EQ(maps, (std::set<int>{ 0, 1 })) << "through the door to the cellar and back";
    EXPECT_NE(live_outcome.find("victory yes"), std::string::npos) << live_outcome;

    const std::string text = readFile(path);
    EXPECT_NE(text.find(" z\n"), std::string::npos) << "the tap inside a frame\n" << text;
    EXPECT_NE(text.find("RXr"), std::string::npos) << "the right key let go and pressed again\n" << text;
    EXPECT_NE(text.find(" !C\n"), std::string::npos) << "the pause on losing the focus\n" << text;

    ReplayPlayer player(parse(text), Level::LV_CITY_1);
    ASSERT_NO_FATAL_FAILURE(expectPlaysBackAlike(player, live_trace));
    EXPECT_EQ(player.outcome(), live_outcome);
}

namespace
{
    // Plays a little of Soupy Sewers into `recorder`: the goal message
    // dismissed at frame 10, Right held from frame 20.
    void playSomeFrames(ReplayRecorder& recorder, int frames)
    {
        Game game(Graphics::Output::OFFSCREEN);
        game.startInLevel(Level::LV_SEWER_1);
        game.record(&recorder);
        for (int frame = 0; frame < frames; ++frame)
        {
            if (frame == 10)
                pushKey(SDL_KEYDOWN, SDLK_z);
            if (frame == 20)
                pushKey(SDL_KEYDOWN, SDLK_RIGHT);
            game.pollEvents();
            game.runFrame();
        }
    }

    // The files in a folder, by name.
    std::set<std::string> filesIn(const fs::path& folder)
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
}

// A recording is never lost or destroyed: it is written beside its file and
// moved into place when it is complete, so an existing file is replaced only
// by a finished recording, and only when overwriting was asked for; a game
// that never starts leaves it as it was; and every finished run of keys is on
// disk as soon as it ends.
TEST(ReplayRecorder, ReplacesAFileOnlyWithAFinishedRecording)
{
    const ScratchFolder scratch;
    const fs::path existing = scratch / "existing.txt";
    std::ofstream(existing) << "10 R\n";
    std::string error;
    EXPECT_FALSE(ReplayRecorder::open(existing.string(), Level::LV_CITY_1, false, error));
    EXPECT_EQ(error, existing.string() + ": already exists (--force overwrites it)");
    EXPECT_EQ(filesIn(scratch.path()), std::set<std::string>{ "existing.txt" });

    // A game that cannot start: the old file stays, and nothing else is left.
    std::unique_ptr<ReplayRecorder> never = ReplayRecorder::open(existing.string(), Level::LV_SEWER_1, true, error);
    ASSERT_TRUE(never) << error;
    never->discard();
    EXPECT_EQ(readFile(existing), "10 R\n");
    EXPECT_EQ(filesIn(scratch.path()), std::set<std::string>{ "existing.txt" });

    std::unique_ptr<ReplayRecorder> recorder = ReplayRecorder::open(existing.string(), Level::LV_SEWER_1, true, error);
    ASSERT_TRUE(recorder) << error;
    const fs::path writing = recorder->writingTo();
    EXPECT_EQ(writing.parent_path(), scratch.path()) << "written beside its file, on the same disk";
    playSomeFrames(*recorder, 40);
    EXPECT_FALSE(recorder->finished()) << "still in the level";
    // While it plays, the old file is untouched and the runs that ended are on disk.
    EXPECT_EQ(readFile(existing), "10 R\n");
    const Replay so_far = parse(readFile(writing));
    EXPECT_EQ(so_far.frames(), 20) << "every run but the one still going";

    ASSERT_TRUE(recorder->finish()) << recorder->error();
    EXPECT_EQ(filesIn(scratch.path()), std::set<std::string>{ "existing.txt" });
    const Replay replay = parse(readFile(existing));
    EXPECT_EQ(replay.frames(), 40);
    EXPECT_EQ(replay.keysAt(0), Replay::Z) << "the choice of the level";
    EXPECT_EQ(replay.keysAt(10), Replay::Z);
    EXPECT_EQ(replay.keysAt(39), Replay::RIGHT | Replay::Z);
    EXPECT_NE(readFile(existing).find("Soupy Sewers"), std::string::npos);
}

// Without --force a file that appears while the level is played is not
// replaced either: the recording stays where it was written, and the error
// says where.
TEST(ReplayRecorder, KeepsARecordingWhoseFileAppearedMeanwhile)
{
    const ScratchFolder scratch;
    const fs::path path = scratch / "replay.txt";
    std::string error;
    std::unique_ptr<ReplayRecorder> recorder = ReplayRecorder::open(path.string(), Level::LV_SEWER_1, false, error);
    ASSERT_TRUE(recorder) << error;
    playSomeFrames(*recorder, 30);
    std::ofstream(path) << "someone else's\n";
    EXPECT_FALSE(recorder->finish());
    EXPECT_EQ(recorder->error(), path.string() + ": already exists (--force overwrites it); the recording is kept in " +
                                     recorder->writingTo());
    EXPECT_EQ(readFile(path), "someone else's\n");
    EXPECT_EQ(parse(readFile(recorder->writingTo())).frames(), 30);
}

// What the path names decides what can be recorded there, and each refusal
// says what it is.
TEST(ReplayRecorder, TellsWhatStandsWhereTheRecordingWouldGo)
{
    const ScratchFolder scratch;
    fs::create_directory(scratch / "folder");
    std::ofstream(scratch / "old.txt") << "10 R\n";
    fs::create_symlink("old.txt", scratch / "link_to_old");
    fs::create_symlink("missing.txt", scratch / "dangling");
    struct Case
    {
        std::string path;
        bool force;
        std::string error; // empty: it records
    };
    const std::string folder = (scratch / "folder").string();
    const std::string dangling = (scratch / "dangling").string();
    const Case cases[] = {
        { folder, false, folder + ": a folder, not a file" },
        { folder, true, folder + ": a folder, not a file" },
        { "/dev/full", false, "/dev/full: not a regular file" },
        { "/dev/full", true, "/dev/full: not a regular file" },
        { dangling, false, dangling + ": a link to missing.txt, which does not exist (--force records there)" },
        { (scratch / "link_to_old").string(), false,
          (scratch / "link_to_old").string() + ": already exists (--force overwrites it)" },
        { (scratch / "no_such_folder" / "replay.txt").string(), true,
          (scratch / "no_such_folder" / "replay.txt").string() + ": cannot write: No such file or directory" },
        { dangling, true, "" },
        { (scratch / "link_to_old").string(), true, "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.path + (c.force ? " with --force" : ""));
        std::string error;
        std::unique_ptr<ReplayRecorder> recorder = ReplayRecorder::open(c.path, Level::LV_CITY_1, c.force, error);
        EXPECT_EQ(error, c.error);
        ASSERT_EQ(recorder != nullptr, c.error.empty());
        if (recorder)
        {
            EXPECT_TRUE(recorder->finish()) << recorder->error();
        }
    }
    // A link is followed: what it points at gets the recording, and it stays a link.
    EXPECT_TRUE(fs::is_symlink(scratch / "dangling"));
    EXPECT_NE(readFile(scratch / "missing.txt").find("Blueberry Burroughs"), std::string::npos);
    EXPECT_TRUE(fs::is_symlink(scratch / "link_to_old"));
    EXPECT_NE(readFile(scratch / "old.txt").find("Blueberry Burroughs"), std::string::npos);
    EXPECT_EQ(filesIn(scratch.path()),
              (std::set<std::string>{ "dangling", "folder", "link_to_old", "missing.txt", "old.txt" }));
}

// Random key traffic, as a restless player and a keyboard's auto-repeat make
// it: any of the keys going down, up or repeating between two frames, often
// several changes to one key inside one frame, and now and then the window
// losing its focus. Whatever arrives, the recording plays back to the same
// game, frame for frame.
TEST(ReplayRecorder, RandomKeyTrafficPlaysBackToTheSameGame)
{
    const auto& keys = Replay::keys();
    for (const auto& [level, seed] : { std::pair{ Level::LV_WOODS_2, 1u }, std::pair{ Level::LV_WOODS_2, 2u },
                                       std::pair{ Level::LV_CITY_1, 3u }, std::pair{ Level::LV_CITY_4, 4u } })
    {
        SCOPED_TRACE(Level::NameOLevel(level) + ", seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto roll = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };

        const ScratchFolder scratch;
        const fs::path path = scratch / "random.txt";
        std::string open_error;
        std::unique_ptr<ReplayRecorder> recorder = ReplayRecorder::open(path.string(), level, false, open_error);
        ASSERT_TRUE(recorder) << open_error;

        std::vector<std::string> live_trace;
        {
            Game game(Graphics::Output::OFFSCREEN);
            ASSERT_TRUE(game.running());
            game.startInLevel(level);
            game.record(recorder.get());
            LevelState* playing = nullptr;
            std::set<SDL_Keycode> down;
            for (int frame = 0; frame < 3000 && !recorder->finished(); ++frame)
            {
                // Mostly quiet frames, as in real play, so the level is played
                // rather than paused all the time.
                const int changes = frame == 0 ? 0 : std::max(0, roll(-12, 4));
                for (int i = 0; i < changes; ++i)
                {
                    const SDL_Keycode key = keys[static_cast<std::size_t>(roll(0, 8))].code;
                    // The menu key is pressed seldom, so play goes on between pauses.
                    if (key == SDLK_c && roll(0, 40) != 0)
                        continue;
                    SDL_Event event{};
                    if (roll(0, 400) == 0)
                    {
                        event.type = SDL_WINDOWEVENT;
                        event.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
                        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
                        down.clear();
                        continue;
                    }
                    const bool is_down = down.count(key) != 0;
                    const bool repeat = is_down && roll(0, 2) == 0;
                    event.type = is_down && !repeat ? SDL_KEYUP : SDL_KEYDOWN;
                    event.key.type = event.type;
                    event.key.state = event.type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
                    event.key.repeat = repeat ? 1 : 0;
                    event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
                    event.key.keysym.sym = key;
                    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
                    if (event.type == SDL_KEYUP)
                        down.erase(key);
                    else
                        down.insert(key);
                }
                game.pollEvents();
                game.runFrame();
                playing = ReplayPlayer::levelAfterFrame(game.top(), playing);
                live_trace.push_back(ReplayPlayer::traceLine(frame, recorder->replay().keysAt(frame), game.top(), playing));
            }
        }
        ASSERT_TRUE(recorder->finish()) << recorder->error();

        ReplayPlayer player(parse(readFile(path)), level);
        ASSERT_NO_FATAL_FAILURE(expectPlaysBackAlike(player, live_trace));
    }
}
