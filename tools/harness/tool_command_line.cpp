/*
 * Parses a tool's arguments through an option table, keeps the remaining words, and converts them
 * to levels or numbers on request. Call read() first and go on only if it returns nothing, since
 * the converters index the words it stored. Errors go through wrong(), which prints them and
 * returns the exit status.
 */
#include "harness/tool_command_line.hpp"

#include "cli/level_argument.hpp"

#include <cstdio>
#include <filesystem>

namespace
{
    std::vector<OptionTable::Option> withHelp(std::vector<OptionTable::Option> options, bool& help)
    {
        options.insert(options.begin(), { .name = "--help", .value = nullptr, .help = "print this help and exit",
                                          .apply = OptionTable::flag(help) });
        return options;
    }
}

ToolCommandLine::ToolCommandLine(std::string synopsis, std::string about, std::vector<OptionTable::Option> options)
    : synopsis_(std::move(synopsis)), about_(std::move(about)), table_(withHelp(std::move(options), help_))
{
}

std::optional<int> ToolCommandLine::read(int argc, const char* const* argv, std::size_t min_words,
                                         std::size_t max_words)
{
    // With an empty argv the name stays "tool".
    if (argc > 0)
        program_ = std::filesystem::path(argv[0]).filename().string();
    const OptionTable::Parsed parsed = table_.parse(argc, argv, max_words);
    if (!parsed.error.empty())
        return wrong(parsed.error, parsed.show_usage);
    // Comes before the word count check, so --help works without the required words.
    if (help_)
    {
        std::printf("%s", usage().c_str());
        return 0;
    }
    words_ = parsed.words;
    if (words_.size() < min_words)
        return wrong("too few arguments", true);
    return std::nullopt;
}

std::optional<Level::LevelName> ToolCommandLine::level(std::size_t index, std::string_view name)
{
    // at() throws when the index is past the words given, so ask only for words that min_words
    // guarantees or wordCount() confirms.
    const std::string_view text = words_.at(index);
    const std::optional<Level::LevelName> level = LevelArgument::parse(text);
    if (!level)
        wrong(std::string(name) + " " + LevelArgument::error(text));
    return level;
}

std::optional<int> ToolCommandLine::number(std::size_t index, std::string_view name, int low, int high)
{
    const std::string_view text = words_.at(index);
    const std::optional<int> number = OptionTable::readNumber(text, low, high);
    if (!number)
        wrong(std::string(name) + " " + OptionTable::numberError(text, low, high));
    return number;
}

int ToolCommandLine::wrong(const std::string& error, bool show_usage) const
{
    std::fprintf(stderr, "%s: %s\n", program_.c_str(), error.c_str());
    if (show_usage)
        std::fprintf(stderr, "%s", usage().c_str());
    return WRONG;
}

std::string ToolCommandLine::usage() const
{
    std::string text;
    std::string_view lines = synopsis_;
    bool first = true;
    while (!lines.empty())
    {
        const std::size_t end = lines.find('\n');
        // Later lines are indented by seven spaces, the width of "usage: ".
        text += std::string(first ? "usage: " : "       ");
        text += program_ + " " + std::string(lines.substr(0, end)) + "\n";
        // The last line has no newline to find. Without this test npos + 1 would wrap to 0 and the
        // loop would never end.
        lines = end == std::string_view::npos ? std::string_view {} : lines.substr(end + 1);
        first = false;
    }
    return text + OptionTable::wrapped(about_) + "\nOptions:\n" + table_.help();
}
