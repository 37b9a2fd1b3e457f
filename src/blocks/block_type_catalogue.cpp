/*
 * Holds the table of what each block id looks like and does, and turns it into the block types
 * that the block system runs. Small constexpr helpers pack each row into a fixed-size Entry at
 * compile time, and a static_assert checks the ids. build() then passes each row through makeType,
 * which creates the pictures, components and conditions as objects owned by the new type. A type
 * sits at index id - 1, and ids without a row keep a null pointer. entries() shows the same rows
 * without building anything.
 */
#include "blocks/block_type_catalogue.hpp"

#include "blocks/block_component_climbable.hpp"
#include "blocks/block_component_dropping.hpp"
#include "blocks/block_component_goal.hpp"
#include "blocks/block_component_heal.hpp"
#include "blocks/block_component_high_slope_left.hpp"
#include "blocks/block_component_high_slope_right.hpp"
#include "blocks/block_component_hurt.hpp"
#include "blocks/block_component_low_slope_left.hpp"
#include "blocks/block_component_low_slope_right.hpp"
#include "blocks/block_component_message.hpp"
#include "blocks/block_component_money.hpp"
#include "blocks/block_component_single_use.hpp"
#include "blocks/block_component_solid.hpp"
#include "blocks/block_component_warp.hpp"
#include "blocks/block_condition_collide_any.hpp"
#include "blocks/block_condition_collide_bottom.hpp"
#include "blocks/block_condition_collide_top.hpp"
#include "blocks/block_condition_hero.hpp"
#include "render/graphics.hpp"

namespace BlockTypeCatalogue
{
namespace
{
    // The words of the table below.
    constexpr MiniBlock f(int x, int y, unsigned flags = 0) { return { true, x, y, flags }; }
    // Becomes a null picture in makeMiniBlock, so nothing is drawn in that quarter of the block.
    constexpr MiniBlock nil = {};

    // Only hero asks which sprite it is; the other three ask how it meets the block. A component
    // without hero therefore runs for other sprites as well.
    constexpr Condition any = Condition::ANY;
    constexpr Condition bottom = Condition::BOTTOM;
    constexpr Condition top = Condition::TOP;
    constexpr Condition hero = Condition::HERO;

    // The conditions of one component, in the order written in the row. The storage has a fixed
    // size so that a whole row can be a compile-time constant.
    struct When
    {
        // Places from count on are zeroed filler, not conditions, so readers must go by count.
        std::array<Condition, MAX_CONDITIONS> list{};
        int count = 0;

        // No conditions at all: the component runs each time a sprite is tested against the block.
        constexpr When() = default;
        // A list longer than MAX_CONDITIONS would write past the array, which a constant
        // expression may not do, so such a row in TABLE does not compile.
        constexpr When(std::initializer_list<Condition> conditions)
        {
            for (Condition c : conditions)
                list[count++] = c;
        }
    };

    // The values are given by position, so their order here must follow that of ComponentEntry.
    constexpr ComponentEntry make(Component kind, int amount, When when)
    {
        return { kind, amount, when.list, when.count };
    }

    // One word for each component kind. Leaving out the braces gives the default When, and so a
    // component that is not gated.
    constexpr ComponentEntry Solid(When w = {}) { return make(Component::SOLID, 0, w); }
    // Money and Heal are the two words with an amount; the others store 0, which makeComponent
    // does not read for their kinds.
    constexpr ComponentEntry Money(int amount, When w = {}) { return make(Component::MONEY, amount, w); }
    constexpr ComponentEntry SingleUse(When w = {}) { return make(Component::SINGLE_USE, 0, w); }
    constexpr ComponentEntry Heal(int amount, When w = {}) { return make(Component::HEAL, amount, w); }
    constexpr ComponentEntry Hurt(When w = {}) { return make(Component::HURT, 0, w); }
    constexpr ComponentEntry Climbable(When w = {}) { return make(Component::CLIMBABLE, 0, w); }
    // Its component does nothing when run, so the word only leaves a mark in the type's component
    // list.
    constexpr ComponentEntry Dropping(When w = {}) { return make(Component::DROPPING, 0, w); }
    constexpr ComponentEntry Goal(When w = {}) { return make(Component::GOAL, 0, w); }
    constexpr ComponentEntry Message(When w = {}) { return make(Component::MESSAGE, 0, w); }
    constexpr ComponentEntry Warp(When w = {}) { return make(Component::WARP, 0, w); }
    // The table gives the four slopes no conditions, so their components run for each sprite
    // tested against the block, touching or not.
    constexpr ComponentEntry LowSlopeLeft(When w = {}) { return make(Component::LOW_SLOPE_LEFT, 0, w); }
    constexpr ComponentEntry HighSlopeLeft(When w = {}) { return make(Component::HIGH_SLOPE_LEFT, 0, w); }
    constexpr ComponentEntry LowSlopeRight(When w = {}) { return make(Component::LOW_SLOPE_RIGHT, 0, w); }
    constexpr ComponentEntry HighSlopeRight(When w = {}) { return make(Component::HIGH_SLOPE_RIGHT, 0, w); }

    // Packs one line of the table into an Entry. The order of the four mini-blocks matters,
    // because drawing works out the place from the index: index 2 goes to column 2 % 2 = 0 and row
    // 2 / 2 = 1, which is 8 pixels below the block's top left. A row without components gives a
    // block that is drawn but does nothing to sprites.
    constexpr Entry row(int id, MiniBlock tl, MiniBlock tr, MiniBlock bl, MiniBlock br,
                        std::initializer_list<ComponentEntry> components = {})
    {
        Entry e;
        e.id = id;
        e.minis = { tl, tr, bl, br };
        // The written order is kept, because components run in it and an early one can change what
        // the conditions of a later one see. In row 76 Hurt is asked before Solid has stopped the
        // sprite.
        for (const ComponentEntry& c : components)
            e.components[e.component_count++] = c;
        return e;
    }

    // Frames x,y on the city tileset; M mirrored, R90 turned, P in front of the
    // sprites; nil an empty mini-block. Components run left to right, each only
    // when all the conditions in its braces hold.
    constexpr Entry TABLE[] = {
        //   id  top-left          top-right         bottom-left       bottom-right      components {conditions}
        row(  1, f( 96, 0),        f(104, 0),        f( 96, 8),        f(104, 8),        { Money(100, {any, hero}), SingleUse({any, hero}) }),
        row(  2, f(120,32),        f(128,32),        f(136,32),        f(144,32),        { Money(250, {any, hero}), SingleUse({any, hero}) }),
        row(  3, f(152,32),        f(160,32),        f(168,32),        f(176,32),        { Money(500, {any, hero}), SingleUse({any, hero}) }),
        row(  4, f(184,32),        f(192,32),        f(200,32),        f(208,32),        { Message({top, hero}), Solid() }),
        row(  5, f(216,32),        f(224,32),        f(232,32),        f(240,32),        { Heal(1, {any, hero}), SingleUse({any, hero}) }),
        // 6 to 16: no type
        row( 17, nil,              nil,              f(128,24, P),     f(128,24, P)),
        row( 18, nil,              nil,              f(128,24, P),     f(168,24, P)),
        row( 19, nil,              nil,              f(168,24, M|P),   f(128,24, P)),
        row( 20, f(200,24),        f(208,24),        f(200,16),        f(208,16),        { Solid() }),
        row( 21, f(216,24),        f(232,24),        f(248,24),        f(  0,32),        { Solid() }),
        row( 22, f(232,24),        f(240,24),        f(  8,32),        f( 16,32),        { Solid() }),
        // 23 to 32: no type
        row( 33, f(112,24),        f(120,24),        f(136,24),        f(136,24),        { Solid() }),
        row( 34, f(112,24),        f(160,24),        f(136,24),        f(152,24),        { Solid() }),
        row( 35, f(160,24, M),     f(120,24),        f(144,24),        f(136,24),        { Solid() }),
        row( 36, f( 24,32),        f( 32,32),        f( 72,32),        f( 80,32),        { Solid() }),
        row( 37, f( 40,32),        f( 48,32),        f( 88,32),        f( 96,32),        { Solid() }),
        row( 38, f( 56,32),        f( 64,32),        f(104,32),        f(112,32),        { Solid() }),
        row( 39, f( 80,40),        f( 88,40),        f( 96,40),        f(104,40),        { Solid({any}), Dropping({any, hero}) }),
        row( 40, nil,              nil,              f( 32,40),        f( 40,40),        { LowSlopeLeft() }),
        row( 41, f( 32,40),        f( 40,40),        f( 16,40),        f( 24,40),        { HighSlopeLeft() }),
        row( 42, f( 40,40, M),     f( 32,40, M),     f( 24,40, M),     f( 16,40, M),     { HighSlopeRight() }),
        row( 43, nil,              nil,              f( 40,40, M),     f( 32,40, M),     { LowSlopeRight() }),
        // 44 to 48: no type
        row( 49, f(136,24),        f(136,24),        f(136,24),        f(136,24),        { Solid() }),
        row( 50, f(136,24),        f(152,24),        f(136,24),        f(152,24),        { Solid() }),
        row( 51, f(144,24),        f(136,24),        f(144,24),        f(136,24),        { Solid() }),
        row( 52, f(184,16),        f(192,16),        f(184,24, P),     f(192,24, P),     { Solid() }),
        row( 53, f(200,24),        f(208,24),        f( 72,32, P),     f( 80,32, P),     { Solid() }),
        row( 54, f(232,24),        f(240,24),        f(104,32, P),     f(112,32, P),     { Solid() }),
        row( 55, f(  0,40),        f(  0,40),        f( 48,40),        f( 48,40),        { Solid() }),
        row( 56, f( 16,40),        f( 16,40),        f( 64,40),        f( 72,40),        { Solid() }),
        row( 57, f( 64,40),        f( 72,40),        f( 72,40),        f( 72,40),        { Solid() }),
        row( 58, f( 72,40, M),     f( 64,40, M),     f( 72,40, M),     f( 72,40, M),     { Solid() }),
        row( 59, f( 16,40, M),     f( 16,40, M),     f( 72,40, M),     f( 64,40, M),     { Solid() }),
        row( 60, f( 72,40),        f( 72,40),        f( 72,40),        f( 72,40),        { Solid() }),
        // 61 to 64: no type
        row( 65, f(  0, 0),        f(  8, 0),        f( 16, 0),        f( 16, 0),        { Solid() }),
        row( 66, f( 16, 8),        f( 16, 8),        f( 16, 8),        f( 16, 8),        { Solid() }),
        row( 67, f( 24, 0),        f( 24, 0),        f( 24, 0),        f( 24, 0)),
        row( 68, f( 32, 0),        f( 40, 0),        f( 32, 8),        f( 40, 8),        { Solid() }),
        row( 69, f( 64, 8),        f( 72, 8),        f( 64, 8),        f( 72, 8),        { Climbable({any}) }),
        row( 70, f( 80, 0),        f( 88, 0),        f( 80, 8),        f( 88, 8)),
        row( 71, f(112, 0),        f(120, 0),        f(128, 0),        f(136, 0)),
        row( 72, f(176, 0),        f(184, 0),        f(184, 0),        f(176, 0),        { Solid() }),
        row( 73, f(184, 8, P),     f(192, 8, P),     f( 16, 0, P),     f( 16, 0, P)),
        row( 74, f(200, 8, P),     f(208, 8, P),     f( 16, 0, P),     f( 16, 0, P),     { Climbable({any, hero}) }),
        row( 75, f(176, 0),        f(184, 0),        f(192, 0),        f(200, 0),        { Solid() }),
        row( 76, f(232, 8),        f(240, 8),        f(232,16),        f(240,16),        { Hurt({hero, bottom}), Solid() }),
        row( 77, f(248, 0),        f(248, 0, M),     f(248, 8),        f(248, 8, M)),
        row( 78, f( 80,16),        f( 88,16),        f( 80,24),        f( 88,24),        { Solid() }),
        row( 79, f( 56,24, R90),   f( 56,16, R90),   f( 64,24, R90),   f( 64,16, R90),   { Solid() }),
        row( 80, f( 24, 8),        f( 24, 8),        f( 16,16),        f( 16,16),        { Solid() }),
        row( 81, f( 72, 0),        f( 72, 0),        f( 24, 0),        f( 24, 0),        { Solid({bottom}) }),
        row( 82, f( 24, 0),        f( 24, 0),        f( 64, 0),        f( 64, 0)),
        row( 83, f(144, 8),        f(144, 8),        f(144, 8),        f(144, 8)),
        row( 84, f(152, 8),        f(152, 8),        f(144, 8),        f(144, 8),        { Solid({bottom}) }),
        row( 85, f(144, 8),        f(144, 8),        f(160, 8),        f(160, 8)),
        row( 86, f(168, 8),        f(176, 8),        f(168,16),        f(176,16)),
        row( 87, f(144, 0),        f(152, 0),        f(160, 0),        f(168, 0)),
        row( 88, f( 48, 0),        f( 56, 0),        f(176, 0),        f(184, 0),        { Solid() }),
        row( 89, f(216, 0),        f(224, 0),        f( 16, 0),        f( 16, 0),        { Solid() }),
        row( 90, f(232, 0),        f(240, 0),        f( 16, 0),        f( 16, 0),        { Solid() }),
        row( 91, f(216, 8),        f(224, 8),        f(216,16),        f(224,16),        { Solid() }),
        row( 92, f(  0,16),        f(  8,16),        f(  0,24),        f(  8,24),        { Goal({any, hero}) }),
        row( 93, f(248,16),        f(248,16, M),     f(248,16),        f(248,16, M)),
        row( 94, f( 40,24),        f( 40,24),        f( 40,24),        f( 40,24),        { Solid() }),
        row( 95, f( 64,24, R90),   f( 64,16, R90),   f( 64,24, R90),   f( 64,16, R90),   { Solid() }),
        row( 96, f( 16,16),        f( 16,16),        f( 16,16),        f( 16,16),        { Solid() }),
        row( 97, f( 16, 8, P),     f( 16, 8, P),     f( 16, 8, P),     f( 16, 8, P),     { Warp({any, hero}) }),
        row( 98, f( 16, 8),        f( 16, 8),        f( 16, 8),        f( 16, 8)),
        row( 99, f( 16, 8),        f( 16, 8),        f( 16, 8),        f( 16, 8)),
        row(100, f( 16, 8),        f( 16, 8),        f( 16, 8),        f( 16, 8)),
        row(101, f( 16, 8),        f( 16, 8),        f( 16, 8),        f( 16, 8)),
        row(102, f( 24,16),        f( 16,16),        f( 24,24),        f( 32,24),        { Solid() }),
        row(103, f( 16,16),        f( 48,16),        f( 16,24),        f( 48,24),        { Solid() }),
        row(104, f( 32,16),        f( 16,16),        f( 32,16),        f( 16,16),        { Solid() }),
        row(105, f( 16,16),        f( 40,16),        f( 16,16),        f( 40,16),        { Solid() }),
        // 106 and 107: no type
        row(108, f( 56,16),        f( 64,16),        f( 56,24),        f( 64,24),        { Solid() }),
        row(109, f( 64,16),        f( 64,16),        f( 64,24),        f( 64,24),        { Solid() }),
        row(110, f( 64,16),        f( 72,16),        f( 64,24),        f( 72,24),        { Solid() }),
        row(111, f( 64,24, R90),   f( 64,16, R90),   f( 72,24, R90),   f( 72,16, R90),   { Solid() }),
        row(112, f( 16,16),        f( 16,16),        f( 16,24),        f( 32,24),        { Solid() }),
        row(113, f( 64, 8),        f( 72, 8),        f( 64, 8),        f( 72, 8),        { Warp({any, hero}), Climbable({any}) }),
        row(114, f( 64, 8),        f( 72, 8),        f( 64, 8),        f( 72, 8)),
        row(115, f( 64, 8),        f( 72, 8),        f( 64, 8),        f( 72, 8)),
        row(116, f( 64, 8),        f( 72, 8),        f( 64, 8),        f( 72, 8)),
        row(117, f( 64, 8),        f( 72, 8),        f( 64, 8),        f( 72, 8)),
    };

    // Compares each id with the one before it, so a single pass finds repeated, misplaced and
    // out-of-range ids alike.
    constexpr bool ascendingIdsInRange()
    {
        // Starting from 0 makes an id of 0 or less fail in the first row; build() would turn id 0
        // into index -1.
        int previous = 0;
        for (const Entry& e : TABLE)
        {
            // A second row 20 would give 20 <= 20 and fail, while the gap from 5 to 17 passes. The
            // upper limit keeps id - 1 inside the vector of SIZE places that build() fills.
            if (e.id <= previous || e.id > SIZE)
                return false;
            previous = e.id;
        }
        return true;
    }
    // build() uses the ids as indexes without a check of its own, and a repeated id would there
    // replace the earlier type without a word. This stops such a table from compiling.
    static_assert(ascendingIdsInRange(), "block ids must be unique, ascending and at most SIZE");

    // The one turn a mini-block can have; without the flag the angle is 0.0.
    constexpr double ROTATION_R90 = 90.0;

    // Makes the picture for one quarter of a block. Each call gives a new object, so the four
    // equal frames of row 66 become four separate pictures, all owned by that type.
    std::unique_ptr<SpriteGraphics> makeMiniBlock(const MiniBlock& m)
    {
        // Drawing skips null pictures, so rows 17 to 19, 40 and 43 show only their lower half.
        if (!m.present)
            return nullptr;
        // Mirroring, turning and priority are read from the row's flags, which can be joined, as
        // M|P in row 19 is both mirrored and in front.
        return std::make_unique<SpriteGraphics>(Graphics::SpriteSheet::LVTILESET_CITY, m.x, m.y, m.mirrored(), false,
                                                m.rotated() ? ROTATION_R90 : 0.0, m.priority(), 0, 0, 0, 0);
    }

    // Turns a table entry into the object that acts. A new kind needs a case here as well as its
    // word above, or it ends at the null return.
    std::unique_ptr<BlockComponent> makeComponent(const ComponentEntry& c)
    {
        switch (c.kind)
        {
            case Component::SOLID: return std::make_unique<BlockComponentSolid>();
            // The amount goes from the row into the object and stays there: row 2 gives a
            // component worth 250, row 3 one worth 500.
            case Component::MONEY: return std::make_unique<BlockComponentMoney>(c.amount);
            case Component::SINGLE_USE: return std::make_unique<BlockComponentSingleUse>();
            case Component::HEAL: return std::make_unique<BlockComponentHeal>(c.amount);
            case Component::HURT: return std::make_unique<BlockComponentHurt>();
            case Component::CLIMBABLE: return std::make_unique<BlockComponentClimbable>();
            case Component::DROPPING: return std::make_unique<BlockComponentDropping>();
            case Component::GOAL: return std::make_unique<BlockComponentGoal>();
            case Component::MESSAGE: return std::make_unique<BlockComponentMessage>();
            case Component::WARP: return std::make_unique<BlockComponentWarp>();
            case Component::LOW_SLOPE_LEFT: return std::make_unique<BlockComponentLowSlopeLeft>();
            case Component::HIGH_SLOPE_LEFT: return std::make_unique<BlockComponentHighSlopeLeft>();
            case Component::LOW_SLOPE_RIGHT: return std::make_unique<BlockComponentLowSlopeRight>();
            case Component::HIGH_SLOPE_RIGHT: return std::make_unique<BlockComponentHighSlopeRight>();
        }
        // Reached only by a kind without a case. BlockType::interact skips null components, so the
        // block would lack that behaviour and give no error.
        return nullptr;
    }

    // Makes a new object for each use, since every condition list owns its entries through
    // unique_ptr and cannot share them with another list.
    std::unique_ptr<BlockCondition> makeCondition(Condition c)
    {
        switch (c)
        {
            case Condition::ANY: return std::make_unique<BlockConditionCollideAny>();
            case Condition::BOTTOM: return std::make_unique<BlockConditionCollideBottom>();
            case Condition::TOP: return std::make_unique<BlockConditionCollideTop>();
            case Condition::HERO: return std::make_unique<BlockConditionHero>();
        }
        // Reached only by a value without a case. BlockType::interact takes a null condition as
        // met, so the component would run more often than the row asks, not less.
        return nullptr;
    }

    // Builds the type for one row. Components and condition lists grow in step, so the same index
    // in both belongs together: row 1 gives Money and SingleUse, and two lists that each hold any
    // and hero.
    std::unique_ptr<BlockType> makeType(const Entry& e)
    {
        BlockType::Components components;
        BlockType::Conditions conditions;
        for (const ComponentEntry& c : e.componentList())
        {
            components.push_back(makeComponent(c));
            // A list is added even when the component has no conditions; otherwise the list of a
            // later component would slide onto this one. Row 4 gets top and hero for Message and
            // an empty list for Solid. The reference holds only until the next emplace_back, which
            // may move the lists, so it must not be kept beyond this turn of the loop.
            auto& list = conditions.emplace_back();
            for (Condition condition : c.conditionList())
                list.push_back(makeCondition(condition));
        }
        // The indexes 0 to 3 follow the constructor's order of top left, top right, bottom left,
        // bottom right. Both vectors have to be moved, as the unique_ptrs inside cannot be copied.
        return std::make_unique<BlockType>(makeMiniBlock(e.minis[0]), makeMiniBlock(e.minis[1]),
                                           makeMiniBlock(e.minis[2]), makeMiniBlock(e.minis[3]),
                                           std::move(components), std::move(conditions));
    }
}

// A view of the table itself, which lives as long as the program, so the span stays valid. It
// holds only ids that have a row, so a position in it is not id - 1: index 5 is id 17.
std::span<const Entry> entries()
{
    return TABLE;
}

// Makes a fresh set of types, owned by the caller; the block system keeps one as its own table.
std::vector<std::unique_ptr<BlockType>> build()
{
    // Starts as SIZE null pointers, and ids without a row, such as 6 to 16, stay null. A map cell
    // with such an id still takes a place in the pool of live blocks, but is neither drawn nor
    // run.
    std::vector<std::unique_ptr<BlockType>> types(SIZE);
    // Id 1 goes to index 0 and id 117 to index 116. The block system takes the same 1 off the
    // value of a map cell, where 0 stands for no block, so the two must change together.
    for (const Entry& e : TABLE)
        types[e.id - 1] = makeType(e);
    return types;
}
}
