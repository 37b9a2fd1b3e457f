#pragma once

#include "blocks/block_system.hpp"
#include "core/game_state.hpp"
#include "progress/event_system.hpp"
#include "progress/inventory.hpp"
#include "sprites/camera.hpp"
#include "sprites/sprite_system.hpp"
#include "world/level.hpp"

#include <memory>
#include <optional>

class Map;
class PlayerSprite;

// Plays one level: runs a step of play each frame in a fixed order, then turns
// the flags raised during that step into screen changes (message box, map
// change, the end of the level).
class LevelState : public GameState
{
public:
    static constexpr int CAMERA_WIDTH_BLOCKS = 20;
    static constexpr int CAMERA_HEIGHT_BLOCKS = 9;
    // Every level but a timed one counts up, to at most 9:59.
    static constexpr int CLOCK_LIMIT = 599;

    LevelState(const EventSystem& events, std::shared_ptr<Inventory> inventory, Level::LevelName level);
    // A ready-made level, for hand-made rooms in tests and tools.
    LevelState(const EventSystem& events, std::shared_ptr<Inventory> inventory, std::unique_ptr<Level> level);
    ~LevelState() override;

    void update(Game& game, Input& input, Graphics& graphics) override;
    void stateRender(Graphics& graphics) override;
    void init(Game& game, Graphics& graphics) override;
    void backFromPop(Game& game, Graphics& graphics) override;
    void notDrawn() override;

    Level& level() { return *level_; }
    Camera& camera() { return camera_; }
    // What pictures are drawn with: the camera, or before the level's first
    // update the view that update will move it to.
    Camera& view() { return first_view_ ? *first_view_ : camera_; }
    EventSystem& events() { return events_; }
    Inventory& inventory() { return *inventory_; }
    BlockSystem& blocks() { return blocks_; }
    SpriteSystem& sprites() { return sprites_; }

private:
    // Declared in this order so that they are destroyed sprites first, level last.
    std::unique_ptr<Level> level_;
    Camera camera_;
    EventSystem events_;
    std::shared_ptr<Inventory> inventory_;
    BlockSystem blocks_;
    SpriteSystem sprites_;
    // Until the level's first update: the view pictures are drawn with.
    std::optional<Camera> first_view_;

    Map& map() { return level_->currentMap(); }
    PlayerSprite& hero() { return sprites_.hero(); }

    void readyFirstPicture();
    void readySecondPicture();
    void updateGoal();
    void updateHearts();
    // The steps that turn the frame's flags into screen changes.
    void openMessageBox(Game& game);
    void goThroughDoor(Graphics& graphics);
    void endLevelIfOver(Game& game);
    void showLevelEnd(Game& game, const char* message, Palette::PaletteType palette);
};
