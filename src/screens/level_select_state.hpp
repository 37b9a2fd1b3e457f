#pragma once

#include "core/counter.hpp"
#include "core/game_state.hpp"
#include "progress/event_system.hpp"
#include "progress/inventory.hpp"
#include "render/text.hpp"
#include "sprites/sprite_graphics.hpp"
#include "world/level.hpp"

#include <SDL2/SDL_rect.h>

#include <memory>
#include <vector>

// The hub: the ten levels with their win marks and best scores, a cursor moved
// with up and down, and the banked total. Built afresh whenever a level ends;
// its init records the finished level before the list is made.
class LevelSelectState : public GameState
{
public:
    static constexpr int START_Y = 48;
    static constexpr int ROW_HEIGHT = 8;
    static constexpr int TITLE_Y = 16;
    static constexpr int WIN_ICON_X = 24;
    static constexpr int NAME_X = 32;
    static constexpr int GEMS_X = 208;
    static constexpr int TIME_X = 264;
    // Frames between cursor moves: the wait before the first repeat is set
    // before the hold is seen, then the shorter one while held.
    static constexpr int FIRST_DELAY = 16;
    static constexpr int HELD_DELAY = 4;
    static constexpr int IDLE_DELAY = 8;

    // `events` are copied (the level that hands them over is gone before init
    // runs); without an inventory a new game's inventory is made here.
    LevelSelectState(const EventSystem* events, std::shared_ptr<Inventory> inventory, Level::LevelName level);

    void update(Game& game, Input& input, Graphics& graphics) override;
    void stateRender(Graphics& graphics) override;
    void init(Game& game, Graphics& graphics) override;
    void backFromPop(Game& game, Graphics& graphics) override;

    int selection() const { return selection_.value(); }
    const SDL_Rect& highlightRect() const { return highlight_rect_; }
    const Text& title() const { return title_; }
    const std::vector<Text>& levels() const { return levels_; }
    const std::vector<Text>& gemScores() const { return levels_gem_scores_; }
    const std::vector<Text>& timeScores() const { return levels_time_scores_; }
    const std::vector<SDL_Rect>& winIconRects() const { return win_icon_rects_; }
    const EventSystem& events() const { return events_; }
    const std::shared_ptr<Inventory>& inventory() const { return inventory_; }

private:
    int delay_length_;
    int delay_;
    EventSystem events_;
    std::shared_ptr<Inventory> inventory_;
    SDL_Rect highlight_rect_;
    Text title_;
    std::vector<Text> levels_;
    std::vector<Text> levels_gem_scores_;
    std::vector<Text> levels_time_scores_;
    Counter selection_;
    SpriteGraphics win_icon_gfx_;
    std::vector<SDL_Rect> win_icon_rects_;
    Level::LevelName prev_level_;

    static int rowY(int i) { return START_Y + ROW_HEIGHT * i; }
    void moveCursor(Input& input);
};
