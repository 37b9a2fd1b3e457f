/*
 * Runs and draws one kind of block on behalf of the live blocks that point to it. Components run
 * in list order, each matched with the condition list at the same index, and they share one
 * collision object. Drawing goes straight to the template in the header.
 */
#include "blocks/block_type.hpp"

#include "blocks/block.hpp"

BlockType::BlockType(std::unique_ptr<SpriteGraphics> top_left, std::unique_ptr<SpriteGraphics> top_right,
                     std::unique_ptr<SpriteGraphics> bottom_left, std::unique_ptr<SpriteGraphics> bottom_right,
                     Components components, Conditions conditions)
    : graphics_{ std::move(top_left), std::move(top_right), std::move(bottom_left), std::move(bottom_right) },
      conditions_(std::move(conditions)),
      components_(std::move(components))
{
}

// Pictures first, then components, then conditions.
BlockType::~BlockType()
{
    // Left to the language, the members would go in reverse order of declaration, with the
    // pictures last.
    for (auto& g : graphics_)
        g.reset();
    components_.clear();
    conditions_.clear();
}

void BlockType::interact(Collision& collision, Sprite& sprite, Block& block, Level& level, EventSystem& events,
                         Inventory& inventory, Camera& camera)
{
    for (std::size_t i = 0; i < components_.size(); ++i)
    {
        // Asked just before the component runs, so they see what the earlier
        // components of this block did. A missing condition counts as met.
        bool allowed = true;
        if (i < conditions_.size())
        {
            for (const auto& c : conditions_[i])
            {
                // The first condition that fails settles it; the rest of the list is not asked.
                if (c && !c->condition(collision, sprite, block))
                {
                    allowed = false;
                    break;
                }
            }
        }
        // A null component is skipped but keeps its index, so the later components still meet
        // their own conditions.
        if (allowed && components_[i])
            components_[i]->interact(collision, sprite, block, level, events, inventory, camera);
    }
}

void BlockType::render(Graphics& graphics, Camera& camera, Block& block, bool priority)
{
    renderOn(graphics, camera, block, priority);
}
