/*
 * Shows the levels as rows of name, scores and win mark, and leads from there into the chosen
 * level or back to the title. Construction only copies the flags and places the cursor; init
 * spends those flags and builds the rows, which update and stateRender then rely on. The inventory
 * is shared with the level started next, so progress carries from one level to another.
 */
#include "screens/level_select_state.hpp"

#include "core/direction.hpp"
#include "core/game.hpp"
#include "core/input.hpp"
#include "progress/clock.hpp"
#include "render/graphics.hpp"
#include "screens/level_state.hpp"
#include "screens/title_state.hpp"

#include <utility>

namespace
{
    constexpr int HIGHLIGHT_X = 16;
    constexpr int HIGHLIGHT_W = 288;
    constexpr int HIGHLIGHT_COLOR = 6;
    constexpr int LAST_LEVEL = Level::LV_LIMIT - 1;
    constexpr int NEW_GAME_CLOCK_LIMIT = 599;

    std::shared_ptr<Inventory> inventoryOrNew(std::shared_ptr<Inventory> inventory)
    {
        if (inventory)
            return inventory;
        return std::make_shared<Inventory>(std::make_unique<Clock>(0, Direction::Vertical::UP, NEW_GAME_CLOCK_LIMIT));
    }
}

// The one `level` serves twice: the cursor and bar start on it, and init credits a win to it. With
// null `events` the flags are a default EventSystem.
LevelSelectState::LevelSelectState(const EventSystem* events, std::shared_ptr<Inventory> inventory,
                                   Level::LevelName level)
    : GameState(StateID::LEVEL_SELECT_STATE, { Palette::PaletteType::GRAYSCALE, 1 }),
      delay_length_(FIRST_DELAY), delay_(0), events_(events ? *events : EventSystem{}),
      inventory_(inventoryOrNew(std::move(inventory))),
      highlight_rect_{ HIGHLIGHT_X, rowY(level), HIGHLIGHT_W, ROW_HEIGHT },
      title_("Select a Level, yo.", 0, TITLE_Y, Text::FontShade::BLACK, Text::FontAlign::FA_CENTER),
      selection_(level, LAST_LEVEL, 0, false, false),
      win_icon_gfx_(Graphics::SpriteSheet::LVTILESET_UNIVERSAL, 40, 8, false, false, 0.0, false, 0, 0, 0, 0),
      prev_level_(level)
{
}

void LevelSelectState::init(Game&, Graphics&)
{
    // Recorded before the list is made, so a new best shows at once, and before
    // the funds are banked and cleared.
    if (events_.won_ && Inventory::isInLevelBoundaries(prev_level_))
        inventory_->recordVictory(prev_level_);

    // Appends without clearing, so a second run would double the rows. Index i is the level number
    // in all three text lists; the win marks have no such match, as only won levels add one.
    for (int i = 0; i < Level::LV_LIMIT; ++i)
    {
        const int y = rowY(i);
        levels_.emplace_back(Level::NameOLevel(i), NAME_X, y);
        levels_gem_scores_.emplace_back(inventory_->gemScore(i), GEMS_X, y);
        levels_time_scores_.emplace_back(inventory_->timeScore(i), TIME_X, y);
        if (inventory_->victory(i))
            win_icon_rects_.push_back({ WIN_ICON_X, y, Text::CHAR_SIZE_PIXELS, Text::CHAR_SIZE_PIXELS });
    }

    // Needs the win flag, so it comes before the reset; the same flags are later passed to the
    // next level.
    inventory_->initLevelSelect(events_.won_);
    events_.reset();
}

void LevelSelectState::update(Game& game, Input& input, Graphics&)
{
    inventory_->updateLevelSelect();

    // The bar shows the cursor as it stood before this frame's move.
    highlight_rect_.y = rowY(selection_.value());

    moveCursor(input);

    // Confirm wins over the menu key when both come in one frame.
    if (input.pressed(Input::Action::CONFIRM))
    {
        game.changeState(std::make_unique<LevelState>(
            events_, inventory_, static_cast<Level::LevelName>(selection_.value())));
        // The call above replaces this screen, so nothing of it may be touched afterwards.
        return;
    }
    if (input.pressed(Input::Action::MENU))
        game.changeState(std::make_unique<TitleState>());
}

void LevelSelectState::moveCursor(Input& input)
{
    const bool up = input.held(Input::Action::MOVE_UP);
    const bool down = input.held(Input::Action::MOVE_DOWN);

    // The wait runs down even with no key held, so a quick second tap within it is ignored.
    if (delay_ > 0)
        --delay_;
    else
    {
        if (up)
        {
            --selection_;
            delay_ = delay_length_;
        }
        if (down)
        {
            ++selection_;
            delay_ = delay_length_;
        }
    }

    // Takes effect at the next move, not on the wait already running. From idle, a press moves at
    // once and sets a wait of 8, so the next move comes 9 frames later, then one every 5.
    delay_length_ = (up || down) ? HELD_DELAY : IDLE_DELAY;
}

void LevelSelectState::stateRender(Graphics& graphics)
{
    title_.render(graphics);
    graphics.renderRect(highlight_rect_, HIGHLIGHT_COLOR, 255);

    for (int i = 0; i < static_cast<int>(levels_.size()); ++i)
    {
        // Follows the cursor after its move, while the bar was placed before it.
        const Text::FontShade shade = i == selection_.value() ? Text::FontShade::WHITE : Text::FontShade::BLACK;
        levels_[i].render(graphics, nullptr, shade);
        levels_gem_scores_[i].render(graphics, nullptr, shade);
        levels_time_scores_[i].render(graphics, nullptr, shade);
    }

    for (const SDL_Rect& rect : win_icon_rects_)
        win_icon_gfx_.render(graphics, rect, nullptr, false);

    inventory_->renderLevelSelect(graphics);
}

void LevelSelectState::backFromPop(Game&, Graphics&) {}
