#include "screens/level_state.hpp"

#include "core/direction.hpp"
#include "core/game.hpp"
#include "progress/clock.hpp"
#include "progress/goal.hpp"
#include "render/graphics.hpp"
#include "screens/level_message_state.hpp"
#include "screens/level_select_state.hpp"
#include "screens/message_state.hpp"
#include "world/map.hpp"

#include <utility>

namespace
{
    // The full-screen messages use background colour 2 of their palettes.
    constexpr int MESSAGE_BG = 2;
    constexpr Text::FontShade MESSAGE_SHADE = Text::FontShade::DARK_GRAY;
}

LevelState::LevelState(const EventSystem& events, std::shared_ptr<Inventory> inventory, Level::LevelName level)
    : LevelState(events, std::move(inventory), std::make_unique<Level>(level))
{
}

LevelState::LevelState(const EventSystem& events, std::shared_ptr<Inventory> inventory,
                       std::unique_ptr<Level> level)
    : GameState(StateID::LEVEL_STATE, { Palette::PaletteType::GRAYSCALE, 1 }), level_(std::move(level)),
      camera_(level_->cameraX(), level_->cameraY(), CAMERA_WIDTH_BLOCKS, CAMERA_HEIGHT_BLOCKS),
      events_(events), inventory_(std::move(inventory)), blocks_(),
      sprites_(level_->entranceX(), level_->entranceY())
{
}

LevelState::~LevelState() = default;

void LevelState::init(Game& game, Graphics& graphics)
{
    newPalette(graphics, map().palette());

    const Goal* goal = level_->goal();
    if (goal != nullptr)
        game.pushState(std::make_unique<MessageState>(goal->message(), true, nullptr, false,
                                                      Palette::PaletteSet{ Palette::PaletteType::SUNNY_YELLOW, MESSAGE_BG },
                                                      MESSAGE_SHADE));

    // The rest runs at once, underneath the goal message.
    if (goal != nullptr && goal->type() == Goal::GoalType::TIMED)
        inventory_->init(std::make_unique<Clock>(0, Direction::Vertical::DOWN, goal->value()), game.marqueeRandom());
    else
        inventory_->init(std::make_unique<Clock>(0, Direction::Vertical::UP, CLOCK_LIMIT), game.marqueeRandom());

    sprites_.reset(map());
    readyFirstPicture();
}

// The first picture is drawn before the first update, whose follow step moves
// the view from its start to the heroine, often far. It is drawn with the view
// where that step will take it, from a pool built around that view. The camera
// itself stays at its start, and the first update builds its pool around it
// as ever, so play is the same.
void LevelState::readyFirstPicture()
{
    first_view_.emplace(camera_);
    first_view_->adjust(hero(), map().widthPixels(), map().heightPixels());
    blocks_.rebuild(map(), *first_view_);
}

void LevelState::update(Game& game, Input& input, Graphics& graphics)
{
    blocks_.blocksFromMap(map(), camera_);
    camera_.adjust(hero(), map().widthPixels(), map().heightPixels());
    sprites_.update(input, camera_, map(), game, events_);
    sprites_.interact(blocks_, *level_, events_, *inventory_, camera_);
    sprites_.spriteInteraction(camera_);
    inventory_->update(game.marqueeRandom());
    updateGoal();
    updateHearts();
    openMessageBox(game);
    goThroughDoor(graphics);
    readySecondPicture();
    endLevelIfOver(game);
}

// The first update built its pool around the view's start: it is built again
// around the view the second picture shows. The next update builds this very
// pool (nothing moves the view or changes the map in between), so play stays
// the same.
void LevelState::readySecondPicture()
{
    if (!first_view_)
        return;
    first_view_.reset();
    blocks_.rebuild(map(), camera_);
}

void LevelState::updateGoal()
{
    if (Goal* goal = level_->goal())
        goal->update(hero(), *inventory_, events_);
}

// One heart a frame, so a bigger loss shows over several frames.
void LevelState::updateHearts()
{
    if (hero().hp() < inventory_->hearts())
        inventory_->loseHeart();
    if (inventory_->hearts() < hero().hp())
        inventory_->gainHeart();
}

// The lock keeps a message block from reopening its box every frame she stands
// on it; one frame off the block releases it.
void LevelState::openMessageBox(Game& game)
{
    if (events_.message_lock_ && !events_.message_)
        events_.message_lock_ = false;
    if (events_.message_ && !events_.message_lock_)
    {
        game.pushState(std::make_unique<LevelMessageState>(map().palette(), level_->message()));
        events_.message_lock_ = true;
    }
    events_.message_ = false;
}

void LevelState::goThroughDoor(Graphics& graphics)
{
    if (!events_.change_map_)
        return;
    level_->warp(sprites_, camera_, this, graphics);
    events_.change_map_ = false;
}

// Failure is tested first, so it wins over a success in the same frame.
void LevelState::endLevelIfOver(Game& game)
{
    if (events_.failed_)
    {
        // A win in the same frame is void: the level select must not record it.
        events_.won_ = false;
        showLevelEnd(game, "¡Failure!", Palette::PaletteType::MOUNTAIN_RED);
    }
    else if (events_.won_)
        showLevelEnd(game, "¡Success!", Palette::PaletteType::CLASSIC_GREEN);
    else if (events_.quit_level_)
    {
        // Replaces this screen: nothing of it may be touched after the call.
        game.changeState(std::make_unique<LevelSelectState>(&events_, inventory_, level_->id()));
    }
}

// The message covers the frozen level until dismissed, then replaces the whole
// stack with the level select screen it carries, which gets a copy of the flags.
void LevelState::showLevelEnd(Game& game, const char* message, Palette::PaletteType palette)
{
    auto next = std::make_unique<LevelSelectState>(&events_, inventory_, level_->id());
    game.pushState(std::make_unique<MessageState>(message, false, std::move(next), false,
                                                  Palette::PaletteSet{ palette, MESSAGE_BG }, MESSAGE_SHADE));
}

void LevelState::stateRender(Graphics& graphics)
{
    Camera& shown = view();
    map().renderBG(graphics, shown);
    blocks_.render(graphics, shown, false);
    sprites_.render(graphics, shown);
    blocks_.render(graphics, shown, true);
    map().renderFG(graphics, shown);
    inventory_->render(graphics);
}

void LevelState::backFromPop(Game&, Graphics&) {}

// The picture layers animate as they are drawn, also under a box or a message.
void LevelState::notDrawn() { map().animateLayers(); }
