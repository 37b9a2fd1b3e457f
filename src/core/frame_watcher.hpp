#pragma once

class GameState;
class Input;

// Told of every frame once its update has run, with the keys the frame saw
// and the screen it left on top; the replay recorder watches this way.
class FrameWatcher
{
public:
    virtual ~FrameWatcher() = default;
    virtual void frameRun(Input& input, const GameState* top) = 0;
};
