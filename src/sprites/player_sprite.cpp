#include "sprites/player_sprite.hpp"

#include "core/game.hpp"
#include "core/input.hpp"
#include "progress/event_system.hpp"
#include "screens/pause_state.hpp"
#include "sprites/camera.hpp"
#include "sprites/collision.hpp"
#include "sprites/player_graphics.hpp"
#include "world/map.hpp"

#include <memory>

namespace
{
    constexpr int WIDTH = 14;
    constexpr int HEIGHT = 23;
    constexpr int START_SPEED = 160;
    constexpr int TOP_SPEED = 2000;
    constexpr int JUMP_START_SPEED = 1000;
    constexpr int JUMP_TOP_SPEED = 6000;
    constexpr int CAMERA_NUDGE = 1;
}

PlayerSprite::PlayerSprite(int x, int y)
    : Sprite(std::make_unique<PlayerGraphics>(), x, y, WIDTH, HEIGHT, SpriteType::HERO, START_SPEED, TOP_SPEED,
             JUMP_START_SPEED, JUMP_TOP_SPEED)
{
}

void PlayerSprite::customUpdate(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events)
{
    using Action = Input::Action;

    if (!events.won_ && !isDead())
    {
        // The lock keeps a jump key held while the menu closes from jumping.
        if (input.pressed(Action::MENU))
        {
            jump_lock_ = true;
            game.pushState(std::make_unique<PauseState>(map.palette(), events));
        }

        if (input.held(Action::MOVE_DOWN))
            duck();
        else
            unduck();

        const bool left = input.held(Action::MOVE_LEFT);
        const bool right = input.held(Action::MOVE_RIGHT);
        const bool ducking_on_ground = isDucking() && onGround();
        if (!cant_stop_ && left && !right && !ducking_on_ground)
            moveLeft();
        if (right && !left && !ducking_on_ground)
            moveRight();
        // Both arrows held request nothing new: the stored acceleration stays.
        if (!cant_stop_ && !is_sliding_ && !left && !right)
        {
            if (isDucking())
                stopDucking();
            else
                stop();
        }

        if (input.held(Action::RUN))
            run();

        if (input.held(Action::EXTRA1))
            camera.moveLeft(CAMERA_NUDGE);
        if (input.held(Action::EXTRA2))
            camera.moveRight(CAMERA_NUDGE);

        // Holding the key powers the jump and softens the fall.
        if (input.held(Action::JUMP))
        {
            jump();
            jump_lock_ = true;
            slowFall();
        }
        if (input.released(Action::JUMP))
            jump_lock_ = false;

        const bool up = input.held(Action::MOVE_UP);
        const bool down = input.held(Action::MOVE_DOWN);
        if ((up || down) && touching_ladder_)
            grabLadder();

        if (up)
        {
            moveUp();
            if (onGround() && !isMoving())
                camera.moveUp(CAMERA_NUDGE);
        }
        if (input.released(Action::MOVE_UP))
            stopLookingUp();
        if (down)
        {
            moveDown();
            if (onGround() && !isMoving())
                camera.moveDown(CAMERA_NUDGE);
        }

        // Wedged between floor and ceiling: walk on out of it.
        if (collide_top_prev_ && collide_bottom_prev_ && !isDucking())
        {
            if (directionX() == Direction::Horizontal::RIGHT)
                moveRight();
            else
                moveLeft();
        }

        if (!touching_ladder_)
            releaseLadder();

        boundaries(camera);
    }

    // The death hop: from here on no block touches her and she falls out of the map.
    if (isDead())
    {
        unduck();
        jump();
        interact_ = false;
    }

    if (fellInBottomlessPit(map))
        events.failed_ = true;
}

void PlayerSprite::customInteract(Collision&, Collision&, Sprite&)
{
}
