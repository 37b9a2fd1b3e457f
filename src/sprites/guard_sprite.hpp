#pragma once

#include "core/timers/timer_simple.hpp"
#include "sprites/sprite.hpp"

// A patrolling guard that turns at walls and kills the heroine outright when
// she is inside the sight box in front of it, whatever stands between them.
// Turning at a wall blinds it for a moment.
class GuardSprite : public Sprite
{
public:
    static constexpr int DISTANCE_LIMIT_X = 124000;
    static constexpr int DISTANCE_LIMIT_Y = 32000;
    static constexpr int STUN_FRAMES = 8;

    // (x, y): top-left of its map cell, in pixels.
    GuardSprite(int x, int y);

    void customUpdate(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events) override;
    void customInteract(Collision& mine, Collision& theirs, Sprite& them) override;

    bool stunned() const { return stunned_; }
    // Whether `them` stands inside the sight box, blind or not.
    bool inSight(const Sprite& them) const;

private:
    TimerSimple stun_timer_;
    bool stunned_ = false;
};
