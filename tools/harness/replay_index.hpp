#pragma once

#include "replay/replay.hpp"
#include "world/level.hpp"

#include <optional>
#include <string>
#include <vector>

// Which replay in tests/replays/ proves which level. The replay tests play
// them, level_bench measures a frame of each level along its replay, and the
// docs pictures (through build/replay) are drawn from them.
struct ProvingReplay
{
    Level::LevelName level;
    // Under tests/replays/; the fingerprint beside it has the same name with
    // ".fingerprint" for ".txt".
    const char* file;
};

class ReplayIndex
{
public:
    static const std::vector<ProvingReplay>& all();
    // The replay that proves `level`, or null when it has none.
    static const ProvingReplay* of(Level::LevelName level);

    // Where the replay and its fingerprint lie in the source tree.
    static std::string path(const ProvingReplay& replay);
    static std::string fingerprintPath(const ProvingReplay& replay);
    // The replay read and parsed; none, with `error` filled, when it cannot be.
    static std::optional<Replay> load(const ProvingReplay& replay, std::string* error = nullptr);
};
