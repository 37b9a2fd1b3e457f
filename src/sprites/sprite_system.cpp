#include "sprites/sprite_system.hpp"

#include "blocks/block_system.hpp"
#include "core/unit.hpp"
#include "sprites/camera.hpp"
#include "sprites/guard_sprite.hpp"
#include "sprites/hydrant_sprite.hpp"
#include "sprites/saw_sprite.hpp"
#include "world/map.hpp"

SpriteSystem::SpriteSystem(int entranceX, int entranceY) : hero_(entranceX, entranceY)
{
}

SpriteSystem::~SpriteSystem() = default;

void SpriteSystem::reset(Map& map)
{
    clearSprites();
    // The wind belongs to the map being left; a windy goal sets it again.
    Sprite::resistance_x_ = Sprite::RESISTANCE_X_NORMAL;
    spritesFromMap(map);
}

void SpriteSystem::clearSprites()
{
    sprites_.clear();
}

void SpriteSystem::spritesFromMap(Map& map)
{
    for (int i = 0; i < map.spritesSize(); ++i)
    {
        const int kind = map.sprite(i) - 1;
        if (kind >= 0)
            sprites_.push_back(spriteType(kind, Unit::BlocksToPixels(map.mapX(i)), Unit::BlocksToPixels(map.mapY(i))));
    }
}

std::unique_ptr<Sprite> SpriteSystem::spriteType(int kind, int x, int y)
{
    switch (kind)
    {
        case KIND_GUARD: return std::make_unique<GuardSprite>(x, y);
        case KIND_SAW: return std::make_unique<SawSprite>(x, y);
        default: return std::make_unique<HydrantSprite>(x, y);
    }
}

// Enemies off screen are frozen; the heroine always moves.
void SpriteSystem::update(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events)
{
    for (auto& sprite : sprites_)
    {
        if (camera.onscreen(sprite->hit_box_, Camera::BORDER_PADDING))
            sprite->update(input, camera, map, game, events);
    }
    hero_.update(input, camera, map, game, events);
}

// No on-screen test: the live blocks only cover the area around the view anyway.
void SpriteSystem::interact(BlockSystem& blocks, Level& level, EventSystem& events, Inventory& inventory,
                            Camera& camera)
{
    for (auto& sprite : sprites_)
    {
        if (sprite->canInteract())
            blocks.interact(*sprite, level, events, inventory, camera);
    }
    if (hero_.canInteract())
        blocks.interact(hero_, level, events, inventory, camera);
}

// Each ordered pair of on-screen sprites meets once, each with its own view of
// the contact. Whether the heroine's pairs are visited depends on the enemy's
// position, not hers.
void SpriteSystem::spriteInteraction(Camera& camera)
{
    for (auto& a : sprites_)
    {
        if (!camera.onscreen(a->hit_box_, Camera::BORDER_PADDING))
            continue;
        a->interact(hero_);
        hero_.interact(*a);
        for (auto& b : sprites_)
        {
            if (b != a && camera.onscreen(b->hit_box_, Camera::BORDER_PADDING))
                a->interact(*b);
        }
    }
}

void SpriteSystem::render(Graphics& graphics, Camera& camera)
{
    for (auto& sprite : sprites_)
        sprite->render(graphics, camera, false);
    hero_.render(graphics, camera, false);
}
