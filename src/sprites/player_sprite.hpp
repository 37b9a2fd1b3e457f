#pragma once

#include "sprites/sprite.hpp"

class Camera;
class Collision;
class Game;
class Input;
class Map;
struct EventSystem;

// The heroine: turns the keys into sprite commands, scrolls the view on
// request, opens the pause screen and plays her death fall. Enemies and blocks
// act on her; she has no effect of her own on other sprites.
class PlayerSprite : public Sprite
{
public:
    // (x, y): the level's entrance, in map pixels.
    PlayerSprite(int x, int y);

    void customUpdate(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events) override;
    void customInteract(Collision& mine, Collision& theirs, Sprite& them) override;

    // Set every frame by the wall-avoiding rule: she can neither walk left nor stop.
    bool cant_stop_ = false;

private:
    void pauseOnMenuKey(Input& input, Map& map, Game& game, EventSystem& events);
    void duckOnDownKey(Input& input);
    void walkOnArrows(Input& input);
    void scrollOnCameraKeys(Input& input, Camera& camera);
    void jumpOnJumpKey(Input& input);
    void climbOrLookOnUpDown(Input& input, Camera& camera);
    void walkOutOfAWedge();
    void deathHop();
};
