/*
 * Describes directions along one axis or among all four, with conversions that can run at compile
 * time and pass __NULL through as __NULL.
 */
#pragma once

namespace Direction
{
    enum class Horizontal { __NULL = 0, LEFT = 1, RIGHT = 2 };
    enum class Vertical { __NULL = 0, UP = 1, DOWN = 2 };
    // Clockwise from up.
    enum class Simple { __NULL = 0, UP = 1, RIGHT = 2, DOWN = 3, LEFT = 4 };

    // The enums number their values differently, so a cast will not do: Horizontal::LEFT is 1,
    // which is UP in Simple.
    constexpr Simple horizontalToSimple(Horizontal h)
    {
        switch (h)
        {
            case Horizontal::LEFT: return Simple::LEFT;
            case Horizontal::RIGHT: return Simple::RIGHT;
            default: return Simple::__NULL;
        }
    }

    constexpr Simple verticalToSimple(Vertical v)
    {
        // Likewise Vertical::DOWN is 2, which is RIGHT in Simple.
        switch (v)
        {
            case Vertical::UP: return Simple::UP;
            case Vertical::DOWN: return Simple::DOWN;
            default: return Simple::__NULL;
        }
    }

    constexpr Horizontal switchHorizontal(Horizontal h)
    {
        switch (h)
        {
            case Horizontal::LEFT: return Horizontal::RIGHT;
            case Horizontal::RIGHT: return Horizontal::LEFT;
            default: return Horizontal::__NULL;
        }
    }
}
