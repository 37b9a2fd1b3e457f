#include "progress/starving_goal.hpp"

#include "progress/event_system.hpp"
#include "progress/inventory.hpp"

StarvingGoal::StarvingGoal(int amount)
    : Goal("¡Don't let your money run out!", GoalType::STARVING, amount),
      timer_(PULSE_FRAMES, true, 0, Direction::Vertical::UP)
{
}

void StarvingGoal::update(PlayerSprite&, Inventory& inventory, EventSystem& events)
{
    // The first frame only fills the purse; the timer starts counting after it.
    if (!started_)
    {
        inventory.setFunds(STARTING_FUNDS);
        started_ = true;
        return;
    }

    if (timer_.hit())
    {
        inventory.loseFunds(value_);
        if (inventory.funds() <= 0)
            events.failed_ = true;
    }
    timer_.update();
}
