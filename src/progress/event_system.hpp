#pragma once

// The per-level flags through which blocks, sprites, the pause screen and the
// level's rule tell the level screen what happened this frame.
struct EventSystem
{
    bool won_ = false;
    bool failed_ = false;
    bool quit_level_ = false;
    bool change_map_ = false;
    bool message_ = false;
    bool message_lock_ = false;

    // Lowers the outcome flags only; the map-change and message flags stay.
    void reset()
    {
        won_ = false;
        failed_ = false;
        quit_level_ = false;
    }
};
