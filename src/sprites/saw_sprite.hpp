#pragma once

#include "sprites/sprite.hpp"

// A saw as tall as a screen that advances steadily through walls, bobbing up
// and down, pushes the view ahead of it, and hurts, carries or crushes the heroine.
class SawSprite : public Sprite
{
public:
    static constexpr int WIDTH = 64;
    static constexpr int HEIGHT = 256;
    // How far into the saw the view may start, in pixels.
    static constexpr int VIEW_OVERLAP = 4;
    static constexpr int BOB_FRAMES = 16;

    // (x, y): top-left of its map cell, in pixels.
    SawSprite(int x, int y);

    void customUpdate(Input& input, Camera& camera, Map& map, Game& game, EventSystem& events) override;
    void customInteract(Collision& mine, Collision& theirs, Sprite& them) override;

private:
    int counter_ = 0;
    bool going_up_ = false;
};
