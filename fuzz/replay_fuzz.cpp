// Any bytes as a replay file: the reader, and, for a replay it takes, the
// keys of its frames fed to the input as the replay player feeds them.
// Nothing may crash, hang, leak, or take memory in proportion to the frames
// a file asks for.
#include "core/input.hpp"
#include "replay/replay.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::string error;
    const std::optional<Replay> replay = Replay::parse(in, &error);
    if (!replay)
        return 0;
    // The first frames, and a spread over the rest.
    Input input;
    const int step = replay->frames() / 64 + 1;
    for (int frame = 0; frame < replay->frames(); frame += frame < 64 ? 1 : step)
    {
        replay->feed(input, frame);
        input.update();
        Replay::keysToString(replay->keysAt(frame));
    }
    return 0;
}
