#pragma once

#include "core/direction.hpp"
#include "render/text_component.hpp"

// Scrolls its text across the screen, wrapping it round when it has left.
class TextComponentMarquee : public TextComponent
{
public:
    TextComponentMarquee(Direction::Horizontal direction, int speed) : direction_(direction), speed_(speed) {}
    void update(Text& text) override;
    std::unique_ptr<TextComponent> clone() const override { return std::make_unique<TextComponentMarquee>(*this); }

private:
    Direction::Horizontal direction_;
    int speed_;
};
