#pragma once

#include "core/timers/timer_simple.hpp"
#include "sprites/sprite.hpp"

// A fire hydrant that sleeps until the heroine comes near, shakes awake, then
// chases her in hops. Solid while it sleeps or wakes; harmful once awake, and
// defeated by a landing on its top.
class HydrantSprite : public Sprite
{
public:
    // How near (pixels, horizontally) the heroine must come to wake it.
    static constexpr int WAKE_DISTANCE = 40000;
    static constexpr int DELAY_FRAMES = 32;

    // (x, y): top-left of its map cell, in pixels.
    HydrantSprite(int x, int y);

    void customUpdate(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events) override;
    void customInteract(Collision& mine, Collision& theirs, Sprite& them) override;

    bool awake() const { return awake_; }
    const TimerSimple& delay() const { return delay_; }

private:
    TimerSimple delay_;
    bool awake_ = false;
};
