// The game's command line and the level names every tool accepts.
#include "cli/command_line.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    CommandLine parse(std::vector<const char*> words)
    {
        words.insert(words.begin(), "VelquarranLand");
        return CommandLine::parse(static_cast<int>(words.size()), words.data());
    }
}

TEST(CommandLine, ReadsItsOptionsAndRefusesAnythingElse)
{
    EXPECT_TRUE(parse({}).error.empty());
    EXPECT_FALSE(parse({}).help);
    EXPECT_TRUE(parse({ "--help" }).help);
    EXPECT_TRUE(parse({ "--version" }).version);
    EXPECT_FALSE(parse({}).window);
    EXPECT_TRUE(parse({ "--window" }).window);

    // A value the game cannot use is told in one line; a word it does not
    // know, or an option given the wrong way, comes with the usage.
    struct Bad { std::vector<const char*> words; const char* error; bool usage; };
    const Bad bad[] = {
        { { "--bogus" }, "unknown option '--bogus'", true },
        { { "-h" }, "unknown option '-h'", true },
        { { "level" }, "unknown option 'level'", true },
        { { "--help=yes" }, "--help takes no value", true },
        { { "--help", "--bogus" }, "unknown option '--bogus'", true },
        { { "--level" }, "--level needs LEVEL", true },
        { { "--level", "10" },
          "--level must be a level number from 0 to 9 or a name from LV_CITY_1 to LV_SNEAK, not '10'", false },
        { { "--record", "out.txt" }, "--record needs --level", false },
        { { "--level", "0", "--record=" }, "--record needs FILE", false },
        { { "--level", "0", "--force" }, "--force needs --record", false },
        { { "--window=yes" }, "--window takes no value", true },
    };
    for (const Bad& b : bad)
    {
        const CommandLine command = parse(b.words);
        EXPECT_EQ(command.error, b.error) << b.words.back();
        EXPECT_EQ(command.show_usage, b.usage) << b.words.back();
    }
}

TEST(CommandLine, StartsInALevelAndRecordsIt)
{
    const CommandLine plain = parse({});
    EXPECT_EQ(plain.level, std::nullopt);
    EXPECT_TRUE(plain.record.empty());

    const CommandLine record = parse({ "--level", "LV_WOODS_1", "--record", "woods.txt", "--force" });
    EXPECT_TRUE(record.error.empty()) << record.error;
    EXPECT_EQ(record.level, Level::LV_WOODS_1);
    EXPECT_EQ(record.record, "woods.txt");
    EXPECT_TRUE(record.force);
    EXPECT_EQ(parse({ "--level=3" }).level, Level::LV_MOUNTAIN_1);
}

TEST(CommandLine, UsageListsEveryOptionAndTheControls)
{
    const std::string usage = CommandLine::usage("VelquarranLand");
    for (const char* part : { "Usage: VelquarranLand", "--help", "--version", "--window", "--level LEVEL",
                              "--record FILE", "--force", "Controls:", "Escape", "F11", "controller" })
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

TEST(CommandLine, LevelsAreNamedByNumberOrEnumerator)
{
    EXPECT_EQ(CommandLine::parseLevel("0"), Level::LV_CITY_1);
    EXPECT_EQ(CommandLine::parseLevel("9"), Level::LV_SNEAK);
    EXPECT_EQ(CommandLine::parseLevel("LV_WOODS_1"), Level::LV_WOODS_1);
    EXPECT_EQ(CommandLine::parseLevel("LV_SNEAK"), Level::LV_SNEAK);
    for (const char* bad : { "", "10", "-1", "1x", " 1", "lv_woods_1", "LV_LIMIT", "Wasabi Woods" })
        EXPECT_EQ(CommandLine::parseLevel(bad), std::nullopt) << '"' << bad << '"';
}
