// The game's command line, the option table the tools share with it, and the
// level names every program accepts.
#include "cli/command_line.hpp"
#include "cli/level_argument.hpp"
#include "cli/option_table.hpp"
#include "cli/renderer_argument.hpp"
#include "core/quoted.hpp"

#include "support/readme_table.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace
{
    // Puts a program name in front of the words, as main receives them, and parses the result. The
    // vector is a by-value copy, so the insert leaves the caller's list alone, but its pointers
    // are borrowed: a string behind a c_str() must live until the call returns.
    CommandLine parse(std::vector<const char*> words)
    {
        words.insert(words.begin(), "VelquarranLand");
        return CommandLine::parse(static_cast<int>(words.size()), words.data());
    }
}

TEST(CommandLine, ReadsItsOptionsAndRefusesAnythingElse)
{
    // No words at all is a valid command line: no error, no help and no window, so the game can
    // start without options.
    EXPECT_TRUE(parse({}).error.empty());
    EXPECT_FALSE(parse({}).help);
    EXPECT_TRUE(parse({ "--help" }).help);
    EXPECT_TRUE(parse({ "--version" }).version);
    EXPECT_FALSE(parse({}).window);
    EXPECT_TRUE(parse({ "--window" }).window);

    // A value the game cannot use is told in one line (a level with the list
    // of levels after it, below); a word it does not know, or an option given
    // the wrong way, comes with the usage.
    struct Bad { std::vector<const char*> words; std::string error; bool usage; };
    // What a user typed is shown cut short and with its control bytes spelled out.
    const std::string long_value(100000, '7');
    // Each row gives the words, the first line of the error and whether the usage goes with it. A
    // long value is cut to Quoted::MOST_SHOWN characters but reported with its full 100000 bytes,
    // and the escape byte 0x1b comes out as the four characters \x1b. A good option before a bad
    // one does not hide the error, as in --help --bogus. An empty value, as in --record=, is
    // refused as a missing FILE.
    const Bad bad[] = {
        { { "--level", long_value.c_str() },
          "--level must be a level's number, name or shown name, not '" + std::string(Quoted::MOST_SHOWN, '7') +
              "...' (100000 bytes). The levels:",
          false },
        { { "--bogus\x1b[31m" }, "unknown option '--bogus\\x1b[31m'", true },
        { { "--bogus" }, "unknown option '--bogus'", true },
        { { "-h" }, "unknown option '-h'", true },
        { { "level" }, "unknown option 'level'", true },
        { { "--help=yes" }, "--help takes no value", true },
        { { "--help", "--bogus" }, "unknown option '--bogus'", true },
        { { "--level" }, "--level needs LEVEL", true },
        { { "--level", "10" }, "--level must be a level's number, name or shown name, not '10'. The levels:", false },
        { { "--record", "out.txt" }, "--record needs --level", false },
        { { "--level", "0", "--record=" }, "--record needs FILE", false },
        { { "--level", "0", "--force" }, "--force needs --record", false },
        { { "--window=yes" }, "--window takes no value", true },
        { { "--renderer" }, "--renderer needs NAME", true },
    };
    for (const Bad& b : bad)
    {
        const CommandLine command = parse(b.words);
        // Compares the first line alone, because a level error goes on with the list of levels.
        // When there is no newline, find returns npos and substr keeps the whole message, so
        // one-line errors are compared in full.
        EXPECT_EQ(command.error.substr(0, command.error.find('\n')), b.error) << b.words.back();
        EXPECT_EQ(command.show_usage, b.usage) << b.words.back();
    }
}

TEST(CommandLine, StartsInALevelAndRecordsIt)
{
    // The level is optional rather than a number with a default, since 0 is itself a level,
    // LV_CITY_1, and could not also mean that none was given.
    const CommandLine plain = parse({});
    EXPECT_EQ(plain.level, std::nullopt);
    EXPECT_TRUE(plain.record.empty());

    // The three options depend on each other in a chain: --force needs --record and --record needs
    // --level, so this is the smallest command line that may carry --force.
    const CommandLine record = parse({ "--level", "LV_WOODS_1", "--record", "woods.txt", "--force" });
    EXPECT_TRUE(record.error.empty()) << record.error;
    EXPECT_EQ(record.level, Level::LV_WOODS_1);
    EXPECT_EQ(record.record, "woods.txt");
    EXPECT_TRUE(record.force);
    // A value may follow an equals sign or be the next word. As a word of its own it can hold a
    // space, as the shown name here does.
    EXPECT_EQ(parse({ "--level=3" }).level, Level::LV_MOUNTAIN_1);
    EXPECT_EQ(parse({ "--level", "wasabi woods" }).level, Level::LV_WOODS_1);
}

TEST(CommandLine, UsageListsEveryOptionAndTheControls)
{
    const std::string usage = CommandLine::usage("VelquarranLand");
    // Each part is searched for on its own, so their order is not checked. The row for level 2
    // includes its padding and newline, which fixes the column layout of the list as well as its
    // words.
    for (const char* part : { "Usage: VelquarranLand", "--help", "--version", "--window", "--level LEVEL",
                              "--record FILE", "--force", "--renderer NAME", "Levels",
                              "  2  LV_WOODS_1     Wasabi Woods\n", "Controls:", "Escape", "F11", "controller" })
        EXPECT_NE(usage.find(part), std::string::npos) << part;
}

TEST(CommandLine, LevelsAreNamedByNumberNameOrShownNameInAnyCase)
{
    const std::pair<const char*, Level::LevelName> good[] = {
        { "0", Level::LV_CITY_1 },
        { "9", Level::LV_SNEAK },
        { "LV_WOODS_1", Level::LV_WOODS_1 },
        { "lv_woods_1", Level::LV_WOODS_1 },
        { "Wasabi Woods", Level::LV_WOODS_1 },
        { "wasabi woods", Level::LV_WOODS_1 },
        { "THE STREETS O' STORMS", Level::LV_CITY_4 },
        { "golden gear solid", Level::LV_SNEAK },
    };
    for (const auto& [text, level] : good)
        EXPECT_EQ(LevelArgument::parse(text), level) << text;
    // The whole text has to match: 10 is one past the last level, 1x and a leading space spoil a
    // number, and a part of a name, a doubled space or a trailing space spoils a name. LV_LIMIT is
    // the end marker of the enumeration and must not be accepted as a level.
    for (const char* bad : { "", "10", "-1", "1x", " 1", "LV_LIMIT", "MISSINGNAME", "Wasabi", "Wasabi  Woods",
                             "Wasabi Woods " })
        EXPECT_EQ(LevelArgument::parse(bad), std::nullopt) << '"' << bad << '"';
}

// What a wrong level is told with: every level that could have been meant,
// a line each, in the order of the level select screen, and each line's
// words are what the command line takes.
TEST(CommandLine, AWrongLevelIsToldWithTheListOfLevels)
{
    // The message starts at "must be", without an option name, so that each program can put its
    // own in front: --level in the game, LEVEL in the replay tool.
    std::istringstream lines(LevelArgument::error("11"));
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "must be a level's number, name or shown name, not '11'. The levels:");
    // Declared outside the loop because it also counts the lines, and that count is checked once
    // the list has ended.
    int level = 0;
    for (; std::getline(lines, line); ++level)
    {
        std::istringstream words(line);
        std::string number;
        std::string name;
        std::string shown;
        // Extraction skips the padding between columns, so this test does not depend on their
        // widths.
        words >> number >> name;
        // A shown name can contain spaces, so after the gap is skipped the rest of the line is
        // taken whole. Trailing spaces would stay in it and fail the comparison.
        std::getline(words >> std::ws, shown);
        EXPECT_EQ(number, std::to_string(level)) << line;
        EXPECT_EQ(LevelArgument::parse(name), static_cast<Level::LevelName>(level)) << line;
        EXPECT_EQ(shown, Level::NameOLevel(level)) << line;
    }
    // Catches a list that stops early or runs on, which the checks inside the loop would not
    // notice when a line is missing at the end.
    EXPECT_EQ(level, Level::LV_LIMIT);
}

// The README's table of levels gives each one's number, name and shown name.
TEST(CommandLine, TheReadmeLevelTableNamesEveryLevelAsTheCommandLineTakesIt)
{
    const std::vector<std::vector<std::string>> rows = readme_table::rows("#");
    // Has to stop the test on failure, since the loop below indexes one row per level after the
    // heading row and would read past the end of a shorter table.
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Level::LV_LIMIT) + 1);
    // Compares the first three headings, so the table may have further columns to the right.
    EXPECT_EQ(std::vector<std::string>(rows[0].begin(), rows[0].begin() + 3),
              (std::vector<std::string>{ "#", "Name", "Level" }));
    for (int level = 0; level < Level::LV_LIMIT; ++level)
    {
        const std::vector<std::string>& row = rows[static_cast<std::size_t>(level) + 1];
        ASSERT_GE(row.size(), 3u);
        EXPECT_EQ(row[0], std::to_string(level));
        // Drops the first and last character: a cell of 12 characters holding LV_WOODS_1 in
        // backticks becomes substr(1, 10), the bare name.
        const std::string name = row[1].substr(1, row[1].size() - 2); // in backticks
        EXPECT_EQ(LevelArgument::parse(name), static_cast<Level::LevelName>(level)) << row[1];
        EXPECT_EQ(row[2], Level::NameOLevel(level));
    }
}

// The renderers are SDL's own, as it names them; software is always among them.
TEST(CommandLine, RenderersAreNamedAsSdlNamesThem)
{
    EXPECT_TRUE(parse({}).renderer.empty());
    // The set of renderers depends on how SDL was built, so the expected error text is put
    // together from this list instead of being written out.
    const std::vector<std::string> names = RendererArgument::names();
    ASSERT_NE(std::find(names.begin(), names.end(), "software"), names.end());
    std::string listed;
    for (const std::string& name : names)
    {
        // Kept in a named string because parse borrows the pointer from c_str().
        const std::string option = "--renderer=" + name;
        const CommandLine command = parse({ option.c_str() });
        EXPECT_TRUE(command.error.empty()) << command.error;
        EXPECT_EQ(command.renderer, name);
        // Builds the list as the error words it: for names a, b and c it grows from "a" to "a, b"
        // to "a, b and c". The empty check comes first, so a single name gets no "and" before it.
        listed += (listed.empty() ? "" : name == names.back() ? " and " : ", ") + name;
    }
    // Case is ignored on input, but the stored name has SDL's own spelling, so later code can
    // compare it exactly.
    EXPECT_EQ(parse({ "--renderer", "Software" }).renderer, "software");
    for (const char* bad : { "vulkan", "soft", "", "software " })
    {
        const CommandLine command = parse({ "--renderer", bad });
        EXPECT_EQ(command.error, "--renderer must be one of " + listed + ", not '" + bad + "'");
        EXPECT_FALSE(command.show_usage);
        EXPECT_TRUE(command.renderer.empty());
    }
}

// The option table every tool reads its options through, as the game does.
TEST(OptionTable, ReadsValuesAndNumbersAndRefusesWhatItCannotUse)
{
    struct Read
    {
        int every = 30;
        std::uint32_t seed = 1;
        std::vector<std::string> shot;
        bool plain = false;
    };
    // The table writes its results straight into read through the apply functions, so read has to
    // outlive the table.
    auto table = [](Read& read) {
        return OptionTable({
            { .name = "--every", .value = "N", .help = "", .apply = OptionTable::number(read.every, 1, 99) },
            { .name = "--seed", .value = "S", .help = "", .apply = OptionTable::number(read.seed) },
            { .name = "--shot", .value = "FRAME OUT.png", .help = "",
              .apply =
                  [&read](const std::vector<std::string_view>& values) {
                      // Copies the two words into strings of its own. The empty string returned
                      // means the values were accepted; text there would be the error.
                      read.shot.assign(values.begin(), values.end());
                      return std::string();
                  } },
            { .name = "--plain", .value = nullptr, .help = "", .apply = OptionTable::flag(read.plain) },
        });
    };
    struct Case
    {
        std::vector<const char*> words;
        const char* error;
        bool usage;
    };
    // The first row is the one that succeeds and mixes both spellings of a value. 4294967296 is
    // one more than a 32-bit unsigned number can hold, and it is refused rather than wrapped to 0.
    // An option with two values cannot take them after an equals sign.
    const Case cases[] = {
        { { "3", "--every", "7", "--seed=42", "--shot", "5", "a.png", "--plain" }, "", false },
        { { "--every", "abc" }, "--every must be a whole number from 1 to 99, not 'abc'", false },
        { { "--every", "100" }, "--every must be a whole number from 1 to 99, not '100'", false },
        { { "--every", "7x" }, "--every must be a whole number from 1 to 99, not '7x'", false },
        { { "--every=" }, "--every must be a whole number from 1 to 99, not ''", false },
        { { "--seed", "-1" }, "--seed must be a whole number, not '-1'", false },
        { { "--seed", "4294967296" }, "--seed must be a whole number, not '4294967296'", false },
        { { "--every" }, "--every needs N", true },
        { { "--shot", "5" }, "--shot needs FRAME OUT.png", true },
        { { "--shot=5" }, "--shot takes FRAME OUT.png as separate words", true },
        { { "--plain=yes" }, "--plain takes no value", true },
        { { "--bogus" }, "unknown option '--bogus'", true },
        { { "3", "4" }, "one argument too many: '4'", true },
    };
    for (const Case& c : cases)
    {
        std::vector<const char*> argv = c.words;
        argv.insert(argv.begin(), "tool");
        // A new Read for each case keeps the values of one from showing up in the next.
        Read read;
        // The last argument is how many plain words are allowed: with 1, the word 3 is accepted
        // and a following 4 is one too many.
        const OptionTable::Parsed parsed = table(read).parse(static_cast<int>(argv.size()), argv.data(), 1);
        EXPECT_EQ(parsed.error, c.error) << argv.back();
        EXPECT_EQ(parsed.show_usage, c.usage) << argv.back();
        // An expected error ends the case here, as its values mean nothing. The checks below
        // therefore hold the numbers of the one row with an empty error.
        if (*c.error)
            continue;
        EXPECT_EQ(parsed.words, (std::vector<std::string_view>{ "3" }));
        EXPECT_EQ(read.every, 7);
        EXPECT_EQ(read.seed, 42u);
        EXPECT_EQ(read.shot, (std::vector<std::string>{ "5", "a.png" }));
        EXPECT_TRUE(read.plain);
    }
}

// Every tool that takes a number refuses a bad one in one line naming what
// was wrong, with status 2, before doing anything.
TEST(ToolCommandLine, EveryToolRefusesABadNumberInOneLine)
{
    const std::pair<const char*, const char*> cases[] = {
        { "monkey 3 --frames abc", "monkey: --frames must be a whole number from 0 up, not 'abc'" },
        { "monkey 3 --seed x", "monkey: --seed must be a whole number, not 'x'" },
        { "replay 0 --every x", "replay: --every must be a whole number from 1 up, not 'x'" },
        { "replay 0 --shot 1x out.png", "replay: --shot FRAME must be a whole number from 0 to 9999999, not '1x'" },
        { "replay 10", "replay: LEVEL must be a level's number, name or shown name, not '10'. The levels:" },
        { "map_preview 0 0 out.png --scale 9", "map_preview: --scale must be a whole number from 1 to 8, not '9'" },
        { "map_preview 0 first out.png", "map_preview: MAP must be a whole number from 0 to 1000, not 'first'" },
        { "picture scale 0 in.png out.png", "picture: N must be a whole number from 1 to 16, not '0'" },
    };
    for (const auto& [command, said] : cases)
    {
        // The order of the redirections matters: standard error is first joined to the pipe, then
        // standard output is thrown away. The other way round, both would go to /dev/null and
        // nothing would be read.
        const std::string run = std::string(VELQUARRAN_RUNTIME_DIR) + "/" + command + " 2>&1 >/dev/null";
        std::FILE* pipe = popen(run.c_str(), "r");
        ASSERT_NE(pipe, nullptr) << command;
        std::string output;
        char buffer[256];
        // fgets returns at most 255 characters at a time, so a longer line arrives in pieces that
        // are joined again here.
        while (std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        // pclose waits for the tool and returns a wait status, not the exit code. It has to be
        // taken apart with the macros, and a tool killed by a signal fails the first of them.
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << command;
        // A wrong level is followed by the list of levels, a line each.
        const std::string list = std::string(said).ends_with("The levels:") ? LevelArgument::list() : "";
        // The whole of standard error is compared, so an extra line, such as a usage text or a
        // warning, fails the case too.
        EXPECT_EQ(output, std::string(said) + "\n" + list) << command;
    }
}
