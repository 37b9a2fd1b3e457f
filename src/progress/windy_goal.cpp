#include "progress/windy_goal.hpp"

#include "sprites/sprite.hpp"

WindyGoal::WindyGoal(Direction::Horizontal direction, unsigned int strength)
    : Goal("O, fun: a lazy wind gimmick.", GoalType::WINDY,
           direction == Direction::Horizontal::RIGHT ? static_cast<int>(strength) : -static_cast<int>(strength))
{
}

// Set again every frame, since rebuilding a map's sprites calms the wind.
void WindyGoal::update(PlayerSprite&, Inventory&, EventSystem&)
{
    Sprite::resistance_x_ = value_;
}
