#pragma once

#include "blocks/block_type.hpp"

#include <array>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

// Every block id of the game, as one table: its four mini-blocks on the city
// tileset and its components with their amounts and conditions. Ids missing
// from the table have no type and make inert blocks.
namespace BlockTypeCatalogue
{
    // Ids 1 to SIZE; entry id - 1 of the built table.
    constexpr int SIZE = 117;

    enum class Component
    {
        SOLID, MONEY, SINGLE_USE, HEAL, HURT, CLIMBABLE, DROPPING, GOAL, MESSAGE, WARP,
        LOW_SLOPE_LEFT, HIGH_SLOPE_LEFT, LOW_SLOPE_RIGHT, HIGH_SLOPE_RIGHT,
    };
    enum class Condition { ANY, BOTTOM, TOP, HERO };

    // Mini-block flags: mirrored left-right, turned 90 degrees clockwise, drawn
    // in front of the sprites.
    enum Flag : unsigned { M = 1, R90 = 2, P = 4 };

    struct MiniBlock
    {
        bool present = false;
        int x = 0;
        int y = 0;
        unsigned flags = 0;

        constexpr bool mirrored() const { return flags & M; }
        constexpr bool rotated() const { return flags & R90; }
        constexpr bool priority() const { return flags & P; }
    };

    constexpr int MAX_CONDITIONS = 2;
    constexpr int MAX_COMPONENTS = 2;

    struct ComponentEntry
    {
        Component kind = Component::SOLID;
        int amount = 0;
        std::array<Condition, MAX_CONDITIONS> conditions{};
        int condition_count = 0;

        constexpr std::span<const Condition> conditionList() const
        {
            return { conditions.data(), static_cast<std::size_t>(condition_count) };
        }
    };

    struct Entry
    {
        int id = 0;
        std::array<MiniBlock, BlockType::NUM_O_MINI_BLOCKS> minis{};
        std::array<ComponentEntry, MAX_COMPONENTS> components{};
        int component_count = 0;

        constexpr std::span<const ComponentEntry> componentList() const
        {
            return { components.data(), static_cast<std::size_t>(component_count) };
        }
    };

    // The table rows, in id order; ids without a type are absent.
    std::span<const Entry> entries();

    // SIZE entries, null where an id has no type. Every type is made of new
    // objects of its own.
    std::vector<std::unique_ptr<BlockType>> build();
}
