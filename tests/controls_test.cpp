// The table of controls: every action and every controller control has one
// key, the replay letters are the table's, and the README says what the table
// says.
#include "core/controls.hpp"
#include "replay/replay.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
    using Action = Input::Action;

    // The rows of the README's table under "## Controls", cells trimmed.
    std::vector<std::vector<std::string>> readmeControls()
    {
        std::ifstream in(std::string(VELQUARRAN_SOURCE_DIR) + "/README.md");
        std::vector<std::vector<std::string>> rows;
        bool in_section = false;
        std::string line;
        while (std::getline(in, line))
        {
            if (line.starts_with("## "))
                in_section = line == "## Controls";
            if (!in_section || !line.starts_with("|") || line.starts_with("|---"))
                continue;
            std::vector<std::string> cells;
            std::istringstream parts(line.substr(1));
            std::string cell;
            while (std::getline(parts, cell, '|'))
            {
                const std::size_t first = cell.find_first_not_of(' ');
                const std::size_t last = cell.find_last_not_of(' ');
                cells.push_back(first == std::string::npos ? "" : cell.substr(first, last - first + 1));
            }
            rows.push_back(cells);
        }
        return rows;
    }
}

TEST(Controls, TheReadmeTableListsEveryKeyAsTheGameReadsIt)
{
    std::vector<std::vector<std::string>> expected = { { "Key", "Controller", "Action" } };
    for (const Control& control : Controls::table())
        expected.push_back({ control.name, Controls::padText(control), control.help });
    EXPECT_EQ(readmeControls(), expected);
}

TEST(Controls, EveryActionAndEveryControllerControlHasOneKey)
{
    std::map<Action, int> actions;
    std::map<Input::PadControl, int> pads;
    std::set<char> letters;
    for (const Control& control : Controls::table())
    {
        for (const Action action : control.actions)
            ++actions[action];
        for (const Input::PadControl pad : control.pad)
            ++pads[pad];
        if (control.letter)
        {
            EXPECT_TRUE(letters.insert(control.letter).second) << control.letter;
        }
    }
    for (int a = 0; a <= static_cast<int>(Action::ESCAPE); ++a)
        EXPECT_EQ(actions[static_cast<Action>(a)], 1) << "action " << a;
    for (std::size_t p = 0; p < Input::PAD_CONTROL_COUNT; ++p)
    {
        const auto pad = static_cast<Input::PadControl>(p);
        EXPECT_EQ(pads[pad], 1) << "controller control " << p;
        EXPECT_STRNE(Controls::padName(pad), "") << "controller control " << p;
    }

    // A replay holds exactly the keys that have a letter, under their letters.
    std::set<char> replay_letters;
    for (const Replay::KeyName& key : Replay::keys())
    {
        EXPECT_EQ(key.code, Controls::keyOf(key.action)) << key.name;
        EXPECT_EQ(key.name, Controls::of(key.action).letter);
        replay_letters.insert(key.name);
    }
    EXPECT_EQ(replay_letters, letters);
}
