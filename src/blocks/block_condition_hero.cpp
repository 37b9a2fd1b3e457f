/*
 * Tests only which kind of sprite it is; overlap has to be asked by another condition.
 */
#include "blocks/block_condition_hero.hpp"

#include "sprites/sprite.hpp"

bool BlockConditionHero::condition(Collision&, Sprite& sprite, Block&)
{
    return sprite.hasType(Sprite::SpriteType::HERO);
}
