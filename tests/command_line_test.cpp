// The game's command line and the level names every tool accepts.
#include "core/command_line.hpp"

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

    struct Bad { std::vector<const char*> words; const char* error; };
    const Bad bad[] = {
        { { "--bogus" }, "unknown option '--bogus'" },
        { { "-h" }, "unknown option '-h'" },
        { { "level" }, "unknown option 'level'" },
        { { "--help=yes" }, "--help takes no value" },
        { { "--help", "--bogus" }, "unknown option '--bogus'" },
        { { "--window=yes" }, "--window takes no value" },
    };
    for (const Bad& b : bad)
        EXPECT_EQ(parse(b.words).error, b.error) << b.words.back();
}

TEST(CommandLine, UsageListsEveryOptionAndTheControls)
{
    const std::string usage = CommandLine::usage("VelquarranLand");
    for (const char* part : { "Usage: VelquarranLand", "--help", "--version", "--window", "Controls:", "Escape", "F11",
                             "controller" })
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
