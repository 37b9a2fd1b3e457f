// The rooms of src/ and who may include whom, as docs/architecture.md draws
// them: every include of the game's own headers keeps to this table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace
{
    namespace fs = std::filesystem;

    // The core headers every room may lean on.
    const std::set<std::string> VOCABULARY = {
        "core/unit.hpp",        "core/direction.hpp",  "core/counter.hpp",      "core/input.hpp",
        "core/controls.hpp",    "core/frame_count.hpp", "core/game_title.hpp", "core/frame_watcher.hpp",
        "core/quoted.hpp",
        "core/timers/timer.hpp", "core/timers/timer_repeat.hpp", "core/timers/timer_simple.hpp",
        "core/timers/timer_switch.hpp",
    };

    // The room of a file or header under src/: its folder, with the core
    // vocabulary and the frame loop told apart.
    std::string roomOf(const std::string& path)
    {
        if (path == "main.cpp")
            return "main";
        const std::string folder = path.substr(0, path.find('/'));
        if (folder != "core")
            return folder;
        std::string header = path.substr(0, path.rfind('.')) + ".hpp";
        return VOCABULARY.count(header) ? "vocabulary" : "loop";
    }

    // The rooms each room may include, besides itself and the vocabulary.
    const std::map<std::string, std::set<std::string>> MAY_INCLUDE = {
        { "vocabulary", {} },
        { "render", {} },
        { "controllers", {} },
        { "world", { "world", "blocks", "sprites", "progress", "render" } },
        { "blocks", { "world", "blocks", "sprites", "progress", "render" } },
        { "sprites", { "world", "blocks", "sprites", "progress", "render" } },
        { "progress", { "world", "blocks", "sprites", "progress", "render" } },
        { "screens", { "world", "blocks", "sprites", "progress", "render", "loop" } },
        { "loop", { "render", "controllers", "world" } },
        { "replay", { "loop", "screens", "world" } },
        { "cli", { "world" } },
        { "main", { "cli", "loop", "replay" } },
    };

    // The includes that reach past a room's line, each for a reason the
    // architecture note gives.
    const std::set<std::pair<std::string, std::string>> ALLOWED = {
        { "controllers/controllers.hpp", "render/sdl2.hpp" },
        { "core/game.cpp", "screens/title_state.hpp" },
        { "core/game.cpp", "screens/level_select_state.hpp" },
        { "core/game.cpp", "progress/inventory.hpp" },
        { "sprites/player_sprite.cpp", "core/game.hpp" },
        { "sprites/player_sprite.cpp", "screens/pause_state.hpp" },
        { "world/level.cpp", "core/game_state.hpp" },
    };
}

TEST(Rooms, EveryIncludeKeepsToTheRooms)
{
    const fs::path src = fs::path(VELQUARRAN_SOURCE_DIR) / "src";
    const std::regex include("^#include \"([a-z_/]+\\.hpp)\"");
    int files = 0;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(src))
    {
        const std::string extension = entry.path().extension().string();
        if (extension != ".cpp" && extension != ".hpp")
            continue;
        ++files;
        const std::string from = fs::relative(entry.path(), src).generic_string();
        const std::string room = roomOf(from);
        ASSERT_TRUE(MAY_INCLUDE.count(room)) << from << ": a room the table does not know, " << room;
        std::ifstream in(entry.path());
        std::string line;
        while (std::getline(in, line))
        {
            std::smatch found;
            if (!std::regex_search(line, found, include))
                continue;
            const std::string to = found[1];
            const std::string target = roomOf(to);
            const bool fine = target == room || target == "vocabulary" || MAY_INCLUDE.at(room).count(target) ||
                              ALLOWED.count({ from, to });
            EXPECT_TRUE(fine) << from << " (" << room << ") includes " << to << " (" << target << ")";
        }
    }
    EXPECT_GT(files, 100);
}
