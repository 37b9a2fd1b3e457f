#pragma once

#include "sprites/sprite.hpp"

#include <functional>
#include <memory>
#include <utility>

// A plain sprite for tests: it wants nothing by itself. A test may give it
// `commands_`, run as its command phase every frame, and reads or sets the
// protected state it needs through the names opened below.
class TestSprite : public Sprite
{
public:
    TestSprite(int x, int y, int width, int height, SpriteType type = SpriteType::HERO, int start_speed = 160,
               int top_speed = 2000, int jump_start_speed = 1000, int jump_top_speed = 6000,
               std::unique_ptr<SpriteGraphics> graphics = nullptr)
        : Sprite(std::move(graphics), x, y, width, height, type, start_speed, top_speed, jump_start_speed,
                 jump_top_speed) {}

    void customUpdate(Input&, Camera&, Map&, Game&, EventSystem&) override
    {
        if (commands_)
            commands_(*this);
    }
    void customInteract(Collision&, Collision&, Sprite&) override {}

    std::function<void(TestSprite&)> commands_;

    using Sprite::acceleration_x_;
    using Sprite::acceleration_y_;
    using Sprite::collide_bottom_;
    using Sprite::collide_bottom_prev_;
    using Sprite::collide_left_;
    using Sprite::collide_right_;
    using Sprite::collide_top_;
    using Sprite::collide_top_prev_;
    using Sprite::dead_;
    using Sprite::flying_;
    using Sprite::hp_;
    using Sprite::invincibility_timer_;
    using Sprite::invincible_;
    using Sprite::is_ducking_;
    using Sprite::is_moving_;
    using Sprite::jump_end_;
    using Sprite::jump_lock_;
    using Sprite::jump_start_;
    using Sprite::jump_top_speed_;
    using Sprite::on_ground_prev_;
    using Sprite::on_ladder_;
    using Sprite::top_speed_;
};
