#pragma once

#include "cli/option_table.hpp"
#include "world/level.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A tool's command line: its options through an option table (with --help
// added), then the words it takes, checked as they are read. Whatever is
// wrong is told in one line on standard error (a wrong level, with the list
// of levels after it), with the usage when it is the way the command is
// written, and the tool exits with status 2.
class ToolCommandLine
{
public:
    static constexpr int WRONG = 2;

    // `synopsis`: the usage lines after the program's name ("LEVEL
    // REPLAY.txt [OPTION]..."), `about`: what the tool does, for --help.
    ToolCommandLine(std::string synopsis, std::string about, std::vector<OptionTable::Option> options);
    // The table reads --help into this very object.
    ToolCommandLine(const ToolCommandLine&) = delete;
    ToolCommandLine& operator=(const ToolCommandLine&) = delete;

    // Reads the command line. Null when the tool is to exit at once with the
    // status it gives: 0 after --help, WRONG after telling what is wrong.
    std::optional<int> read(int argc, const char* const* argv, std::size_t min_words, std::size_t max_words);

    const std::vector<std::string_view>& words() const { return words_; }
    std::size_t wordCount() const { return words_.size(); }

    // Word `index` read as a level, or as a whole number from `low` to
    // `high`; none after telling what is wrong, which `name` names.
    std::optional<Level::LevelName> level(std::size_t index, std::string_view name = "LEVEL");
    std::optional<int> number(std::size_t index, std::string_view name, int low, int high);

    // Tells `error` (and the usage, when `show_usage`); returns WRONG.
    int wrong(const std::string& error, bool show_usage = false) const;
    std::string usage() const;

private:
    std::string program_ = "tool";
    std::string synopsis_;
    std::string about_;
    bool help_ = false;
    OptionTable table_;
    std::vector<std::string_view> words_;
};
