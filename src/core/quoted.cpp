/*
 * Cuts the text before escaping it, so the limit counts input bytes, not the longer spelled-out
 * form.
 */
#include "core/quoted.hpp"

#include <cstdio>

std::string Quoted::text(std::string_view text)
{
    std::size_t shown = text.size();
    if (shown > MOST_SHOWN)
    {
        // Not inside a character of several bytes.
        shown = MOST_SHOWN;
        // If a two-byte character fills bytes 59 and 60, the cut moves back from 60 to 59.
        while (shown > 0 && (static_cast<unsigned char>(text[shown]) & 0xC0) == 0x80)
            --shown;
    }
    std::string quoted(1, '\'');
    for (const char c : text.substr(0, shown))
    {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F)
        {
            char spelled[5];
            std::snprintf(spelled, sizeof spelled, "\\x%02x", byte);
            quoted += spelled;
        }
        else
            quoted += c;
    }
    if (shown < text.size())
        return quoted + "...' (" + std::to_string(text.size()) + " bytes)";
    return quoted + '\'';
}
