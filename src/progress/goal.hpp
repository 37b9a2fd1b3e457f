#pragma once

#include <string>
#include <utility>

struct EventSystem;
class Inventory;
class PlayerSprite;

// The level's rule: the text shown before play, and a per-frame check that may
// raise won_ or failed_, change the funds or steer the heroine. The plain goal
// has no rule; the level is then won at a goal block.
class Goal
{
public:
    enum class GoalType
    {
        NORMAL = 0,
        COLLECT,
        TIMED,
        STARVING,
        AVOID_MONEY,
        AVOID_WALLS,
        WINDY,
    };

    Goal(std::string message, GoalType type, int value)
        : type_(type), message_(std::move(message)), value_(value) {}
    virtual ~Goal() = default;
    Goal(const Goal&) = delete;
    Goal& operator=(const Goal&) = delete;

    // Runs once per frame, after the sprites and blocks have acted.
    virtual void update(PlayerSprite& hero, Inventory& inventory, EventSystem& events);

    std::string message() const { return message_; }
    GoalType type() const { return type_; }
    int value() const { return value_; }

protected:
    GoalType type_;
    std::string message_;
    int value_;
};
