#pragma once

#include "core/quoted.hpp"

#include <charconv>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The options a program takes, as the game and every tool read them: rows of
// --name, --name VALUE... or --name=VALUE, each with its line of help. The
// words that are not options are left to the program, in order.
class OptionTable
{
public:
    // Takes an option's values (as many as its `value` names); returns why
    // they are wrong, or empty. What it returns is told after the option's
    // name: "--every must be a whole number from 1 up, not 'x'".
    using Apply = std::function<std::string(const std::vector<std::string_view>& values)>;

    struct Option
    {
        const char* name;
        // The names of the values in the usage text, a word each ("N",
        // "FRAME OUT.png"); null for an option that takes none.
        const char* value;
        std::string help;
        Apply apply;
    };

    struct Parsed
    {
        std::vector<std::string_view> words;
        // The first thing wrong, and whether it is the way the command is
        // written (an unknown option, a missing value), which the usage
        // explains, rather than a wrong value, which one line does.
        std::string error;
        bool show_usage = false;
    };

    explicit OptionTable(std::vector<Option> options) : options_(std::move(options)) {}

    // Reads argv[1] onwards; a word past the first `max_words` that are not
    // options is one too many (an unknown option, for a program that takes
    // no words).
    Parsed parse(int argc, const char* const* argv, std::size_t max_words = 0) const;
    // A line per option (wrapped where long), as a usage text lists them.
    std::string help() const;

    // Where help starts on a line of a usage text.
    static constexpr std::size_t HELP_COLUMN = 22;
    // `left`, then `text` from the help column on, wrapped between words.
    static std::string helpLine(std::string left, std::string_view text);
    // `text` wrapped between words into lines of a usage text.
    static std::string wrapped(std::string_view text);

    static Apply flag(bool& out);
    static Apply text(std::string& out);
    template <typename T>
    static Apply number(T& out, T low = std::numeric_limits<T>::min(), T high = std::numeric_limits<T>::max())
    {
        return [&out, low, high](const std::vector<std::string_view>& values) {
            const std::optional<T> read = readNumber(values.front(), low, high);
            if (!read)
                return numberError(values.front(), low, high);
            out = *read;
            return std::string();
        };
    }

    // A whole number from `low` to `high`, with nothing before or after it.
    template <typename T> static std::optional<T> readNumber(std::string_view text, T low, T high)
    {
        T read {};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, read);
        if (error != std::errc() || stop != end || read < low || read > high)
            return std::nullopt;
        return read;
    }
    // "must be a whole number from 1 to 8, not 'x'"
    template <typename T> static std::string numberError(std::string_view text, T low, T high)
    {
        std::string range;
        if (high != std::numeric_limits<T>::max())
            range = " from " + std::to_string(low) + " to " + std::to_string(high);
        else if (low != std::numeric_limits<T>::min())
            range = " from " + std::to_string(low) + " up";
        return "must be a whole number" + range + ", not " + Quoted::text(text);
    }

private:
    std::vector<Option> options_;

    const Option* find(std::string_view name) const;
};
