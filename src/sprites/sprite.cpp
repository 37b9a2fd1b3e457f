/*
 * Moves a sprite in two phases per frame. First update() lets customUpdate() issue commands, which
 * mostly store accelerations, limits and flags, and position() turns these into speed and box
 * movement. position() then clears the contact flags, and the interaction phase sets them afresh
 * through the collideStop methods and touchLadder() for the next frame's commands. Sideways
 * acceleration lasts until changed, while vertical acceleration and the limits of run() and
 * slowFall() normally last one frame.
 */
#include "sprites/sprite.hpp"

#include "sprites/camera.hpp"
#include "sprites/collision.hpp"
#include "world/map.hpp"

#include <cstdlib>
#include <utility>

double Sprite::traction_ = Sprite::TRACTION_NORMAL;
int Sprite::resistance_x_ = Sprite::RESISTANCE_X_NORMAL;

namespace
{
    // While invincible the picture is hidden one frame in four.
    constexpr int BLINK_PERIOD = 4;
    constexpr int BLINK_PHASE = 1;
    // A climbing sprite resting on a floor is lifted clear of it.
    constexpr int LADDER_FLOOR_LIFT = 1000;
    // How the picture sits on the box, standing and ducking.
    constexpr int STAND_Y_ADJUSTMENT = -1;
    constexpr int STAND_H_ADJUSTMENT = 2;
    constexpr int DUCK_Y_ADJUSTMENT = -5;
    constexpr int DUCK_H_ADJUSTMENT = 6;
}

Sprite::Sprite(std::unique_ptr<SpriteGraphics> graphics, int x, int y, int width, int height, SpriteType type,
               int start_speed, int top_speed, int jump_start_speed, int jump_top_speed)
    : Object(x, y, width, height),
      invincibility_timer_(INVINCIBILITY_FRAMES, false, 0, Direction::Vertical::UP),
      type_(type),
      graphics_(std::move(graphics)),
      start_speed_walk_(start_speed),
      top_speed_walk_(top_speed),
      start_speed_run_(2 * start_speed),
      top_speed_run_(2 * top_speed),
      jump_start_speed_(jump_start_speed),
      jump_top_speed_normal_(jump_top_speed),
      start_speed_(start_speed),
      top_speed_(top_speed),
      jump_top_speed_(jump_top_speed)
{
}

Sprite::~Sprite() = default;

void Sprite::render(Graphics& graphics, Camera& camera, bool priority)
{
    if (graphics_)
        graphics_->render(graphics, Unit::SubPixelsToPixels(hit_box_), &camera, priority);
}

// Only the place is restored; speeds, hit points and flags carry on.
void Sprite::reset()
{
    hit_box_.x = Unit::PixelsToSubPixels(original_x_);
    hit_box_.y = Unit::PixelsToSubPixels(original_y_);
}

void Sprite::update(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events)
{
    // Commands come first because position() clears on_ground_ and touching_ladder_, which they
    // read.
    customUpdate(input, camera, map, game, events);
    position();
    if (fellInBottomlessPit(map))
        kill();
    if (graphics_)
        graphics_->visible_ = true;
    invincibilityBlink();
    if (graphics_)
        graphics_->update(*this);
}

void Sprite::invincibilityBlink()
{
    if (!invincible_)
        return;
    invincibility_timer_.update();
    if (invincibility_timer_.done())
        invincible_ = false;
    else if (invincibility_timer_.counter() % BLINK_PERIOD == BLINK_PHASE && graphics_)
        graphics_->visible_ = false;
}

void Sprite::interact(Sprite& them)
{
    // Both views are taken before customInteract() can move either box, so they describe the same
    // moment.
    Collision mine = collide(&them);
    Collision theirs = them.collide(this);
    customInteract(mine, theirs, them);
}

void Sprite::position()
{
    x_prev_ = hit_box_.x;
    y_prev_ = hit_box_.y;
    if (!dead_)
        positionX();
    if (!flying_)
        positionY();
    is_moving_ = acceleration_x_ != 0 || acceleration_y_ != 0;
    acceleration_y_ = 0;
    // A frame without jump() ends the thrust until the next start from the ground.
    if (!is_jumping_)
        jump_end_ = true;
    is_jumping_ = false;

    // The interaction phase that follows sets these afresh.
    on_ground_prev_ = on_ground_;
    on_ground_ = false;
    collide_top_prev_ = collide_top_;
    collide_bottom_prev_ = collide_bottom_;
    collide_top_ = false;
    collide_bottom_ = false;
    collide_left_ = false;
    collide_right_ = false;
    touching_ladder_ = false;
    is_sliding_ = false;

    // Starts each frame's climb from rest, so a step of 1000 stays 1000 instead of growing to
    // 2000, then 3000.
    if (on_ladder_)
        vy_ = 0;
}

void Sprite::positionX()
{
    // The reduced value is stored, so it shrinks again each jumping frame unless a move command
    // renews it: 160 gives 120, then 90.
    if (is_jumping_)
        acceleration_x_ = static_cast<int>(acceleration_x_ * JUMP_ACCELERATION_FACTOR);
    // Overrides run() in the air: a walking limit of 2000 gives 1900, running or not.
    if (!on_ground_)
        top_speed_ = static_cast<int>(top_speed_walk_ * AIR_SPEED_FACTOR);
    if (is_ducking_)
        acceleration_x_ /= DUCK_ACCELERATION_DIVISOR;
    vx_ += acceleration_x_;
    // Coasting: with a traction of 1.1 a speed of 1000 becomes 909, then 826, and truncation
    // brings it to exactly 0.
    if (acceleration_x_ == 0)
        vx_ = static_cast<int>(vx_ / traction_);
    if (vx_ > top_speed_)
        vx_ = top_speed_;
    else if (vx_ < -top_speed_)
        vx_ = -top_speed_;
    // After the clamp, so the wind can carry a sprite past its limit.
    vx_ += resistance_x_;
    hit_box_.x += vx_;
    top_speed_ = top_speed_walk_;
    start_speed_ = start_speed_walk_;
}

void Sprite::positionY()
{
    if (is_ducking_)
        jump_top_speed_ = JUMP_DUCK_TOP_SPEED;
    // Only a dead sprite still told to run gets here with the running limit.
    if (std::abs(top_speed_) > top_speed_walk_)
        jump_top_speed_ = static_cast<int>(jump_top_speed_ * RUNNING_DEAD_JUMP_FACTOR);
    // On the ground vy_ keeps its value without gravity; collideStopYBottom() needs it positive to
    // find the floor again.
    if (!on_ground_ && !is_jumping_ && !on_ladder_)
        acceleration_y_ = gravity_start_speed_;
    vy_ += acceleration_y_;
    if (vy_ > gravity_top_speed_)
        vy_ = gravity_top_speed_;
    // Jumping upright, the heroine gains 1000 a frame: the sixth frame reaches -6000 and the
    // seventh is clamped. Clearing jump_start_ then hands the rise to gravity, even with the key
    // held.
    if (vy_ < -jump_top_speed_)
    {
        vy_ = -jump_top_speed_;
        jump_start_ = false;
    }
    hit_box_.y += vy_;
    gravity_start_speed_ = GRAVITY_START_SPEED;
    gravity_top_speed_ = GRAVITY_TOP_SPEED;
    jump_top_speed_ = jump_top_speed_normal_;
}

void Sprite::moveLeft()
{
    acceleration_x_ = -start_speed_;
    direction_x_ = Direction::Horizontal::LEFT;
}

void Sprite::moveRight()
{
    acceleration_x_ = start_speed_;
    direction_x_ = Direction::Horizontal::RIGHT;
}

void Sprite::stop() { acceleration_x_ = 0; }

void Sprite::stopDucking() { acceleration_x_ = 0; }

// Lasts one frame, as positionX() restores the walking values. A move command given earlier in the
// frame has already stored its acceleration and gains just the higher limit.
void Sprite::run()
{
    top_speed_ = top_speed_run_;
    start_speed_ = start_speed_run_;
}

// Meant to be called every frame of a jump: the first call on the ground starts the thrust, and
// later ones in the air prolong it until the speed limit, a ceiling or a frame without a call ends
// it.
void Sprite::jump()
{
    // The lock counts only on the ground: a held key cannot start another jump on landing, yet
    // still powers the current one.
    if (on_ground_ && jump_lock_)
        return;
    if (on_ground_)
    {
        jump_start_ = true;
        jump_end_ = false;
        vy_ = 0;
        on_ground_ = false;
    }
    if (jump_start_ && !jump_end_)
        is_jumping_ = true;
    if (is_jumping_)
        acceleration_y_ = -jump_start_speed_;
}

void Sprite::slowFall()
{
    gravity_start_speed_ = SLOW_FALL_START_SPEED;
    gravity_top_speed_ = SLOW_FALL_TOP_SPEED;
}

void Sprite::duck()
{
    if (!is_ducking_ && !on_ground_)
        return;
    if (!is_ducking_)
    {
        // Moved once, on entry, because duck() may be called every frame; unduck() takes back the
        // same amount.
        hit_box_.y += DUCK_DROP;
        if (graphics_)
        {
            graphics_->y_adjustment_ = DUCK_Y_ADJUSTMENT;
            graphics_->h_adjustment_ = DUCK_H_ADJUSTMENT;
        }
    }
    is_ducking_ = true;
    // For a 23-pixel sprite the box is 12 high here and 22 standing; with the adjustments the
    // picture is 18 or 24.
    hit_box_.h = Unit::PixelsToSubPixels(original_height_ - DUCK_HEIGHT_CUT);
}

void Sprite::unduck()
{
    if (is_ducking_)
    {
        hit_box_.y -= DUCK_DROP;
        if (graphics_)
        {
            graphics_->y_adjustment_ = STAND_Y_ADJUSTMENT;
            graphics_->h_adjustment_ = STAND_H_ADJUSTMENT;
        }
    }
    is_ducking_ = false;
    hit_box_.h = Unit::PixelsToSubPixels(original_height_ - STAND_HEIGHT_CUT);
}

void Sprite::lookUp() { looking_up_ = true; }

void Sprite::stopLookingUp() { looking_up_ = false; }

void Sprite::moveUp()
{
    if (on_ladder_)
        acceleration_y_ = -LADDER_SPEED;
    else if (on_ground_)
        lookUp();
}

void Sprite::moveDown()
{
    if (on_ladder_)
        acceleration_y_ = LADDER_SPEED;
}

void Sprite::touchLadder() { touching_ladder_ = true; }

void Sprite::grabLadder()
{
    if (!is_ducking_)
        on_ladder_ = true;
}

void Sprite::releaseLadder() { on_ladder_ = false; }

void Sprite::slideLeft()
{
    is_sliding_ = true;
    moveLeft();
}

void Sprite::slideRight()
{
    is_sliding_ = true;
    moveRight();
}

void Sprite::setPosition(int x, int y)
{
    hit_box_.x = Unit::PixelsToSubPixels(x);
    hit_box_.y = Unit::PixelsToSubPixels(y);
}

// A dead sprite falls: hanging on a ladder would hold it up for good.
void Sprite::kill()
{
    dead_ = true;
    releaseLadder();
}

void Sprite::hurt(int amount)
{
    if (invincible_)
        return;
    hp_ -= amount;
    if (hp_ <= 0)
    {
        kill();
        return;
    }
    invincible_ = true;
    invincibility_timer_.start();
}

void Sprite::heal(int amount)
{
    hp_ += amount;
    if (hp_ > max_hp_)
        hp_ = max_hp_;
}

void Sprite::collideStopAny(const Collision& collision)
{
    // Squeezed between a floor and a ceiling: walls do not hold it, so it can
    // walk out.
    if (!(collide_top_prev_ && collide_bottom_prev_))
    {
        if (collision.collideLeft())
        {
            collide_left_ = true;
            collideStopXLeft(collision.overlapXLeft());
        }
        if (collision.collideRight())
        {
            collide_right_ = true;
            collideStopXRight(collision.overlapXRight());
        }
    }
    // A floor is recorded in collide_top_ and a ceiling in collide_bottom_; the _prev_ copies
    // follow the same rule.
    if (collision.collideBottom())
    {
        collideStopYBottom(collision.overlapYBottom());
        collide_top_ = true;
    }
    if (collision.collideTop())
    {
        collide_bottom_ = true;
        // With a floor underfoot last frame the ceiling does not push down, which would drive the
        // sprite into the floor.
        if (!collide_top_prev_)
            collideStopYTop(collision.overlapYTop());
    }
}

// The overlap is ignored: the box goes back by its last step and a fifth of the speed is turned
// round, so -1000 becomes 200. A second block met in the same frame finds vx_ no longer negative
// and moves nothing.
void Sprite::collideStopXLeft(int)
{
    stop();
    if (vx_ < 0)
    {
        hit_box_.x -= vx_;
        vx_ = -static_cast<int>(vx_ * BOUNCE);
    }
}

void Sprite::collideStopXRight(int)
{
    stop();
    if (vx_ > 0)
    {
        hit_box_.x -= vx_;
        vx_ = -static_cast<int>(vx_ * BOUNCE);
    }
}

void Sprite::collideStopYBottom(int overlap)
{
    // The speed is kept: a standing sprite sinks by it each frame and is lifted
    // back, and falls at once at that speed when it walks off a ledge.
    if (vy_ > 0)
    {
        acceleration_y_ = 0;
        // A floor of several blocks lifts the sprite once: the first contact sets on_ground_,
        // which position() had cleared.
        if (!on_ground_)
            hit_box_.y -= overlap;
        on_ground_ = true;
    }
    if (on_ladder_)
        hit_box_.y -= LADDER_FLOOR_LIFT;
}

void Sprite::collideStopYTop(int overlap)
{
    acceleration_y_ = 0;
    hit_box_.y += vy_;
    vy_ = 0;
    hit_box_.y += overlap;
    // Cuts the thrust, so a held jump key cannot keep pressing against the ceiling.
    jump_end_ = true;
}

void Sprite::boundaries(const Camera& camera)
{
    // The distances passed below go unused: a sprite outside the view is halted, and moved back
    // only if its own speed points outward.
    const int left = Unit::PixelsToSubPixels(camera.x());
    const int right = Unit::PixelsToSubPixels(camera.right());
    if (hitboxLeft() < left)
        collideStopXLeft(left - hitboxLeft());
    if (hitboxRight() > right)
        collideStopXRight(hitboxRight() - right);
}

bool Sprite::fellInBottomlessPit(const Map& map) const
{
    return hitboxTop() > Unit::PixelsToSubPixels(map.heightPixels());
}
