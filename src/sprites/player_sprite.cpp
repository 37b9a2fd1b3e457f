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
    using Action = Input::Action;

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

// One frame of the heroine's own moves, in this order. Once the level is won
// or she is dead, the keys do nothing more.
void PlayerSprite::customUpdate(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events)
{
    if (!events.won_ && !isDead())
    {
        pauseOnMenuKey(input, map, game, events);
        duckOnDownKey(input);
        walkOnArrows(input);
        if (input.held(Action::RUN))
            run();
        scrollOnCameraKeys(input, camera);
        jumpOnJumpKey(input);
        climbOrLookOnUpDown(input, camera);
        walkOutOfAWedge();
        if (!touching_ladder_)
            releaseLadder();
        boundaries(camera);
    }
    if (isDead())
        deathHop();
    if (fellInBottomlessPit(map))
        events.failed_ = true;
}

// The lock keeps a jump key held while the menu closes from jumping.
void PlayerSprite::pauseOnMenuKey(Input& input, Map& map, Game& game, EventSystem& events)
{
    if (!input.pressed(Action::MENU))
        return;
    jump_lock_ = true;
    game.pushState(std::make_unique<PauseState>(map.palette(), events));
}

void PlayerSprite::duckOnDownKey(Input& input)
{
    if (input.held(Action::MOVE_DOWN))
        duck();
    else
        unduck();
}

// Both arrows held request nothing new: the stored acceleration stays.
void PlayerSprite::walkOnArrows(Input& input)
{
    const bool left = input.held(Action::MOVE_LEFT);
    const bool right = input.held(Action::MOVE_RIGHT);
    const bool ducking_on_ground = isDucking() && onGround();
    if (!cant_stop_ && left && !right && !ducking_on_ground)
        moveLeft();
    if (right && !left && !ducking_on_ground)
        moveRight();
    if (!cant_stop_ && !is_sliding_ && !left && !right)
    {
        if (isDucking())
            stopDucking();
        else
            stop();
    }
}

void PlayerSprite::scrollOnCameraKeys(Input& input, Camera& camera)
{
    if (input.held(Action::EXTRA1))
        camera.moveLeft(CAMERA_NUDGE);
    if (input.held(Action::EXTRA2))
        camera.moveRight(CAMERA_NUDGE);
}

// Holding the key powers the jump and softens the fall; letting it go frees
// the next jump.
void PlayerSprite::jumpOnJumpKey(Input& input)
{
    if (input.held(Action::JUMP))
    {
        jump();
        jump_lock_ = true;
        slowFall();
    }
    if (input.released(Action::JUMP))
        jump_lock_ = false;
}

// Up and down climb a ladder she touches; standing still, they nudge the view.
void PlayerSprite::climbOrLookOnUpDown(Input& input, Camera& camera)
{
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
}

// Wedged between floor and ceiling: walk on out of it.
void PlayerSprite::walkOutOfAWedge()
{
    if (!collide_top_prev_ || !collide_bottom_prev_ || isDucking())
        return;
    if (directionX() == Direction::Horizontal::RIGHT)
        moveRight();
    else
        moveLeft();
}

// From here on no block touches her and she falls out of the map.
void PlayerSprite::deathHop()
{
    unduck();
    jump();
    interact_ = false;
}

void PlayerSprite::customInteract(Collision&, Collision&, Sprite&)
{
}
