#pragma once

#include "core/direction.hpp"
#include "core/timers/timer_simple.hpp"
#include "sprites/object.hpp"
#include "sprites/sprite_graphics.hpp"

#include <memory>

class Camera;
class Collision;
class Game;
class Graphics;
class Input;
class Map;
struct EventSystem;

// Every moving thing in a level. Speeds and positions are sub-pixels (per
// frame). Subclasses say what they want each frame (customUpdate) and what
// happens when they meet another sprite (customInteract); this class does the
// physics, the hit points and the responses that blocks and sprites call.
class Sprite : public Object
{
public:
    enum class SpriteType { HERO = 0, ENEMY = 1, NOTYPE = 2 };

    static constexpr double TRACTION_NORMAL = 1.1;
    static constexpr double TRACTION_ICY = 1.025;
    static constexpr int RESISTANCE_X_NORMAL = 0;
    static constexpr int RESISTANCE_X_WINDY = 100;
    static constexpr int GRAVITY_START_SPEED = 500;
    static constexpr int GRAVITY_TOP_SPEED = 4000;
    static constexpr int JUMP_DUCK_TOP_SPEED = 5500;
    static constexpr int LADDER_SPEED = 1000;
    static constexpr int INVINCIBILITY_FRAMES = 48;

    // Shared by every sprite: the divisor of speed without acceleration, and
    // the wind, added to every sprite's horizontal speed each frame.
    static double traction_;
    static int resistance_x_;

    // Position and size in pixels, speeds in sub-pixels per frame.
    Sprite(std::unique_ptr<SpriteGraphics> graphics, int x, int y, int width, int height, SpriteType type,
           int start_speed, int top_speed, int jump_start_speed, int jump_top_speed);
    ~Sprite() override;

    void render(Graphics& graphics, Camera& camera, bool priority) override;
    virtual void customUpdate(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events) = 0;
    // `mine` is this sprite's view of the contact, `theirs` the other's.
    virtual void customInteract(Collision& mine, Collision& theirs, Sprite& them) = 0;
    // Back to the position given to the constructor.
    virtual void reset();

    // One frame: commands, physics, pit, invincibility, picture.
    void update(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events);
    void interact(Sprite& them);
    SpriteGraphics* graphics() { return graphics_.get(); }
    const SpriteGraphics* graphics() const { return graphics_.get(); }

    // Commands.
    void moveLeft();
    void moveRight();
    void stop();
    void stopDucking();
    void run();
    void jump();
    void slowFall();
    void duck();
    void unduck();
    void lookUp();
    void stopLookingUp();
    void moveUp();
    void moveDown();
    void touchLadder();
    void grabLadder();
    void releaseLadder();
    void slideLeft();
    void slideRight();
    // Pixels in: the hit box's top-left corner.
    void setPosition(int x, int y);
    void kill();
    void hurt(int amount);
    void heal(int amount);

    // Collision responses (sub-pixels).
    void collideStopAny(const Collision& collision);
    void collideStopXLeft(int overlap);
    void collideStopXRight(int overlap);
    void collideStopYBottom(int overlap);
    void collideStopYTop(int overlap);
    // Keeps the sprite inside the view horizontally.
    void boundaries(const Camera& camera);

    // Queries.
    bool onGround() const { return on_ground_; }
    bool onGroundPrev() const { return on_ground_prev_; }
    bool isJumping() const { return is_jumping_; }
    bool isDucking() const { return is_ducking_; }
    bool isMoving() const { return is_moving_; }
    bool onLadder() const { return on_ladder_; }
    bool touchingLadder() const { return touching_ladder_; }
    bool lookingUp() const { return looking_up_; }
    bool isDead() const { return dead_; }
    bool isInvincible() const { return invincible_; }
    bool collidedLeft() const { return collide_left_; }
    bool collidedRight() const { return collide_right_; }
    bool canInteract() const { return interact_; }
    bool hasType(SpriteType type) const { return type_ == type; }
    int hp() const { return hp_; }
    int maxHp() const { return max_hp_; }
    Direction::Horizontal directionX() const { return direction_x_; }
    // Strictly below the map's bottom edge.
    bool fellInBottomlessPit(const Map& map) const;

    int vx_ = 0;
    int vy_ = 0;
    Direction::Horizontal direction_x_ = Direction::Horizontal::RIGHT;
    bool touching_ladder_ = false;
    bool on_ground_ = false;
    bool is_sliding_ = false;

protected:
    static constexpr int SLOW_FALL_START_SPEED = 375;
    static constexpr int SLOW_FALL_TOP_SPEED = 3400;
    static constexpr int DUCK_DROP = 10000;     // the hit box's top comes down this far
    static constexpr int DUCK_HEIGHT_CUT = 11;  // pixels off the constructor's height
    static constexpr int STAND_HEIGHT_CUT = 1;
    static constexpr double JUMP_ACCELERATION_FACTOR = 0.75;
    static constexpr double AIR_SPEED_FACTOR = 0.95;
    static constexpr int DUCK_ACCELERATION_DIVISOR = 3;
    static constexpr double RUNNING_DEAD_JUMP_FACTOR = 1.5;

    const double BOUNCE = 0.2;
    TimerSimple invincibility_timer_;
    const SpriteType type_;
    std::unique_ptr<SpriteGraphics> graphics_;
    int start_speed_walk_;
    int top_speed_walk_;
    int start_speed_run_;
    int top_speed_run_;
    int jump_start_speed_;
    int jump_top_speed_normal_;
    int acceleration_x_ = 0;
    int acceleration_y_ = 0;
    int max_hp_ = 3;
    int hp_ = 3;
    int gravity_start_speed_ = GRAVITY_START_SPEED;
    int gravity_top_speed_ = GRAVITY_TOP_SPEED;
    int start_speed_;
    int top_speed_;
    int jump_top_speed_;
    bool jump_lock_ = false;
    bool collide_top_ = false;
    bool collide_bottom_ = false;
    bool collide_top_prev_ = false;
    bool collide_bottom_prev_ = false;
    bool collide_left_ = false;
    bool collide_right_ = false;
    bool flying_ = false;
    bool interact_ = true;
    bool invincible_ = false;
    bool on_ground_prev_ = false;
    bool is_jumping_ = false;
    bool jump_start_ = false;
    bool jump_end_ = false;
    bool is_ducking_ = false;
    bool is_moving_ = false;
    bool on_ladder_ = false;
    bool looking_up_ = false;
    bool dead_ = false;

    // The physics step.
    void position();

private:
    void positionX();
    void positionY();
    void invincibilityBlink();
};
