/*
 * Reads a command line against a table of options and lays out their help. parse() walks argv once
 * from left to right, gathers as many values as an option names and hands them to its apply
 * function, which stores them or returns why not. The first error ends the walk, but options
 * applied before it keep their effect. Help lines and free text share one word wrapper.
 */
#include "cli/option_table.hpp"

#include "core/quoted.hpp"

#include <algorithm>

namespace
{
    constexpr std::size_t LINE_WIDTH = 79;

    // Counts the spaces between the names: "FRAME OUT.png" has one, so two values. The names must
    // therefore be separated by single spaces.
    std::size_t valueCount(const OptionTable::Option& option)
    {
        if (!option.value)
            return 0;
        const std::string_view names = option.value;
        return static_cast<std::size_t>(std::count(names.begin(), names.end(), ' ')) + 1;
    }

    // `text` after `line`, broken between words into lines of at most
    // LINE_WIDTH, every line but the first indented to `indent`.
    std::string wrap(std::string line, std::size_t indent, std::string_view text)
    {
        std::string lines;
        // False while `line` holds only its prefix or indent. The first word then follows without
        // an extra space, and a word longer than the line is placed anyway instead of leaving an
        // empty line before it.
        bool line_has_words = false;
        while (!text.empty())
        {
            const std::size_t end = text.find(' ');
            const std::string_view word = text.substr(0, end);
            text = end == std::string_view::npos ? std::string_view {} : text.substr(end + 1);
            // The 1 is the space before the word: after 70 characters a word of 8 just fits in 79,
            // one of 9 moves down.
            if (line_has_words && line.size() + 1 + word.size() > LINE_WIDTH)
            {
                lines += line + "\n";
                line = std::string(indent, ' ');
                line_has_words = false;
            }
            if (line_has_words)
                line += ' ';
            line += word;
            line_has_words = true;
        }
        return lines + line + "\n";
    }
}

OptionTable::Parsed OptionTable::parse(int argc, const char* const* argv, std::size_t max_words) const
{
    Parsed parsed;
    auto wrong = [&](std::string error, bool show_usage) {
        parsed.error = std::move(error);
        parsed.show_usage = show_usage;
        return parsed;
    };
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view word = argv[i];
        // A single dash does not make an option: "-h" is a word, reported as an unknown option
        // when the program takes no words.
        if (!word.starts_with("--"))
        {
            if (parsed.words.size() == max_words)
                return wrong(max_words == 0 ? "unknown option " + Quoted::text(word)
                                            : "one argument too many: " + Quoted::text(word),
                             true);
            // The view points into argv, which must outlive the result.
            parsed.words.push_back(word);
            continue;
        }
        // Split at the first equals sign, so a value may contain more: "--record=a=b" gives "a=b".
        // Without one, the name is the whole word.
        const std::size_t equals = word.find('=');
        const std::string_view name = word.substr(0, equals);
        const Option* option = find(name);
        if (!option)
            return wrong("unknown option " + Quoted::text(word), true);
        const std::size_t count = valueCount(*option);
        std::vector<std::string_view> values;
        if (equals != std::string_view::npos)
        {
            if (count != 1)
                return wrong(std::string(option->name) + (count == 0 ? " takes no value" : " takes " +
                                                          std::string(option->value) + " as separate words"),
                             true);
            values.push_back(word.substr(equals + 1));
        }
        else
        {
            // Words left after this one. The test cannot fail for a count of 0, so option->value
            // is not null in the message.
            if (argc - 1 - i < static_cast<int>(count))
                return wrong(std::string(option->name) + " needs " + option->value, true);
            // Advancing `i` keeps the outer loop from reading the values again. They are taken as
            // they stand, even when they begin with "--".
            for (std::size_t v = 0; v < count; ++v)
                values.push_back(argv[++i]);
        }
        if (std::string error = option->apply(values); !error.empty())
            return wrong(std::string(option->name) + " " + error, false);
    }
    return parsed;
}

std::string OptionTable::help() const
{
    std::string text;
    for (const Option& option : options_)
        text += helpLine(std::string("  ") + option.name + (option.value ? std::string(" ") + option.value : ""),
                         option.help);
    return text;
}

std::string OptionTable::helpLine(std::string left, std::string_view text)
{
    // Leaves at least two spaces before the help: a left part of 17 is padded to column 22, but
    // one of 25 pushes its first help line to 27, with later lines still at 22.
    left.resize(std::max(left.size() + 2, HELP_COLUMN), ' ');
    return wrap(std::move(left), HELP_COLUMN, text);
}

std::string OptionTable::wrapped(std::string_view text) { return wrap({}, 0, text); }

OptionTable::Apply OptionTable::flag(bool& out)
{
    // Keeps a reference, so `out` must live as long as the returned function is used.
    return [&out](const std::vector<std::string_view>&) {
        out = true;
        return std::string();
    };
}

OptionTable::Apply OptionTable::text(std::string& out)
{
    return [&out](const std::vector<std::string_view>& values) {
        out = values.front();
        return std::string();
    };
}

// Names must match whole and in case, with no abbreviations; of two rows with one name the first
// is found. The pointer refers into options_.
const OptionTable::Option* OptionTable::find(std::string_view name) const
{
    for (const Option& option : options_)
        if (name == option.name)
            return &option;
    return nullptr;
}
