/*
 * Moves its text speed_ pixels each update; Text does the wrapping.
 */
#include "render/text_component_marquee.hpp"

#include "render/text.hpp"

void TextComponentMarquee::update(Text& text)
{
    if (direction_ == Direction::Horizontal::RIGHT)
        text.moveRight(speed_);
    else
        text.moveLeft(speed_);
}
