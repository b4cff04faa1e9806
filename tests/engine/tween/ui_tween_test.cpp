/*
 * Checks tweens on UI components by starting them, stepping simulated time through the fixture's
 * seconds() and frames(), and reading the component back. One test runs several shortcuts on one
 * object and then kills those of a single target. The other covers a shake that ends where it
 * began and a fade whose target is destroyed.
 */
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
class UiTweenTest : public cbn_test::EngineFixture {};
} // namespace

TEST_F(UiTweenTest, ShortcutsReachTheirEndsAndStopWithTheirElement)
{
    auto* go = GameObject::create<ui::RectTransform>("banner");
    auto* rect = go->transform_as<ui::RectTransform>();
    auto* group = go->add_component<ui::CanvasGroup>();
    auto* image = go->add_component<ui::Image>();
    rect->set_anchored_position({-1131, 0});
    group->set_alpha(0);
    image->set_fill_amount(0);
    do_anchor_pos_x(*rect, 0, 0.5f);
    do_fade(*group, 1, 0.3f).set_ease(Ease::Linear);
    do_fill_amount(*image, 1, 0.45f).set_ease(Ease::OutQuint);
    do_color(*image, Color{1, 0, 0, 1}, 0.2f);
    // Outlasts the other four: after 0.5 s it is the one tween left on rect, so kill(rect) counts
    // 1. The group and the image are separate targets.
    do_size_delta(*rect, {300, 108}, 1);
    seconds(0.5f);
    EXPECT_EQ(rect->anchored_position(), (Vec2{0, 0}));
    EXPECT_EQ(group->alpha(), 1.0f);
    EXPECT_EQ(image->fill_amount(), 1.0f);
    EXPECT_EQ(image->color(), (Color{1, 0, 0, 1}));
    // Stopping the rectangle's tweens leaves the size where it got to.
    EXPECT_EQ(TweenManager::kill(rect), 1);
    Vec2 size = rect->size_delta();
    EXPECT_GT(size.x, 100);
    EXPECT_LT(size.x, 300);
    // A live tween would reach 300 within this second, so an unchanged size shows that it stopped.
    seconds(1);
    EXPECT_EQ(rect->size_delta(), size);
}

TEST_F(UiTweenTest, AnchoredShakeReturnsToTheStartAndAFadingTextDiesWithItsObject)
{
    auto* go = GameObject::create<ui::RectTransform>("bubble");
    auto* rect = go->transform_as<ui::RectTransform>();
    rect->set_anchored_position({40, 50});
    do_shake_anchor_pos(*rect, 1, {.strength = {30, 30, 30}, .vibrato = 8, .randomness = 20, .snapping = true});
    seconds(0.5f);
    EXPECT_NE(rect->anchored_position(), (Vec2{40, 50}));
    seconds(0.5f);
    EXPECT_EQ(rect->anchored_position(), (Vec2{40, 50}));

    auto* label = GameObject::create<ui::RectTransform>("label")->add_component<ui::Text>();
    Tween fade = do_fade(*label, 0, 1);
    frames(5);
    // From here on the test reads the tween handle and leaves label alone, as its object is being
    // destroyed.
    destroy(label->game_object());
    frames(2);
    EXPECT_FALSE(fade.is_alive());
}
