// The scroll view: dragging, inertia, elasticity, normalised positions, and how it draws
// through a rect mask.

#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cbn_test {
namespace {

using namespace engine::ui;
using engine::Color;
using engine::Vec2;

// Builds a masked vertical list and drives it by finger and from code, checking where the content
// ends up. The content hangs from the top of its viewport, so its anchored y is the distance
// scrolled: 0 at the top, content height less view height at the bottom. Normalised positions run
// the other way, from 1 at the top to 0 at the bottom. Each test calls build() first, since it
// creates the canvas and sets scroll and content.
class UiScroll : public UiFixture {
protected:
    // A vertical list: a 600x800 viewport at the centre with a mask, content 3000 tall from the top.
    void build(int width = 1080, int height = 1920, Vec2 view_size = {600, 800}, float content_height = 3000)
    {
        // The 128-pixel canvas uses a reference of its own size, so one unit is one pixel in the
        // golden image.
        make_canvas(width, height, width == 128 ? Vec2{128, 128} : Vec2{1080, 1920});
        auto* view = make_rect("View", canvas->game_object(), view_size);
        view->add_component<engine::ui::Image>()->set_color(Color::from_bytes(230, 230, 236));
        view->add_component<RectMask>();
        scroll = view->add_component<ScrollRect>();
        scroll->set_horizontal(false);
        auto* c = make_rect("Content", view, {0, content_height});
        content = rect_of(c);
        content->set_anchors({0, 1}, {1, 1});
        content->set_pivot({0.5f, 1});
        content->set_anchored_position({0, 0});
        scroll->set_content(content);
        // One frame lets the canvas and scroll view settle before a test measures them.
        frames(1);
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(UiScroll, DragMovesTheContentAndInertiaCarriesItOn)
{
    build();
    std::vector<Vec2> changes;
    scroll->on_value_changed().add_listener([&](Vec2 p) { changes.push_back(p); });
    EXPECT_FLOAT_EQ(scroll->vertical_normalized_position(), 1);

    Vec2 c{540, 960};
    press(c);
    // The window has the reference size, so ten steps of 30 pixels are 300 canvas units.
    for (int i = 1; i <= 10; ++i)
        move_to(c + Vec2{0, 30.0f * i});
    float during = content->anchored_position().y;
    // The drag moved the content with the finger, less the threshold the press took.
    EXPECT_NEAR(during, 300 - 30, 1.0);
    release();
    EXPECT_GT(scroll->velocity().y, 500);
    seconds(0.5f);
    EXPECT_GT(content->anchored_position().y, during + 100);
    // Long enough for the inertia to die out; the velocity must then be exactly zero, not merely
    // small.
    seconds(4);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);
    EXPECT_FALSE(changes.empty());
    // The last reported position lies below the top, where the list began at 1.
    EXPECT_LT(changes.back().y, 1);
}

TEST_F(UiScroll, ElasticEdgesSpringBackAndClampedOnesStop)
{
    build();
    drag({540, 960}, {540, 760}, 5); // pull down past the top
    // The elastic type lets the content follow the finger past its edge, to a negative y.
    EXPECT_LT(content->anchored_position().y, 0);
    seconds(1);
    EXPECT_NEAR(content->anchored_position().y, 0, 0.5);

    scroll->set_movement_type(MovementType::Clamped);
    drag({540, 960}, {540, 760}, 5);
    // No time passes before this check, because a clamped list must not leave its edge at all.
    EXPECT_NEAR(content->anchored_position().y, 0, 0.01);
}

TEST_F(UiScroll, NormalisedPositionAndVelocityCanBeSetFromCode)
{
    build();
    scroll->set_vertical_normalized_position(0);
    // The scroll range is 3000 - 800 = 2200, so 0 gives 2200 and 0.5 gives 1100.
    EXPECT_NEAR(content->anchored_position().y, 3000 - 800, 0.01);
    scroll->set_vertical_normalized_position(0.5f);
    EXPECT_NEAR(content->anchored_position().y, 1100, 0.01);
    EXPECT_NEAR(scroll->vertical_normalized_position(), 0.5f, 1e-4);

    scroll->set_velocity({0, 1000});
    frames(1);
    EXPECT_GT(content->anchored_position().y, 1100 + 10);
    scroll->stop_movement();
    float y = content->anchored_position().y;
    // Any velocity left over would show as drift within these frames.
    frames(3);
    EXPECT_FLOAT_EQ(content->anchored_position().y, y);
}

TEST_F(UiScroll, MaskedScrollViewDrawsOnlyInsideItsViewport)
{
    build(128, 128, {80, 80}, 300);
    // Eight rows of 30, seven gaps of 6 and the padding of 12 make 294, within the content's 300.
    auto* group = content->game_object()->add_component<VerticalLayoutGroup>();
    group->set_spacing(6);
    group->set_padding({6, 6, 6, 6});
    group->set_child_control_size(true, false);
    Color colors[] = {Color::from_bytes(0xE8, 0x66, 0x3D), Color::from_bytes(0x4A, 0x90, 0xD9),
                      Color::from_bytes(0x5C, 0xB8, 0x5C)};
    for (int i = 0; i < 8; ++i) {
        auto* row = make_rect("Row", content->game_object(), {0, 30});
        auto* img = row->add_component<engine::ui::Image>();
        img->set_sprite(rounded_rect_sprite(6));
        img->set_type(engine::ui::Image::Type::Sliced);
        img->set_color(colors[i % 3]);
    }
    // The group was added after build() ran its frame, so the rows need another one to be laid
    // out.
    frames(1);
    // The range is 300 - 80 = 220, so 0.75 scrolls by 55 and shows 55 to 135. Rows start at 6 and
    // repeat every 36, so row 1 (42 to 72) and row 3 (114 to 144) are cut by the mask, one at each
    // edge.
    scroll->set_vertical_normalized_position(0.75f);
    EXPECT_TRUE(matches_golden(render(), "masked_scroll_view"));
}

} // namespace
} // namespace cbn_test
