#include "progress/avoid_walls_goal.hpp"

#include "sprites/player_sprite.hpp"

AvoidWallsGoal::AvoidWallsGoal()
    : Goal("¡Don't bump into any walls!", GoalType::AVOID_WALLS, 0)
{
}

// Keeps acting on a dead heroine too: the level ends through her fall.
void AvoidWallsGoal::update(PlayerSprite& hero, Inventory&, EventSystem&)
{
    if (hero.collidedRight())
        hero.kill();
    hero.cant_stop_ = true;
    hero.run();
    hero.moveRight();
}
