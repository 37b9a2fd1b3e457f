#pragma once

#include <memory>

class Text;

// A behaviour that a text runs every frame.
class TextComponent
{
public:
    virtual ~TextComponent() = default;
    virtual void update(Text& text) = 0;
    // Texts are copied freely; a copy gets its own component.
    virtual std::unique_ptr<TextComponent> clone() const = 0;
};
