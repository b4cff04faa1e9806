// RectTransform semantics, canvas scaling and the layout groups.

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cbn_test {
namespace {

using namespace engine::ui;
using engine::Rect;
using engine::Vec2;
using engine::Vec3;

class UiRect : public UiFixture {};

TEST_F(UiRect, AnchorsPivotAndOffsetsPlaceTheRectangle)
{
    make_canvas(1080, 1920);
    auto* parent = rect_of(make_rect("Parent", canvas->game_object(), {400, 200}));
    auto* child = rect_of(make_rect("Child", parent->game_object(), {0, 0}));

    // Stretched with 10 units of margin left and right, 20 from the top, 50 tall at the top.
    child->set_anchors({0, 1}, {1, 1});
    // The pivot on the top edge makes rect() run from y = -50 up to 0, and makes the anchored
    // position measure down from the parent's top.
    child->set_pivot({0.5f, 1});
    child->set_offset_min({10, -70});
    child->set_offset_max({-10, -20});
    // The offsets are corner distances from the anchors. Width is 400 - 10 - 10 = 380, which the
    // pivot splits into -190 and +190; height is -20 - (-70) = 50. The size delta is offset max
    // minus offset min, (-20, 50): a negative width means narrower than the anchors' span.
    EXPECT_EQ(child->rect(), (Rect{-190, -50, 380, 50}));
    EXPECT_EQ(child->size_delta(), (Vec2{-20, 50}));
    EXPECT_EQ(child->anchored_position(), (Vec2{0, -20}));
    EXPECT_EQ(child->offset_min(), (Vec2{10, -70}));

    // The parent growing keeps the margins.
    parent->set_size_delta({600, 200});
    // The size delta stays at -20 while the anchors now span 600, so the width is 600 - 20.
    EXPECT_FLOAT_EQ(child->rect().width, 580);

    // World corners: the canvas is 1080 units over 1080 pixels, its centre the parent's.
    auto c = child->world_corners();
    // Corner 0 is the bottom left and corner 2 the top right. The parent is 600x200 around (540,
    // 960), so its left edge is at 240 and its top at 1060.
    EXPECT_FLOAT_EQ(c[0].x, 540 - 300 + 10);
    EXPECT_FLOAT_EQ(c[2].y, 960 + 100 - 20);

    // Replaces the horizontal stretch with a fixed size: the left edge lies 30 inside the parent's
    // 240, and the width is 100 whatever the parent's is.
    child->set_inset_and_size_from_parent_edge(Edge::Left, 30, 100);
    EXPECT_FLOAT_EQ(child->world_corners()[0].x, 540 - 300 + 30);
    EXPECT_FLOAT_EQ(child->rect().width, 100);
}

TEST_F(UiRect, WorldPositionWritesMoveTheAnchoredPosition)
{
    make_canvas(540, 960); // half the reference: one unit is half a pixel
    auto* r = rect_of(make_rect("R", canvas->game_object(), {100, 100}, {10, 20}));
    // World positions are in window pixels: the canvas centre is (270, 480), and the offset of
    // (10, 20) units covers (5, 10) pixels.
    EXPECT_EQ(r->position(), (Vec3{270 + 5, 480 + 10, 0}));
    // The way back divides by the scale: 30 and 20 pixels from the centre become 60 and 40 units.
    r->set_position({300, 500, 0});
    EXPECT_EQ(r->anchored_position(), (Vec2{60, 40}));
    // With anchors and pivot both at the centre, the local position and the anchored position are
    // the same numbers.
    r->set_local_position({1, 2, 0});
    EXPECT_EQ(r->anchored_position(), (Vec2{1, 2}));
    // Reparenting keeps the world position.
    auto* other = rect_of(make_rect("Other", canvas->game_object(), {10, 10}, {-100, 0}));
    Vec3 before = r->position();
    // Other sits at -100 and R at 1, so in Other's space R has to move to 1 - (-100) = 101 to stay
    // where it is on the screen.
    r->game_object()->set_parent(other->game_object());
    EXPECT_NEAR(r->position().x, before.x, 1e-3);
    EXPECT_NEAR(r->anchored_position().x, 101, 1e-3);
}

TEST_F(UiRect, ScreenPointsLandInLocalSpaceThroughScaleAndRotation)
{
    make_canvas(1080, 1920);
    auto* r = rect_of(make_rect("R", canvas->game_object(), {200, 100}));
    r->set_local_euler_angles({0, 0, 90});
    r->set_local_scale({2, 2, 1});
    Vec2 local;
    // The point is 100 pixels above the centre. Undoing the quarter turn puts it on the local x
    // axis, and undoing the scale of 2 halves it to 50.
    ASSERT_TRUE(r->screen_point_to_local({540, 960 + 100}, local));
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 0, 1e-3);
    // Rotated a quarter turn and doubled: 200 pixels wide, 400 tall on the screen.
    EXPECT_TRUE(r->contains_screen_point({540, 960 + 190}));
    EXPECT_FALSE(r->contains_screen_point({540, 960 + 210}));
    EXPECT_TRUE(r->contains_screen_point({540 - 90, 960}));
    EXPECT_FALSE(r->contains_screen_point({540 - 110, 960}));
}

TEST_F(UiRect, ScalerMatchesWidthOrHeight)
{
    // Match 0 takes the width ratio, 1 the height ratio, and values between blend the two
    // geometrically. For 2160x1920 at 0.5 the ratios are 2 and 1, giving the square root of 2; a
    // plain average would give 1.5.
    struct Case {
        int w, h;
        float match;
        float scale;
    } cases[] = {
        {540, 960, 0, 0.5f}, {1080, 1920, 1, 1}, {1080, 960, 0, 1}, {1080, 960, 1, 0.5f}, {2160, 1920, 0.5f, 1.41421f}};
    for (auto const& c : cases) {
        make_canvas(c.w, c.h, {1080, 1920}, c.match);
        EXPECT_NEAR(canvas->scale_factor(), c.scale, 1e-4) << c.w << "x" << c.h << " match " << c.match;
        // The canvas's own size is the window divided by the scale: 540 pixels at 0.5 are 1080
        // units.
        EXPECT_NEAR(rect_of(canvas->game_object())->size().x * c.scale, c.w, 0.01);
        engine::destroy(canvas->game_object());
        frames(1);
    }
}

class UiLayout : public UiFixture {};

TEST_F(UiLayout, VerticalGroupStacksChildrenWithPaddingAndSpacing)
{
    make_canvas(1080, 1920);
    auto* panel = make_rect("Panel", canvas->game_object(), {500, 800});
    auto* group = panel->add_component<VerticalLayoutGroup>();
    // Left, right, top, bottom, as the checks below show: x starts 10 in, the width loses 10 + 20,
    // and the first row starts 30 down.
    group->set_padding({10, 20, 30, 40});
    group->set_spacing(5);
    // The group sets the widths, stretching rows created 0 wide to 470, and leaves each row its
    // own height of 100, 110 or 120.
    group->set_child_control_size(true, false);
    group->set_child_force_expand(true, false);
    std::vector<RectTransform*> rows;
    for (int i = 0; i < 3; ++i)
        rows.push_back(rect_of(make_rect("Row" + std::to_string(i), panel, {0, 100.0f + 10 * i})));
    // Row1 drops out of the stack completely: neither its 110 units nor a spacing of its own may
    // show up in the positions or the preferred height.
    rows[1]->game_object()->add_component<LayoutElement>()->set_ignore_layout(true);
    // Lays out at once, so the rectangles can be read without running a frame.
    LayoutRebuilder::force_rebuild_layout_immediate(rect_of(panel));

    // Top of the panel is at +400; the first row starts 30 below it.
    Rect r0 = rows[0]->world_rect(), r2 = rows[2]->world_rect();
    float top = 960 + 400;
    EXPECT_FLOAT_EQ(r0.y_max(), top - 30);
    EXPECT_FLOAT_EQ(r0.height, 100);
    // Row2 follows Row0 directly, one spacing below it.
    EXPECT_FLOAT_EQ(r2.y_max(), top - 30 - 100 - 5);
    EXPECT_FLOAT_EQ(r0.width, 500 - 30);
    EXPECT_FLOAT_EQ(r0.x, 540 - 250 + 10);
    EXPECT_FLOAT_EQ(group->preferred_height(), 30 + 100 + 5 + 120 + 40);
}

TEST_F(UiLayout, GridFillsRowsByColumnCountAndFitterSizesTheContent)
{
    make_canvas(1080, 1920);
    auto* content = make_rect("Content", canvas->game_object(), {900, 0});
    auto* grid = content->add_component<GridLayoutGroup>();
    grid->set_cell_size({200, 300});
    grid->set_spacing({10, 20});
    // Ten cells in four columns make three rows, the last one holding two cells. A row needs 4 *
    // 200 + 3 * 10 = 830 units and fits the width of 900.
    grid->set_constraint(GridLayoutGroup::Constraint::FixedColumnCount, 4);
    auto* fitter = content->add_component<ContentSizeFitter>();
    fitter->set_vertical_fit(FitMode::PreferredSize);
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 10; ++i)
        cells.push_back(rect_of(make_rect("Cell", content, {1, 1})));
    LayoutRebuilder::force_rebuild_layout_immediate(rect_of(content));

    EXPECT_FLOAT_EQ(rect_of(content)->size().y, 3 * 300 + 2 * 20);
    // Positions are cell centres measured from the content's top left corner, so the first is half
    // a cell in: (100, -150).
    EXPECT_EQ(cells[0]->anchored_position(), (Vec2{100, -150}));
    // Index 5 is row 1, column 1: one step of 200 + 10 to the right and one of 300 + 20 down.
    EXPECT_EQ(cells[5]->anchored_position(), (Vec2{100 + 210, -150 - 320}));
    EXPECT_EQ(cells[9]->size_delta(), (Vec2{200, 300}));
}

TEST_F(UiLayout, FittedTextGrowsWithItsWrappedLines)
{
    make_canvas(1080, 1920);
    // The height of 10 is only a start value that the fitter replaces; the width of 300 stays and
    // decides where the text wraps.
    auto* go = make_rect("Label", canvas->game_object(), {300, 10});
    auto* text = go->add_component<Text>();
    text->set_font_size(40);
    text->set_text("one");
    auto* fitter = go->add_component<ContentSizeFitter>();
    fitter->set_vertical_fit(FitMode::PreferredSize);
    frames(1);
    float one_line = rect_of(go)->size().y;
    EXPECT_GT(one_line, 40);
    EXPECT_LT(one_line, 70);
    text->set_text("one two three four five six seven eight");
    frames(1);
    // Wrapped text must be a whole multiple of the single line's height, so the test needs no
    // exact font metrics.
    float lines = rect_of(go)->size().y / one_line;
    EXPECT_NEAR(lines, std::round(lines), 0.01);
    EXPECT_GE(lines, 3);
    // The preferred width is that of the unwrapped text, so it exceeds the 300 units available.
    EXPECT_GT(text->preferred_width(), 300);
}

} // namespace
} // namespace cbn_test
