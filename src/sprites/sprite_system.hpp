#pragma once

#include "sprites/player_sprite.hpp"

#include <memory>
#include <vector>

class BlockSystem;
class Camera;
class Game;
class Graphics;
class Input;
class Inventory;
class Level;
class Map;
class Sprite;
struct EventSystem;

// The heroine and the enemies of the current map: builds the enemies from the
// map's sprite ids, runs the frame update of those on screen, lets every sprite
// touch the live blocks and the on-screen sprites meet each other, and draws them.
class SpriteSystem
{
public:
    // Sprite kinds (grid id - 1) with a class of their own; any other kind is a hydrant.
    static constexpr int KIND_HYDRANT = 0;
    static constexpr int KIND_GUARD = 1;
    static constexpr int KIND_SAW = 63;

    // The heroine at the entrance (map pixels) and no enemies yet.
    SpriteSystem(int entranceX, int entranceY);
    ~SpriteSystem();
    SpriteSystem(const SpriteSystem&) = delete;
    SpriteSystem& operator=(const SpriteSystem&) = delete;

    PlayerSprite& hero() { return hero_; }
    const PlayerSprite& hero() const { return hero_; }

    // Fresh enemies for `map`, and no wind until the goal sets it again. The heroine is left alone.
    void reset(Map& map);

    void update(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events);
    void interact(BlockSystem& blocks, Level& level, EventSystem& events, Inventory& inventory, Camera& camera);
    void spriteInteraction(Camera& camera);
    void render(Graphics& graphics, Camera& camera);

    // The enemies of the current map, in the order of its cells.
    const std::vector<std::unique_ptr<Sprite>>& sprites() const { return sprites_; }

private:
    std::vector<std::unique_ptr<Sprite>> sprites_;
    PlayerSprite hero_;

    void clearSprites();
    void spritesFromMap(Map& map);
    static std::unique_ptr<Sprite> spriteType(int kind, int x, int y);
};
