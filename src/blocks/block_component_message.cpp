/*
 * Sets the message flag in the shared events; showing the text is left to other code.
 */
#include "blocks/block_component_message.hpp"

#include "progress/event_system.hpp"

void BlockComponentMessage::interact(Collision&, Sprite&, Block&, Level&, EventSystem& events, Inventory&, Camera&)
{
    events.message_ = true;
}
