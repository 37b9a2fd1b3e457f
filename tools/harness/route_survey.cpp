/*
 * Plays a recorded run headless, one frame at a time, and boils each frame down to a Sample.
 * Comparing two consecutive samples shows when she loses her support and when that stretch in the
 * air ends. The survey gathers the stretches as take-offs in one pass, counting on the way how
 * long the goal stayed in view. Only then does it measure each jump, by playing the level afresh
 * with the jump key's run moved a frame further each time. Both passes use the same sampling and
 * ending rules, so a trial's landing can be compared with the recorded one.
 */
#include "harness/route_survey.hpp"

#include "blocks/block_type_catalogue.hpp"
#include "core/unit.hpp"
#include "harness/replay_player.hpp"
#include "progress/event_system.hpp"
#include "screens/level_state.hpp"
#include "sprites/camera.hpp"
#include "sprites/player_sprite.hpp"
#include "world/map.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

namespace RouteSurvey
{
namespace
{
    constexpr int BLOCK = 16;
    constexpr int GOAL_ID = 92;

    // Ids she can stand on: solid for her from above, or a slope.
    const std::array<bool, BlockTypeCatalogue::SIZE + 1>& standable()
    {
        static const auto table = [] {
            // The extra slot lets ids from 1 to SIZE index the table directly.
            std::array<bool, BlockTypeCatalogue::SIZE + 1> ids{};
            using C = BlockTypeCatalogue::Component;
            for (const auto& entry : BlockTypeCatalogue::entries())
                for (const auto& component : entry.componentList())
                    if (component.kind == C::SOLID || component.kind == C::LOW_SLOPE_LEFT ||
                        component.kind == C::HIGH_SLOPE_LEFT || component.kind == C::LOW_SLOPE_RIGHT ||
                        component.kind == C::HIGH_SLOPE_RIGHT)
                        ids[static_cast<std::size_t>(entry.id)] = true;
            return ids;
        }();
        return table;
    }

    bool standableAt(const Map& map, int column, int row)
    {
        // Outside the map nothing is standable. The widening loops in placeOf rely on this to stop
        // at column -1 and at the map's width.
        if (column < 0 || row < 0 || column >= map.widthBlocks() || row >= map.heightBlocks())
            return false;
        // Blocks are stored row by row: on a map 224 wide, column 3 of row 2 is block 2 * 224 + 3
        // = 451.
        const int id = map.block(row * map.widthBlocks() + column);
        return id > 0 && id <= BlockTypeCatalogue::SIZE && standable()[static_cast<std::size_t>(id)];
    }

    // The view as the player sees it, in map pixels.
    struct View
    {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;

        // True only for a block that is wholly inside. With x = 8 and width = 320, column 0
        // (pixels 0 to 16) is cut off on the left and column 20 (320 to 336) on the right, so
        // columns 1 to 19 count.
        bool holdsBlock(int column, int row) const
        {
            const int left = column * BLOCK;
            const int top = row * BLOCK;
            return left >= x && left + BLOCK <= x + width && top >= y && top + BLOCK <= y + height;
        }
    };

    // One frame of the heroine, as far as the survey needs her.
    struct Sample
    {
        bool playing = false; // a level screen is on the stack
        int map = 0;
        int hp = 0;
        int vy = 0;
        bool supported = false; // on the ground or holding a ladder
        bool dead = false;
        bool won = false;
        int x = 0;
        int y = 0;
        View view;
        Landing place; // where she stands, when supported
    };

    // Where she stands right now: the run of standing blocks under her feet
    // (or, on a slope, the row her feet are in), or the ladder she holds.
    Landing placeOf(LevelState& level, int map_index, int frame)
    {
        PlayerSprite& hero = level.sprites().hero();
        Map& map = level.level().currentMap();
        Landing place;
        place.frame = frame;
        place.map = map_index;
        // The ladder is tested first, so blocks beside or beneath it never turn a hold on the
        // ladder into a ground landing.
        if (hero.onLadder())
        {
            place.kind = Landing::Kind::LADDER;
            place.row = Unit::SubPixelsToPixels(hero.hitboxCenterY()) / BLOCK;
            place.first_column = place.last_column = Unit::SubPixelsToPixels(hero.hitboxCenterX()) / BLOCK;
            return place;
        }
        // The columns under her, clipped to the map. The right edge is taken as one past her last
        // pixel: from 40 to 64 she covers columns 2 and 3, and without the -1 column 4 would count
        // too.
        const int first = std::max(0, hero.xPixels() / BLOCK);
        const int last = std::min(map.widthBlocks() - 1, (hero.rightPixels() - 1) / BLOCK);
        const int bottom = hero.bottomPixels();
        // The row just beneath her feet is tried first, then the row her lowest pixel is in, which
        // finds a slope. With bottom at 160 these are rows 10 and 9; at 165 both are row 10.
        for (const int row : { bottom / BLOCK, (bottom - 1) / BLOCK })
        {
            int left = -1;
            int right = -1;
            for (int column = first; column <= last; ++column)
                if (standableAt(map, column, row))
                {
                    if (left < 0)
                        left = column;
                    right = column;
                }
            if (left < 0)
                continue;
            // Widened past her own columns to the whole unbroken run, so that two landings on
            // different spots of one floor overlap in samePlace.
            while (standableAt(map, left - 1, row))
                --left;
            while (standableAt(map, right + 1, row))
                ++right;
            place.kind = Landing::Kind::GROUND;
            place.row = row;
            place.first_column = left;
            place.last_column = right;
            return place;
        }
        // On the ground with no block under her: she stands on an enemy.
        place.kind = Landing::Kind::ENEMY;
        place.row = bottom / BLOCK;
        place.first_column = first;
        place.last_column = last;
        return place;
    }

    Sample sample(ReplayPlayer& player)
    {
        Sample s;
        LevelState* level = player.level();
        // Without a level screen the default sample stands: playing is false, and the other fields
        // mean nothing.
        if (!level)
            return s;
        PlayerSprite& hero = level->sprites().hero();
        const Camera& camera = level->camera();
        s.playing = true;
        s.map = level->level().currentMapIndex();
        s.hp = hero.hp();
        s.vy = hero.vy_;
        s.dead = hero.isDead() || level->events().failed_;
        s.won = level->events().won_;
        s.supported = hero.onGround() || hero.onLadder();
        s.x = hero.xPixels();
        s.y = hero.yPixels();
        s.view = { camera.x(), camera.y(), camera.widthPixels(), camera.heightPixels() };
        // The place is worked out only when she is supported; otherwise it keeps the kind NONE.
        // The frame is the index of the one just played, as in the loops that call this.
        if (s.supported)
            s.place = placeOf(*level, s.map, player.frame() - 1);
        return s;
    }

    // A sample with no level screen is not in the air either, so a caller looking for a take-off
    // must also check that the sample before it was playing.
    bool inAir(const Sample& s) { return s.playing && !s.supported && !s.dead && !s.won; }

    bool jumpHeld(const Replay& replay, int frame) { return frame >= 0 && (replay.keysAt(frame) & Replay::Z); }

    // How an airborne stretch that began at `frame` ended, given the sample
    // of the frame that ended it.
    Landing endOf(const Sample& before, const Sample& now, int frame)
    {
        if (!now.playing || now.dead)
            return { .kind = Landing::Kind::NONE, .frame = frame };
        if (now.won)
            return { .kind = Landing::Kind::GOAL, .frame = frame, .map = now.map };
        if (now.map != before.map)
            return { .kind = Landing::Kind::DOOR, .frame = frame, .map = now.map };
        return now.place;
    }

    bool stretchEnded(const Sample& before, const Sample& now)
    {
        return !now.playing || now.dead || now.won || now.map != before.map || now.supported;
    }

    bool landingInView(const Landing& landing, const View& view)
    {
        // Also keeps the unset columns and row of a lost landing out of the loop.
        if (!landing.standing())
            return false;
        for (int column = landing.first_column; column <= landing.last_column; ++column)
            if (view.holdsBlock(column, landing.row))
                return true;
        return false;
    }

    // Plays `replay` up to the end of the first airborne stretch that begins
    // at or after frame `from`, and says where she came down and whether she
    // lost hit points on the way; nothing when that stretch never comes.
    std::optional<Landing> firstLandingFrom(const Replay& replay, Level::LevelName level, int from)
    {
        ReplayPlayer player(replay, level);
        player.setDrawing(false);
        Sample before;
        int hp_before = 0;
        int take_off = -1;
        while (!player.done())
        {
            player.step();
            const int frame = player.frame() - 1;
            const Sample now = sample(player);
            // The frame just before `from` has the last word on the hit points to compare with, so
            // a hit taken between the press and the take-off counts against the trial too.
            if (frame == from - 1 || (frame < from && now.playing))
                hp_before = now.hp;
            // She must have been supported in a level on the frame before; a level that opens with
            // her in mid-air starts no stretch.
            if (take_off < 0 && frame >= from && inAir(now) && before.playing && !inAir(before))
                take_off = frame;
            // A stretch can't end on its own first frame, even if the map changed on it.
            if (take_off >= 0 && frame > take_off && stretchEnded(before, now))
            {
                Landing landing = endOf(before, now, frame);
                if (now.playing && now.hp < hp_before)
                    landing.kind = Landing::Kind::NONE;
                return landing;
            }
            if (take_off >= 0 && frame - take_off > MAX_AIR_FRAMES)
                return Landing{};
            // Gives up on a take-off that doesn't come: with `from` at 95 the limit is 95 + 40 +
            // 600, so the trial stops after frame 735.
            if (take_off < 0 && frame > from + 2 * MAX_SHIFT + MAX_AIR_FRAMES)
                return std::nullopt;
            before = now;
        }
        return std::nullopt;
    }

    bool sameLanding(const Replay& replay, Level::LevelName level, const TakeOff& jump, int shift)
    {
        // Watching starts at the earlier of the recorded and the moved press. For a press at 100
        // moved by +5 that is frame 100, so walking off the edge while the press is delayed counts
        // as the landing to judge; moved by -5 it is frame 95.
        const std::optional<Landing> landing =
            firstLandingFrom(shiftedJump(replay, jump.press, shift), level, std::min(jump.press, jump.press + shift));
        return landing && landing->samePlace(jump.landing);
    }

    void measureWindow(const Replay& replay, Level::LevelName level, TakeOff& jump)
    {
        // Each side is walked outward from the recorded press and stops at the first offset that
        // fails, so a success beyond a failure is not counted. The press is never moved before
        // frame 0. One jump costs at most 20 + 20 + 1 = 41 plays.
        jump.earlier = 0;
        while (jump.earlier < MAX_SHIFT && jump.press - jump.earlier - 1 >= 0 &&
               sameLanding(replay, level, jump, -(jump.earlier + 1)))
            ++jump.earlier;
        jump.earlier_capped = jump.earlier == MAX_SHIFT;
        jump.later = 0;
        while (jump.later < MAX_SHIFT && sameLanding(replay, level, jump, jump.later + 1))
            ++jump.later;
        jump.later_capped = jump.later == MAX_SHIFT;
        // The unmoved press must reproduce the landing as well, or the window is 0 whatever the
        // sides gave. With 3 earlier and 5 later it is 9.
        jump.window = sameLanding(replay, level, jump, 0) ? 1 + jump.earlier + jump.later : 0;
    }

    const char* kindName(Landing::Kind kind)
    {
        switch (kind)
        {
            case Landing::Kind::GROUND: return "ground";
            case Landing::Kind::ENEMY: return "enemy";
            case Landing::Kind::LADDER: return "ladder";
            case Landing::Kind::DOOR: return "door";
            case Landing::Kind::GOAL: return "goal";
            case Landing::Kind::NONE: break;
        }
        return "lost";
    }

    template <typename... Args> void append(std::string& text, const char* format, Args... args)
    {
        // Longer output is cut to 199 characters. The arguments go through C varargs, so strings
        // must be passed as c_str().
        char buffer[200];
        std::snprintf(buffer, sizeof buffer, format, args...);
        text += buffer;
    }
}

bool Landing::samePlace(const Landing& other) const
{
    // A lost landing equals nothing, not even another lost one.
    if (kind != other.kind || map != other.map || kind == Kind::NONE)
        return false;
    // Sharing one column is enough: 3-7 and 7-10 are the same place, 3-7 and 8-10 are not.
    if (kind == Kind::GROUND || kind == Kind::ENEMY)
        return row == other.row && first_column <= other.last_column && other.first_column <= last_column;
    // The row is left out, so grabbing the ladder at another height still counts. For a door or
    // the goal the map alone decides.
    if (kind == Kind::LADDER)
        return first_column == other.first_column;
    return true;
}

std::string Landing::describe() const
{
    std::string text = kindName(kind);
    if (kind == Kind::GROUND || kind == Kind::ENEMY)
        append(text, " row %d, columns %d-%d", row, first_column, last_column);
    else if (kind == Kind::LADDER)
        append(text, " column %d", first_column);
    else if (kind == Kind::DOOR)
        append(text, " to map %d", map);
    return text;
}

Replay shiftedJump(const Replay& replay, int press, int shift)
{
    // Ends on the first frame without the key. If the key isn't down at `press`, the run is empty
    // and the copy keeps the same keys.
    int release = press;
    while (release < replay.frames() && jumpHeld(replay, release))
        ++release;
    constexpr unsigned JUMP_BITS = Replay::Z | Replay::letGo(Replay::Z);
    auto own = [&](int frame) { return frame >= press && frame < release; };
    Replay shifted;
    unsigned run_keys = 0;
    long long run_length = 0;
    for (int frame = 0; frame < replay.frames(); ++frame)
    {
        unsigned keys = replay.keysAt(frame);
        // The run is cleared from its old frames before it is written to the new ones, as the two
        // may overlap. A run on frames 10 to 12 moved by 2 leaves 10 and 11 and lands on 12 to 14.
        // What falls outside the replay is dropped, so the length stays the same.
        if (own(frame))
            keys &= ~JUMP_BITS;
        if (own(frame - shift))
            keys |= replay.keysAt(frame - shift) & JUMP_BITS;
        // Equal neighbouring frames are gathered into one run, written when the keys change; the
        // last run is written after the loop.
        if (run_length > 0 && keys != run_keys)
        {
            shifted.addRun(run_length, run_keys);
            run_length = 0;
        }
        run_keys = keys;
        ++run_length;
    }
    if (run_length > 0)
        shifted.addRun(run_length, run_keys);
    return shifted;
}

Route survey(const Replay& replay, Level::LevelName level, bool windows)
{
    Route route;
    ReplayPlayer player(replay, level);
    if (!player.ready())
        return route;
    player.setDrawing(false);
    route.played = true;

    std::map<int, std::vector<int>> goal_cells; // per map: the cells holding a goal block
    Sample before;
    int streak = 0;
    std::optional<TakeOff> flying;
    View left_from; // the view on her last frame before the take-off in flight
    while (!player.done())
    {
        player.step();
        const int frame = player.frame() - 1;
        const Sample now = sample(player);

        if (now.playing && route.goal_frame < 0)
        {
            if (now.won)
            {
                route.goal_frame = frame;
                // The streak stops at the frame before, so the winning frame itself is not
                // counted.
                route.goal_frames_in_view = streak;
            }
            else
            {
                const Map& map = player.level()->level().currentMap();
                auto cells = goal_cells.find(now.map);
                // Each map is searched once, on the first frame she is seen there, and the cells
                // found are kept for later visits.
                if (cells == goal_cells.end())
                {
                    std::vector<int> found;
                    for (int i = 0; i < map.blocksSize(); ++i)
                        if (map.block(i) == GOAL_ID)
                            found.push_back(i);
                    cells = goal_cells.emplace(now.map, std::move(found)).first;
                    route.goal_block = route.goal_block || !cells->second.empty();
                }
                const bool seen = std::any_of(cells->second.begin(), cells->second.end(), [&](int i) {
                    return now.view.holdsBlock(map.mapX(i), map.mapY(i));
                });
                // One frame without a whole goal block in view starts the count again. Frames
                // without a level screen neither add to it nor reset it.
                streak = seen ? streak + 1 : 0;
            }
        }

        // The running stretch is closed before a new one is looked for. One that is still open
        // when the replay ends is not recorded.
        if (flying && stretchEnded(before, now))
        {
            flying->landing = endOf(before, now, frame);
            flying->landing_in_view = landingInView(flying->landing, left_from);
            route.take_offs.push_back(*flying);
            flying.reset();
        }
        // Falling on after a door taken in mid-air is no new take-off, because the sample before
        // is in the air too.
        if (!flying && inAir(now) && before.playing && !inAir(before) && before.map == now.map)
        {
            TakeOff take_off;
            take_off.frame = frame;
            take_off.x = before.x;
            take_off.y = before.y;
            // A jump when the jump key went down in the last few frames and
            // she is on her way up.
            for (int f = frame; f >= std::max(1, frame - 3) && now.vy < 0; --f)
                if (jumpHeld(replay, f) && !jumpHeld(replay, f - 1))
                {
                    // The newest press wins. For a take-off at frame 50 the frames 50, 49, 48 and
                    // 47 are tried in turn; if the key is down from 48 on and up at 47, the press
                    // is 48.
                    take_off.jump = true;
                    take_off.press = f;
                    break;
                }
            flying = take_off;
            left_from = before.view;
        }
        before = now;
    }

    // Runs after the main pass because each trial is compared with the landing recorded there.
    if (windows)
        for (TakeOff& take_off : route.take_offs)
            if (take_off.jump)
                measureWindow(replay, level, take_off);
    return route;
}

std::string table(const Route& route)
{
    std::string text = " take-off  kind  from (x, y)     lands at  on                              in view  window\n";
    for (const TakeOff& t : route.take_offs)
    {
        append(text, "%9d  %-4s  (%5d, %4d)  %8d  %-30s  %-7s", t.frame, t.jump ? "jump" : "drop", t.x, t.y,
               t.landing.frame, t.landing.describe().c_str(),
               !t.landing.standing() ? "-" : t.landing_in_view ? "yes" : "NO");
        // With 20 earlier (capped) and 3 later this prints "24+ (<-20..+3)": the plus and the
        // angle bracket mark a window that may reach further.
        if (t.jump)
            append(text, "  %2d%s (%s%d..+%d%s)", t.window, t.earlier_capped || t.later_capped ? "+" : "",
                   t.earlier_capped ? "<" : "", -t.earlier, t.later, t.later_capped ? ">" : "");
        text += "\n";
    }
    // A level can be won without a goal block, so the win is looked at separately from the block.
    if (!route.goal_block)
        text += route.goal_frame >= 0 ? "goal: won by the level's rule, no goal block\n" : "goal: no goal block\n";
    else if (route.goal_frame >= 0)
        append(text, "goal: touched at frame %d, in view for the %d frames before\n", route.goal_frame,
               route.goal_frames_in_view);
    else
        text += "goal: not touched\n";
    return text;
}
}
