// The recycling list, grid and pager.

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RecyclerView.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cbn_test {
namespace {

using namespace engine::ui;
using engine::GameObject;
using engine::Vec2;

// The value is what a bound view shows and what tests compare. The height goes to the view's
// LayoutElement and matters for lists with variable sizes.
struct Row : ListModel {
    explicit Row(int v, float h = 0) : value(v), height(h) {}
    int value;
    float height;
};
// Carries no data; its type alone selects the other template.
struct Header : ListModel {};

// bound_value records the last bind, so a test can tell that a reused view shows the right item;
// -1 means it has not been bound yet.
struct RowView : ItemView {
    engine::Handle<Text> label;
    engine::Handle<LayoutElement> element;
    int bound_value = -1;
};

std::unique_ptr<ItemView> make_row_view(GameObject* parent)
{
    auto view = std::make_unique<RowView>();
    GameObject* go = create_ui_object("Row", parent);
    go->add_component<engine::ui::Image>();
    view->element = go->add_component<LayoutElement>();
    // Takes the row's height from the preferred height that bind writes to the LayoutElement,
    // which gives a variable-size list something to measure.
    go->add_component<ContentSizeFitter>()->set_vertical_fit(FitMode::PreferredSize);
    auto* label = create_ui_object("Label", go)->add_component<Text>();
    label->set_font_size(30);
    view->label = label;
    view->root = go;
    return view;
}

struct HeaderView : ItemView {};

class UiRecycler : public UiFixture {
protected:
    // Builds a list that is ready except for its items. Parameters, templates and bind are in
    // place before the caller hands over items with reset_items.
    RecyclerView* make_list(GameObject* parent, Vec2 size, RecyclerView::Params params, Vec2 pos = {})
    {
        auto* go = make_rect("List", parent, size, pos);
        auto* list = go->add_component<RecyclerView>();
        list->set_params(params);
        list->add_template<Row>(make_row_view);
        list->add_template<Header>([](GameObject* p) {
            auto v = std::make_unique<HeaderView>();
            GameObject* g = create_ui_object("Header", p);
            g->add_component<engine::ui::Image>();
            v->root = g;
            return std::unique_ptr<ItemView>(std::move(v));
        });
        // Serves every template: a view that is not a RowView fails the cast and is left as
        // created. The lambda keeps a raw pointer to the list, which is fine because the list
        // itself holds the lambda.
        list->bind = [list](ItemView& v, int index) {
            if (auto* rv = dynamic_cast<RowView*>(&v)) {
                Row* row = list->item_as<Row>(index);
                // A failed ASSERT returns from this callback only; the test goes on, marked as
                // failed.
                ASSERT_NE(row, nullptr) << "a row view bound to another type at " << index;
                rv->bound_value = row->value;
                rv->label->set_text(std::to_string(row->value));
                rv->element->set_preferred_height(row->height);
            }
        };
        return list;
    }
    // Values equal indices, so bound_value can be compared directly with an item index.
    static std::vector<std::shared_ptr<ListModel>> rows(int n, float height = 0)
    {
        std::vector<std::shared_ptr<ListModel>> out;
        for (int i = 0; i < n; ++i)
            out.push_back(std::make_shared<Row>(i, height));
        return out;
    }
    // The view's top edge relative to the list's top edge, in canvas units (downwards positive).
    static float top_offset(RecyclerView* list, ItemView* v)
    {
        // World y grows upwards, so the difference is positive for a view below the list's top.
        // World pixels equal canvas units here because the tests use a 1080x1920 canvas.
        float list_top = list->viewport()->world_rect().y_max();
        return list_top - v->rect()->world_rect().y_max();
    }
};

TEST_F(UiRecycler, TenThousandItemsScrollEndToEndWithABoundedNumberOfViews)
{
    make_canvas(1080, 1920);
    RecyclerView::Params p;
    p.default_item_size = 120;
    p.spacing = 10;
    auto* list = make_list(canvas->game_object(), {1000, 1300}, p);
    list->reset_items(rows(10000));
    frames(1);
    // Each item takes 120 + 10 = 130. The tenth starts at 1170, and the eleventh would start
    // exactly at the lower edge, 1300, so it does not count as visible.
    int visible = int(list->visible_views().size());
    EXPECT_EQ(visible, 10); // 1300 / 130
    // Spacing lies between items, so the last item has none after it. The normalized position runs
    // from 1 at the start to 0 at the end.
    EXPECT_DOUBLE_EQ(list->content_size(), 10000 * 130.0 - 10);
    EXPECT_DOUBLE_EQ(list->normalized_position(), 1);

    // The loop ends because the offset is held at the end of the content. The range is 1299990 -
    // 1300 = 1298690 units, about 1330 steps; 977 is no multiple of 130, so the items stop at
    // varying places against the edges.
    while (list->normalized_position() > 0) {
        list->set_scroll_offset(list->scroll_offset() + 977);
        frames(1);
    }
    // Ten thousand items have passed by now, yet at most two views beyond the ten visible at the
    // start may have been created.
    EXPECT_LE(list->created_view_count(), visible + 2);
    EXPECT_DOUBLE_EQ(list->content_inset_from_viewport_end(), 0);
    ItemView* last = list->visible_view(9999);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(static_cast<RowView*>(last)->bound_value, 9999);
    EXPECT_NEAR(list->viewport()->world_rect().y - last->rect()->world_rect().y, 0, 0.01);

    // And back by a fling: the velocity reads back and decays.
    list->set_velocity({0, -20000});
    EXPECT_FLOAT_EQ(list->velocity().y, -20000);
    frames(10);
    EXPECT_LT(list->velocity().y, 0);
    EXPECT_GT(list->velocity().y, -20000);
    list->stop_movement();
    EXPECT_FLOAT_EQ(list->velocity().y, 0);
    EXPECT_LT(list->content_inset_from_viewport_start(), 0);
}

TEST_F(UiRecycler, ViewsAreReusedOnlyForTheirOwnModelType)
{
    make_canvas(1080, 1920);
    RecyclerView::Params p;
    p.default_item_size = 100;
    auto* list = make_list(canvas->game_object(), {1000, 500}, p);
    std::vector<std::shared_ptr<ListModel>> items;
    // Indices 0, 5, 10 and so on are headers, the rest rows, so both kinds keep entering and
    // leaving the viewport.
    for (int i = 0; i < 200; ++i)
        items.push_back(i % 5 == 0 ? std::shared_ptr<ListModel>(std::make_shared<Header>()) : std::make_shared<Row>(i));
    int recycled = 0;
    list->before_recycle = [&](ItemView&) { ++recycled; };
    list->reset_items(items);
    // Sixty steps of 230 cover 13800 units, or 138 items, and stay short of the end at 20000 -
    // 500.
    for (int i = 0; i < 60; ++i) {
        list->set_scroll_offset(list->scroll_offset() + 230);
        frames(1);
        for (ItemView* v : list->visible_views())
            EXPECT_EQ(dynamic_cast<HeaderView*>(v) != nullptr, v->item_index % 5 == 0);
    }
    EXPECT_GT(recycled, 50);
    // Between two items a viewport of 500 shows up to six items of 100. The bound of 11 allows a
    // few spares for the two view types, and holds only if views are reused.
    EXPECT_LE(list->created_view_count(), 6 + 3 + 2);
}

TEST_F(UiRecycler, VariableSizesAreMeasuredAndJumpsLandOnTheItem)
{
    make_canvas(1080, 1920);
    RecyclerView::Params p;
    p.default_item_size = 100;
    // Sizes come from measuring the bound views; default_item_size is the estimate for items not
    // measured yet.
    p.variable_sizes = true;
    auto* list = make_list(canvas->game_object(), {1000, 1000}, p);
    std::vector<std::shared_ptr<ListModel>> items;
    for (int i = 0; i < 500; ++i)
        items.push_back(std::make_shared<Row>(i, 80.0f + float(i % 7) * 40));
    list->reset_items(items);
    frames(1);
    EXPECT_FLOAT_EQ(list->item_size(1), 120);

    // Jumps over items that have not been on screen and whose sizes are still estimates of 100.
    // Item 300 must land at the top all the same, measured at 80 + 6 * 40 = 320.
    list->scroll_to(300, 0, 0);
    frames(1);
    ItemView* v = list->visible_view(300);
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(list->item_size(300), 80.0f + (300 % 7) * 40);
    EXPECT_NEAR(top_offset(list, v), 0, 0.01);

    // Centred, by the item's middle.
    list->scroll_to(200, 0.5f, 0.5f);
    frames(1);
    v = list->visible_view(200);
    ASSERT_NE(v, nullptr);
    // Item 200 is 80 + 4 * 40 = 240 high, so its top has to be 380 below the list's top to bring
    // its middle to 500, half the viewport.
    EXPECT_NEAR(top_offset(list, v) + list->item_size(200) / 2, 500, 0.01);
}

TEST_F(UiRecycler, SmoothScrollLandsOnTheItemAfterItsDuration)
{
    make_canvas(1080, 1920);
    RecyclerView::Params p;
    p.default_item_size = 150;
    auto* list = make_list(canvas->game_object(), {1000, 1200}, p);
    list->reset_items(rows(10000));
    frames(1);
    bool done = false;
    // Duration 0.5 s, then the viewport and item pivots, both in the middle. The callback reports
    // the end of the scroll.
    list->smooth_scroll_to(6000, 0.5f, 0.5f, 0.5f, [&] { done = true; });
    frames(10);
    EXPECT_TRUE(list->is_smooth_scrolling());
    EXPECT_GT(list->scroll_offset(), 0);
    // Together with the ten frames above this is longer than the whole duration, so the scroll
    // must have finished.
    seconds(0.5f);
    EXPECT_TRUE(done);
    ItemView* v = list->visible_view(6000);
    ASSERT_NE(v, nullptr);
    // 75 is half an item and 600 half the viewport: the two middles coincide.
    EXPECT_NEAR(top_offset(list, v) + 75, 600, 0.01);
    EXPECT_EQ(list->current_page(), 6000);
}

TEST_F(UiRecycler, GridsPlaceCellsInRowsOfTheColumnCount)
{
    make_canvas(1080, 1920);
    RecyclerView::Params p;
    p.columns = 3;
    p.default_item_size = 300;
    p.spacing = 20;
    p.cross_spacing = 30;
    p.cross_padding = 15;
    p.padding_start = 40;
    auto* list = make_list(canvas->game_object(), {1000, 1000}, p);
    list->reset_items(rows(100));
    frames(1);
    // 100 cells in 3 columns make 34 rows, the last one holding a single cell. With 33 gaps and
    // the start padding that is 40 + 10200 + 660 = 10900.
    EXPECT_DOUBLE_EQ(list->content_size(), 40 + 34 * 300 + 33 * 20);
    ItemView* v4 = list->visible_view(4);
    ASSERT_NE(v4, nullptr);
    engine::Rect r = v4->rect()->world_rect();
    engine::Rect lr = list->viewport()->world_rect();
    // Two paddings of 15 and two gaps of 30 leave 910 for three columns, about 303.33 each.
    float cell = (1000 - 30 - 60) / 3.0f;
    EXPECT_NEAR(r.width, cell, 0.01);
    // Index 4 is row 1, column 1: one cell and one gap in from the left, and one row step of 300 +
    // 20 down after the start padding.
    EXPECT_NEAR(r.x - lr.x, 15 + cell + 30, 0.01);
    EXPECT_NEAR(lr.y_max() - r.y_max(), 40 + 320, 0.01);
}

TEST_F(UiRecycler, APagerForwardsCrossDragsToTheListAroundIt)
{
    make_canvas(1080, 1920);
    RecyclerView::Params outer_p;
    outer_p.default_item_size = 600;
    auto* outer = make_list(canvas->game_object(), {1000, 1600}, outer_p);
    // Item 0 of the outer list holds a horizontal pager.
    struct PagerModel : ListModel {};
    struct PagerView : ItemView {
        engine::Handle<RecyclerView> pager;
    };
    // Creates an empty pager inside the item. Bind ignores this view because it is no RowView, so
    // the test fills the pager itself later.
    outer->add_template<PagerModel>([](GameObject* parent) {
        auto v = std::make_unique<PagerView>();
        GameObject* go = create_ui_object("PagerItem", parent);
        v->root = go;
        auto* pager_go = create_ui_object("Pager", go);
        rect_of(pager_go)->stretch_to_parent();
        auto* pager = pager_go->add_component<RecyclerView>();
        RecyclerView::Params pp;
        pp.orientation = RecyclerView::Orientation::Horizontal;
        pp.pager = true;
        pp.forward_drags_to_parent = true;
        pager->set_params(pp);
        pager->add_template<Row>(make_row_view);
        v->pager = pager;
        return std::unique_ptr<ItemView>(std::move(v));
    });
    std::vector<std::shared_ptr<ListModel>> items{std::make_shared<PagerModel>()};
    for (auto& r : rows(20))
        items.push_back(r);
    outer->reset_items(items);
    // Item 0 has a view only after the list has laid itself out, so the pager cannot be fetched
    // before this frame.
    frames(1);
    auto* pager = static_cast<PagerView*>(outer->visible_view(0))->pager.get();
    pager->reset_items(rows(5));
    frames(1);

    // Vertical drag on the pager: the outer list scrolls, the pager stays.
    Vec2 on_pager{540, 960 + 800 - 300};
    // The point is the middle of item 0: the list's top is at 1760 and the item is 600 high.
    // Dragging up by 250 moves the outer list forward, although the pager is what lies under the
    // pointer.
    drag(on_pager, on_pager + Vec2{0, 250}, 8);
    EXPECT_GT(outer->scroll_offset(), 150);
    EXPECT_DOUBLE_EQ(pager->scroll_offset(), 0);

    // Horizontal drag: the pager turns a page and settles on it.
    outer->set_scroll_offset(0);
    // Brings item 0 back to its place, so on_pager hits the pager again and the outer offset can
    // be checked against 0 at the end.
    frames(1);
    // 300 units are less than half of a page 1000 wide, yet the pager has to turn to page 1 rather
    // than fall back to page 0.
    drag(on_pager, on_pager + Vec2{-300, 0}, 8);
    seconds(0.5f);
    EXPECT_EQ(pager->current_page(), 1);
    EXPECT_NEAR(pager->scroll_offset(), 1000, 0.01);
    EXPECT_DOUBLE_EQ(outer->scroll_offset(), 0);
}

TEST_F(UiRecycler, SnappingSettlesTheNearestItemOnThePivot)
{
    make_canvas(1080, 1920);
    RecyclerView::Params p;
    p.default_item_size = 200;
    p.snapping = true;
    // With both pivots at 0 an item's start settles on the viewport's start, so a resting offset
    // is a multiple of the item size, 200.
    p.snap_viewport_pivot = 0;
    p.snap_item_pivot = 0;
    auto* list = make_list(canvas->game_object(), {1000, 1000}, p);
    list->reset_items(rows(50));
    frames(1);
    drag({540, 960}, {540, 960 + 330}, 10);
    // Leaves time for the motion after the release and for the snap to come to rest.
    seconds(3);
    double s = list->scroll_offset();
    EXPECT_NEAR(std::fmod(s, 200.0), 0, 0.01);
    // Rules out a list that fell back to 0, which is a multiple of 200 as well.
    EXPECT_GT(s, 100);
}

TEST_F(UiRecycler, APagerLaidOutBeforeItsViewportGrewKeepsItsPageAndWholePages)
{
    make_canvas(1080, 1920);
    RecyclerView::Params p;
    p.orientation = RecyclerView::Orientation::Horizontal;
    p.pager = true;
    // Built at a placeholder size, as a pager inside a list item is before the list sizes it.
    auto* pager = make_list(canvas->game_object(), {100, 400}, p);
    pager->reset_items(rows(3));
    // Page 1 is requested before the first frame, while a page is still 100 wide.
    pager->scroll_to(1);
    frames(1);
    rect_of(pager)->set_size_delta({1000, 400});
    frames(1);
    EXPECT_EQ(pager->current_page(), 1);
    // The page has to survive the resize, not the offset in units: at a width of 100 page 1 starts
    // at 100, and at 1000 it starts at 1000.
    EXPECT_NEAR(pager->scroll_offset(), 1000, 0.01);
    ItemView* page = pager->visible_view(1);
    ASSERT_NE(page, nullptr);
    EXPECT_NEAR(page->rect()->world_rect().x, pager->viewport()->world_rect().x, 0.01);
    EXPECT_NEAR(page->rect()->world_rect().width, 1000, 0.01);
    // Neither neighbour shows inside the viewport.
    for (int other : {0, 2}) {
        // A neighbour may keep a view as long as it does not overlap the viewport. Page 0 ends
        // exactly where the viewport begins, so the 0.01 absorbs rounding at that edge.
        if (ItemView* v = pager->visible_view(other)) {
            EXPECT_FALSE(v->rect()->world_rect().x < pager->viewport()->world_rect().x_max()
                         && v->rect()->world_rect().x_max() > pager->viewport()->world_rect().x + 0.01f)
                << other;
        }
    }
}

} // namespace
} // namespace cbn_test
