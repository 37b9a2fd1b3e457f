// The table of controls: every action and every controller control has one
// key, the replay letters are the table's, and the README says what the table
// says.
#include "core/controls.hpp"
#include "replay/replay.hpp"

#include "support/readme_table.hpp"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace
{
    using Action = Input::Action;
}

TEST(Controls, TheReadmeTableListsEveryKeyAsTheGameReadsIt)
{
    std::vector<std::vector<std::string>> expected = { { "Key", "Controller", "Action" } };
    for (const Control& control : Controls::table())
        expected.push_back({ control.name, Controls::padText(control), control.help });
    EXPECT_EQ(readme_table::rows("Key"), expected);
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
