#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text from outside (a word of a command line, a byte of a replay file) as a
// message shows it: in single quotes, a control byte spelled out as \xNN, and
// a long text cut after MOST_SHOWN bytes, with how long it was.
namespace Quoted
{
    constexpr std::size_t MOST_SHOWN = 60;

    std::string text(std::string_view text);
}
