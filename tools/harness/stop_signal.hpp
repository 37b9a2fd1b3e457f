#pragma once

// Ctrl+C and SIGTERM, for the tools. SDL turns both into a quit event, which
// a tool playing frames headless never reads, so a tool says how it takes
// them before SDL starts:
// - endAtOnce: they end it at once, as they end any program (a tool with
//   nothing to finish);
// - note: they are noted, and the tool stops at the end of the frame it is
//   in (asked() after each frame; the replay player stops by itself), says
//   what it must, and ends with endAsAsked(), as the signal would have ended
//   it, so whoever started it sees it was stopped.
namespace StopSignal
{
    void endAtOnce();
    void note();
    bool asked();
    [[noreturn]] void endAsAsked();
}
