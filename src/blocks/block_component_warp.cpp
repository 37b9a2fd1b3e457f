/*
 * Raises the change-map flag in the shared events; the move itself is not made here.
 */
#include "blocks/block_component_warp.hpp"

#include "progress/event_system.hpp"

void BlockComponentWarp::interact(Collision&, Sprite&, Block&, Level&, EventSystem& events, Inventory&, Camera&)
{
    events.change_map_ = true;
}
