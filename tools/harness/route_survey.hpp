#pragma once

#include "replay/replay.hpp"
#include "world/level.hpp"

#include <string>
#include <vector>

// What a replay's route asks of a player who has never seen the level: every
// moment she leaves the ground or a ladder (a take-off: a jump, or a step or a
// drop off an edge), where she comes down, whether that place was in view when
// she left, how many different start frames of the jump still bring her down
// there unhurt, and for how long the goal block was in view before she touched
// it. The level is played headless, without drawing, through the real screens.
namespace RouteSurvey
{
    // The jump press is moved at most this far either way.
    constexpr int MAX_SHIFT = 20;
    // What a newcomer needs: this many start frames for every jump, and the
    // goal block this long in view before she reaches it (two seconds).
    constexpr int MIN_WINDOW = 8;
    constexpr int GOAL_SIGHT_FRAMES = 120;
    // Frames in the air after which a trial counts as lost.
    constexpr int MAX_AIR_FRAMES = 600;

    // Where an airborne stretch ended.
    struct Landing
    {
        // GROUND: on blocks; ENEMY: on top of an enemy; DOOR: through a door
        // to another map; GOAL: the level won in the air; NONE: hurt, dead,
        // or still falling when the survey gave up.
        enum class Kind { GROUND, ENEMY, LADDER, DOOR, GOAL, NONE };
        Kind kind = Kind::NONE;
        int frame = -1;
        int map = 0;
        // GROUND: the row of blocks she stands on and the run of standing
        // blocks in it that holds her; ENEMY: the row under her feet and her
        // columns; LADDER: the row and column of her middle.
        int row = -1;
        int first_column = -1;
        int last_column = -1;

        // The same place to stand, as a player means it: the same run of
        // ground, or the same ladder.
        bool samePlace(const Landing& other) const;
        // A place to stand (ground, an enemy, a ladder), not a door or the goal.
        bool standing() const { return kind == Kind::GROUND || kind == Kind::ENEMY || kind == Kind::LADDER; }
        std::string describe() const;
    };

    struct TakeOff
    {
        int frame = 0;      // her first frame in the air
        bool jump = false;  // the jump key took her up; else she stepped or dropped off
        int press = -1;     // a jump: the frame the jump key went down
        int x = 0;          // where she left from: her hit box's top-left corner, pixels
        int y = 0;
        Landing landing;
        // At least one whole block of the landing place lay inside the view
        // on her last frame before the take-off (ground, enemy and ladder
        // landings only; a door or the goal is no place to stand).
        bool landing_in_view = false;
        // A jump: how many start frames of the press, the recorded one among
        // them, lead to the same landing unhurt; the press moved earlier by
        // up to `earlier` frames and later by up to `later` frames still does.
        int window = 0;
        int earlier = 0;
        int later = 0;
        // The window reached MAX_SHIFT on that side.
        bool earlier_capped = false;
        bool later_capped = false;
    };

    struct Route
    {
        std::vector<TakeOff> take_offs;
        // The frame she touched the goal block, or -1.
        int goal_frame = -1;
        // Consecutive frames before that touch in which the whole goal block
        // lay inside the view.
        int goal_frames_in_view = 0;
        // The level has a goal block on some map she passed through.
        bool goal_block = false;
        // False when SDL could not be started.
        bool played = false;
    };

    // Plays `replay` on `level` and surveys it. Without `windows` the jumps'
    // windows are not measured (that is what costs time: every offset is a
    // fresh play of the level up to the landing).
    Route survey(const Replay& replay, Level::LevelName level, bool windows = true);

    // The replay with the jump key's run that starts at `press` moved by
    // `shift` frames (later when positive), every other key as it was.
    Replay shiftedJump(const Replay& replay, int press, int shift);

    // The table `build/replay --windows` prints.
    std::string table(const Route& route);
}
