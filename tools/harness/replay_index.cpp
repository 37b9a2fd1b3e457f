/*
 * Pairs levels with replay files in a fixed table and turns an entry into paths or a parsed
 * replay. of() finds the entry for a level, and path(), fingerprintPath() and load() work from
 * that entry. Paths start at the source directory set when the harness was built, so the working
 * directory does not matter if that is absolute.
 */
#include "harness/replay_index.hpp"

#include <fstream>

#ifndef VELQUARRAN_SOURCE_DIR
#error "the harness is built with VELQUARRAN_SOURCE_DIR, where tests/replays/ lies"
#endif

namespace
{
    const std::vector<ProvingReplay> INDEX = {
        { .level = Level::LV_CITY_1, .file = "blueberry_burroughs.txt" },
        { .level = Level::LV_SEWER_1, .file = "soupy_sewers.txt" },
        { .level = Level::LV_WOODS_1, .file = "wasabi_woods.txt" },
        { .level = Level::LV_MOUNTAIN_1, .file = "mustard_mountain.txt" },
        { .level = Level::LV_SAW, .file = "sawdust_crush.txt" },
        { .level = Level::LV_WOODS_2, .file = "windy_woods.txt" },
        { .level = Level::LV_CITY_2, .file = "skyscraper_caper.txt" },
        { .level = Level::LV_CITY_3, .file = "sum_demo.txt" },
        { .level = Level::LV_CITY_4, .file = "the_streets_o_storms.txt" },
        { .level = Level::LV_SNEAK, .file = "golden_gear_solid.txt" },
    };

    std::string replayFolder() { return std::string(VELQUARRAN_SOURCE_DIR) + "/tests/replays/"; }
}

const std::vector<ProvingReplay>& ReplayIndex::all() { return INDEX; }

// The pointer leads into INDEX, which never changes, so callers may keep it and must not delete
// it.
const ProvingReplay* ReplayIndex::of(Level::LevelName level)
{
    for (const ProvingReplay& replay : INDEX)
        if (replay.level == level)
            return &replay;
    return nullptr;
}

std::string ReplayIndex::path(const ProvingReplay& replay) { return replayFolder() + replay.file; }

std::string ReplayIndex::fingerprintPath(const ProvingReplay& replay)
{
    std::string name = replay.file;
    // Cuts at the last dot: in "soupy_sewers.txt" that is position 12, which leaves "soupy_sewers"
    // for the new ending.
    return replayFolder() + name.substr(0, name.rfind('.')) + ".fingerprint";
}

std::optional<Replay> ReplayIndex::load(const ProvingReplay& replay, std::string* error)
{
    const std::string file = path(replay);
    std::ifstream in(file);
    if (!in)
    {
        if (error)
            *error = file + ": cannot read";
        return std::nullopt;
    }
    // The parser writes its reason here even when the caller passed no `error`; the file's path is
    // put in front below.
    std::string why;
    std::optional<Replay> parsed = Replay::parse(in, &why);
    if (!parsed && error)
        *error = file + ": " + why;
    return parsed;
}
