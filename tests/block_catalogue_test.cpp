/*
 * Checks the block catalogue from the listed ids to pixels on the screen. The first two tests
 * compare the types a BlockSystem builds with id groups written out here and with the table
 * itself; the third lets single blocks act on a sprite; the last two look at the tileset picture
 * and at what is drawn from it. Ids count from 1 and blockType from 0, hence the id - 1
 * throughout. The picture tests skip when the tileset has not been built, though the first of them
 * fails if its source exists.
 */
#include "support/block_fixture.hpp"

#include "blocks/block_component_solid.hpp"
#include "blocks/block_type_catalogue.hpp"
#include "render/graphics.hpp"
#include "render/sdl2.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace
{
    // Both ends of a range belong to it: { 6, 16 } adds eleven ids and { 68, 68 } just one.
    std::set<int> ids(std::initializer_list<std::pair<int, int>> ranges)
    {
        std::set<int> out;
        for (auto [first, last] : ranges)
            for (int id = first; id <= last; ++id)
                out.insert(id);
        return out;
    }

    const std::set<int> INERT = ids({ { 6, 16 }, { 23, 32 }, { 44, 48 }, { 61, 64 }, { 106, 107 } });
    // An id in this group must have a solid component, no second component and no condition on it.
    // Ids in none of the groups, such as 1, have only their graphics checked by the first test.
    const std::set<int> SOLID_ONLY = ids({ { 20, 22 }, { 33, 38 }, { 49, 60 }, { 65, 66 }, { 68, 68 }, { 72, 72 },
                                           { 75, 75 }, { 78, 80 }, { 88, 91 }, { 94, 96 }, { 102, 105 },
                                           { 108, 112 } });
    const std::set<int> SCENERY = ids({ { 17, 19 }, { 67, 67 }, { 70, 71 }, { 73, 73 }, { 77, 77 }, { 82, 83 },
                                        { 85, 87 }, { 93, 93 }, { 98, 101 }, { 114, 117 } });
    // Cuts across the other groups: 17 to 19 are scenery as well, 52 to 54 are solid only, and 74
    // and 97 are in neither.
    const std::set<int> HAS_FRONT = ids({ { 17, 19 }, { 52, 54 }, { 73, 74 }, { 97, 97 } });
    const std::string TILESET = "tileset_level_city.png";
}

// The ids the catalogue gives no type, the ids that are only solid and those
// that are only scenery, as listed by what the blocks do.
TEST(BlockCatalogue, IdsHaveTheTypesTheirGroupSays)
{
    BlockSystem system;
    // Stops the test on a mismatch, since the loop below looks up every id up to SIZE.
    ASSERT_EQ(system.blockTypesSize(), BlockTypeCatalogue::SIZE);
    int typed = 0;
    for (int id = 1; id <= BlockTypeCatalogue::SIZE; ++id)
    {
        SCOPED_TRACE(testing::Message() << "id " << id);
        const BlockType* type = system.blockType(id - 1);
        // Fails both ways: when an inert id has a type and when another id has none.
        EXPECT_EQ(type == nullptr, INERT.count(id) == 1);
        if (!type)
            continue;
        ++typed;
        if (SOLID_ONLY.count(id))
        {
            // Must hold before the next line reads the first component.
            ASSERT_EQ(type->components().size(), 1u);
            EXPECT_NE(dynamic_cast<const BlockComponentSolid*>(type->components()[0].get()), nullptr);
            // No list of conditions and an empty list for the component both count as
            // unconditional. The first half also keeps [0] from being read on an empty vector.
            EXPECT_TRUE(type->conditions().empty() || type->conditions()[0].empty());
        }
        if (SCENERY.count(id))
        {
            EXPECT_TRUE(type->components().empty());
        }

        bool front = false;
        for (int i = 0; i < BlockType::NUM_O_MINI_BLOCKS; ++i)
        {
            // Null means that this quarter of the block draws nothing, which is allowed.
            const SpriteGraphics* g = type->graphics(i);
            if (!g)
                continue;
            front = front || g->priority();
            EXPECT_EQ(g->texture(), Graphics::SpriteSheet::LVTILESET_CITY);
            EXPECT_FALSE(g->flipY());
            EXPECT_TRUE(g->rotation() == 0.0 || g->rotation() == 90.0);
            EXPECT_EQ(g->xAdjustment(), 0);
            EXPECT_EQ(g->y_adjustment_, 0);
            EXPECT_EQ(g->wAdjustment(), 0);
            EXPECT_EQ(g->h_adjustment_, 0);
        }
        // One priority mini-block is enough to make the whole block count as having a front, so
        // the comparison waits until all of them have been seen.
        EXPECT_EQ(front, HAS_FRONT.count(id) == 1);
    }
    // The inert ranges hold 11 + 10 + 5 + 4 + 2 = 32 ids, and 117 less 32 leaves 85. A change to
    // the inert ids or to the size of the table changes this number.
    EXPECT_EQ(typed, 85);
}

// The built types carry exactly the frames, flips, turns and passes of the table,
// each in an object of its own.
TEST(BlockCatalogue, BuiltTypesFollowTheTable)
{
    BlockSystem system;
    // Addresses of the graphics, components and conditions met so far, over all the types. An
    // insert that reports false means that two places share one object.
    std::set<const void*> seen;
    for (const auto& entry : BlockTypeCatalogue::entries())
    {
        SCOPED_TRACE(testing::Message() << "id " << entry.id);
        const BlockType* type = system.blockType(entry.id - 1);
        ASSERT_NE(type, nullptr);
        for (int i = 0; i < BlockType::NUM_O_MINI_BLOCKS; ++i)
        {
            const auto& mini = entry.minis[i];
            const SpriteGraphics* g = type->graphics(i);
            // Stops on a mismatch, so that from here on a null pointer agrees with an absent table
            // entry and can be skipped.
            ASSERT_EQ(g != nullptr, mini.present);
            if (!g)
                continue;
            EXPECT_TRUE(seen.insert(g).second);
            EXPECT_EQ(g->current_frame_x_, mini.x);
            EXPECT_EQ(g->current_frame_y_, mini.y);
            EXPECT_EQ(g->flip_x_, mini.mirrored());
            EXPECT_EQ(g->rotation(), mini.rotated() ? 90.0 : 0.0);
            EXPECT_EQ(g->priority(), mini.priority());
        }
        // The lists run in parallel: conditions()[c] belongs to components()[c]. Both sizes must
        // match the table before the loop indexes into them.
        ASSERT_EQ(type->components().size(), entry.componentList().size());
        ASSERT_EQ(type->conditions().size(), entry.componentList().size());
        for (std::size_t c = 0; c < type->components().size(); ++c)
        {
            EXPECT_TRUE(seen.insert(type->components()[c].get()).second);
            EXPECT_EQ(type->conditions()[c].size(), entry.componentList()[c].conditionList().size());
            for (const auto& condition : type->conditions()[c])
                EXPECT_TRUE(seen.insert(condition.get()).second);
        }
    }
}

// What each kind of block does to the heroine and to an enemy. The block is the
// map's only cell, at (0, 0); the sprite is 16 by 16 pixels.
TEST(BlockCatalogue, BlocksActOnTheSpritesTheyAreMeantFor)
{
    // OVERLAP places the sprite right on the block, LAND brings it in from above and RISE from
    // below.
    enum Approach { OVERLAP, LAND, RISE };
    constexpr auto HERO = Sprite::SpriteType::HERO;
    constexpr auto ENEMY = Sprite::SpriteType::ENEMY;
    // One row is one sprite meeting one block. The fields up to start_hp set the scene and the
    // rest are compared after the interaction.
    struct Case
    {
        int id;
        Sprite::SpriteType type;
        Approach approach;
        int start_hp;
        // What should follow:
        int funds, hp;
        // Here emptied means that the map cell became 0, stands that the sprite is on the ground,
        // and stopped that a rise ended with no vertical speed.
        bool emptied, won, message, change_map, ladder, stands, stopped;
    };
    // Rows with the same id show how the side or the sprite matters. Block 81 carries the heroine
    // when she lands but does not stop her from below; block 76 takes one hp from her on landing,
    // 3 to 2, and none from an enemy.
    const Case cases[] = {
        //  id   sprite approach  hp  funds hp emptied won   message map    ladder stands stopped
        {   1, HERO,  OVERLAP, 3, 100, 3, true,  false, false, false, false, false, false },
        {   1, ENEMY, OVERLAP, 3,   0, 3, false, false, false, false, false, false, false },
        {   2, HERO,  OVERLAP, 3, 250, 3, true,  false, false, false, false, false, false },
        {   3, HERO,  OVERLAP, 3, 500, 3, true,  false, false, false, false, false, false },
        {   4, HERO,  RISE,    3,   0, 3, false, false, true,  false, false, false, true  },
        {   4, ENEMY, RISE,    3,   0, 3, false, false, false, false, false, false, true  },
        {   4, HERO,  LAND,    3,   0, 3, false, false, false, false, false, true,  false },
        {   5, HERO,  OVERLAP, 2,   0, 3, true,  false, false, false, false, false, false },
        {   5, ENEMY, OVERLAP, 2,   0, 2, false, false, false, false, false, false, false },
        {   6, HERO,  LAND,    3,   0, 3, false, false, false, false, false, false, false },
        { 118, HERO,  LAND,    3,   0, 3, false, false, false, false, false, false, false },
        {  39, ENEMY, LAND,    3,   0, 3, false, false, false, false, false, true,  false },
        {  67, HERO,  LAND,    3,   0, 3, false, false, false, false, false, false, false },
        {  69, ENEMY, OVERLAP, 3,   0, 3, false, false, false, false, true,  false, false },
        {  74, HERO,  OVERLAP, 3,   0, 3, false, false, false, false, true,  false, false },
        {  74, ENEMY, OVERLAP, 3,   0, 3, false, false, false, false, false, false, false },
        {  76, HERO,  LAND,    3,   0, 2, false, false, false, false, false, true,  false },
        {  76, ENEMY, LAND,    3,   0, 3, false, false, false, false, false, true,  false },
        {  76, HERO,  RISE,    3,   0, 3, false, false, false, false, false, false, true  },
        {  81, HERO,  LAND,    3,   0, 3, false, false, false, false, false, true,  false },
        {  81, HERO,  RISE,    3,   0, 3, false, false, false, false, false, false, false },
        {  84, ENEMY, LAND,    3,   0, 3, false, false, false, false, false, true,  false },
        {  92, HERO,  OVERLAP, 3,   0, 3, false, true,  false, false, false, false, false },
        {  92, ENEMY, OVERLAP, 3,   0, 3, false, false, false, false, false, false, false },
        {  97, HERO,  OVERLAP, 3,   0, 3, false, false, false, true,  false, false, false },
        {  97, ENEMY, OVERLAP, 3,   0, 3, false, false, false, false, false, false, false },
        { 113, HERO,  OVERLAP, 3,   0, 3, false, false, false, true,  true,  false, false },
        { 113, ENEMY, OVERLAP, 3,   0, 3, false, false, false, false, true,  false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "id " << c.id << (c.type == HERO ? " heroine" : " enemy")
                                        << " approach " << c.approach);
        // A new world for each row, so funds, events and an emptied cell cannot carry over into
        // the next.
        BlockWorld w(1, 1, { c.id });
        w.build();
        TestSprite s(0, 0, 16, 16, c.type);
        s.hp_ = c.start_hp;
        // In sub-pixels, 1000 to the pixel. LAND puts the sprite's top at 2000 - 16000 = -14000,
        // so its bottom edge is at 2000, 2 pixels inside the block. RISE puts its top at 14000, 2
        // pixels above the block's lower edge at 16000.
        constexpr int DEPTH = 2000;
        switch (c.approach)
        {
            case OVERLAP: place(s, 0, 0, 0, 0); break;
            // Was resting on the block's top, now 2 pixels into it.
            case LAND: place(s, 0, DEPTH - 16000, -16000, DEPTH); break;
            // Jumping up into the block's underside.
            case RISE: place(s, 0, 16000 - DEPTH, 16000 + 2 * DEPTH, -4000); break;
        }
        // Read between placing and interacting, to tell a sprite that was stopped from one that
        // was not moving.
        const int vy_before = s.vy_;
        w.interact(s);
        EXPECT_EQ(w.inventory.funds(), c.funds);
        EXPECT_EQ(s.hp(), c.hp);
        EXPECT_EQ(w.map().block(0) == 0, c.emptied);
        EXPECT_EQ(w.events.won_, c.won);
        EXPECT_EQ(w.events.message_, c.message);
        EXPECT_EQ(w.events.change_map_, c.change_map);
        EXPECT_EQ(s.touchingLadder(), c.ladder);
        EXPECT_EQ(s.onGround(), c.stands);
        // Counts for RISE alone: landing may end the vertical movement too, but that is covered by
        // stands.
        EXPECT_EQ(c.approach == RISE && s.vy_ == 0 && vy_before != 0, c.stopped);
    }
}

// Every frame a block draws lies inside the city tileset and shows something.
TEST(BlockCatalogue, FramesLieInsideTheTilesetAndAreNotEmpty)
{
    const std::string path = std::string(VELQUARRAN_RUNTIME_DIR) + "/" + TILESET;
    if (!std::filesystem::exists(path))
    {
        const std::string source = std::string(VELQUARRAN_SOURCE_DIR) + "/assets/sheets/tileset_level_city.txt";
        // Skipping is accepted only while there is no source to draw the tileset from. With a
        // source present, an unbuilt picture is a failure.
        ASSERT_FALSE(std::filesystem::exists(source)) << "the tileset has a source but was not built";
        GTEST_SKIP() << "the city tileset is not drawn yet";
    }
    const sdl2::SurfacePtr sheet(IMG_Load(path.c_str()));
    ASSERT_TRUE(sheet) << IMG_GetError();
    // One byte per pixel is what the count below relies on when it uses the column as a byte
    // offset.
    ASSERT_EQ(sheet->format->BitsPerPixel, 8);
    EXPECT_GE(sheet->w, 256);
    EXPECT_GE(sheet->h, 48);

    BlockSystem system;
    for (int id = 1; id <= BlockTypeCatalogue::SIZE; ++id)
    {
        const BlockType* type = system.blockType(id - 1);
        // The test on type ends the loop at once for an id without a type.
        for (int i = 0; type && i < BlockType::NUM_O_MINI_BLOCKS; ++i)
        {
            const SpriteGraphics* g = type->graphics(i);
            if (!g)
                continue;
            SCOPED_TRACE(testing::Message() << "id " << id << " mini-block " << i << " frame " << g->current_frame_x_
                                            << "," << g->current_frame_y_);
            const int x = g->current_frame_x_, y = g->current_frame_y_;
            // Stops the test before a pixel outside the sheet is read. In a sheet 256 wide a frame
            // may start at x 248 at most, as 248 + 8 is exactly the width.
            ASSERT_TRUE(x >= 0 && y >= 0 && x + 8 <= sheet->w && y + 8 <= sheet->h);
            int shown = 0;
            for (int row = y; row < y + 8; ++row)
                for (int col = x; col < x + 8; ++col)
                    shown += static_cast<const Uint8*>(sheet->pixels)[row * sheet->pitch + col] != 0;
            EXPECT_GT(shown, 0);
        }
    }
}

// Through the real graphics device: the back pass draws the plain mini-blocks,
// the front pass the priority ones, and inert blocks draw nothing.
TEST(BlockCatalogue, BlockSystemDrawsBothPassesOnScreen)
{
    if (!std::filesystem::exists(std::string(VELQUARRAN_RUNTIME_DIR) + "/" + TILESET))
        GTEST_SKIP() << "the city tileset is not drawn yet";
    // Cells: solid wall, untyped, beyond the table, front scenery with a lower half only.
    BlockWorld w(4, 1, { 20, 6, 118, 17 });
    w.build();
    Graphics graphics(Graphics::Output::OFFSCREEN, VELQUARRAN_RUNTIME_DIR);
    SDL_Surface* target = graphics.target();
    ASSERT_NE(target, nullptr);

    // A colour no palette has, so anything drawn shows.
    const Uint32 blank = SDL_MapRGB(target->format, 255, 0, 255);
    // How many pixels of the 8 by 8 mini-block at (x, y) were drawn over.
    auto changed = [&](int x, int y) {
        int n = 0;
        for (int row = y; row < y + 8; ++row)
        {
            // The pitch is in bytes, so the row offset is added before the cast to 32-bit pixels.
            const auto* line = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(target->pixels) +
                                                               row * target->pitch);
            for (int col = x; col < x + 8; ++col)
                n += line[col] != blank;
        }
        return n;
    };
    struct Expect { int x, y; bool back, front; };
    // The cells are 16 pixels wide, so they start at x 0, 16, 32 and 48. The wall is checked in
    // all four quarters and must appear in the back pass; the next two cells are sampled at two
    // opposite quarters and stay blank; the last one shows its lower half, at y 8, in the front
    // pass.
    const Expect minis[] = {
        { 0, 0, true, false }, { 8, 0, true, false }, { 0, 8, true, false }, { 8, 8, true, false },
        { 16, 0, false, false }, { 24, 8, false, false }, { 32, 0, false, false }, { 40, 8, false, false },
        { 48, 0, false, false }, { 56, 0, false, false }, { 48, 8, false, true }, { 56, 8, false, true },
    };
    for (bool priority : { false, true })
    {
        // Blanked before each pass, or what the back pass drew would be counted again in the front
        // pass.
        SDL_FillRect(target, nullptr, blank);
        w.system.render(graphics, w.camera, priority);
        for (const Expect& m : minis)
        {
            SCOPED_TRACE(testing::Message() << "mini-block at " << m.x << "," << m.y << (priority ? " front" : " back"));
            // A single changed pixel is enough, since frames may be partly transparent.
            EXPECT_EQ(changed(m.x, m.y) > 0, priority ? m.front : m.back);
        }
    }
}
