// The paged scroll widgets: the page view that snaps to whole pages, the looping banner carousel
// and the icon cell.

#include "app/BannerScroll.h"
#include "app/Language.h"
#include "app/PageScroll.h"
#include "app/SwiperGrid.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/FakeAppSeams.h"

#include "engine/render/Texture.h"
#include "engine/core/Seam.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Puts a fresh canvas under each test and offers two helpers: strip builds the scroll view that a
// widget component is then added to, and drag plays a whole gesture on that widget without any
// pointer input.
class PagedTest : public cbn_test::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        canvas = GameObject::create<RectTransform>("Canvas");
        canvas->add_component<Canvas>();
        canvas->add_component<CanvasScaler>();
        frames(1);
    }
    void TearDown() override
    {
        // The language table is static, so captions stored by one test would still be there for
        // the next.
        Language::langXML.clear();
        EngineFixture::TearDown();
    }

    // A horizontal scroll view 1000 wide over `pages` pages of its width.
    GameObject* strip(int pages, GameObject*& content)
    {
        GameObject* view = ui_rect("Strip", canvas, {{1000, 400}});
        auto* list = view->add_component<ScrollRect>();
        // Four pages make 4000 units of content in a 1000 wide view. That leaves 3000 to scroll,
        // so neighbouring pages lie 1/3 apart in normalised position.
        content = ui_rect("Content", view, {{1000.0f * float(pages), 400}, {0, 0}, {0, 0.5f}, {0, 0.5f}});
        list->set_content(rect_of(content));
        list->set_vertical(false);
        // With clamping and no inertia the list doesn't drift by itself after a drag, so later
        // movement comes from the widget under test.
        list->set_movement_type(MovementType::Clamped);
        list->set_inertia(false);
        return view;
    }
    // A drag whose distance, as the widgets measure it (normalised change × content width), is
    // `distance`; positive to the left.
    template<typename T>
    void drag(T* target, ScrollRect* list, float distance)
    {
        PointerEventData e;
        // The drag must begin before the list moves, because the widget measures the change from
        // where the drag started. The event data stays at its defaults.
        target->on_begin_drag(e);
        float width = list->content()->rect().width;
        // On content 4000 wide, a distance of 70 shifts the normalised position by 70 / 4000 =
        // 0.0175.
        list->set_horizontal_normalized_position(list->horizontal_normalized_position() + distance / width);
        target->on_end_drag(e);
    }

    GameObject* canvas = nullptr;
};

} // namespace

TEST_F(PagedTest, PagesSnapAfterADragOfMoreThan62Units)
{
    GameObject* content = nullptr;
    GameObject* view = strip(4, content);
    // The pages must exist before PageScroll is added, since its stops are checked right after
    // that with no frame in between.
    for (int i = 0; i < 4; ++i)
        ui_rect("Page" + std::to_string(i), content, {{1000, 400}});
    Language::langXML[1902] = "third";
    auto* pages = view->add_component<PageScroll>();
    auto* list = view->get_component<ScrollRect>();
    // Four pages give stops at i / 3. The assertion is fatal because the cases below index this
    // vector.
    ASSERT_EQ(pages->page, (std::vector<float>{0, 1.0f / 3, 2.0f / 3, 1}));

    pages->ScrollToIdx(2, 0);
    EXPECT_FLOAT_EQ(list->horizontal_normalized_position(), 2.0f / 3);
    // Moving to page 2 has to work without a caption label, even though a text for it is stored
    // under 1902.
    EXPECT_EQ(pages->descTxt.get(), nullptr);

    struct Case {
        int from;
        float distance;
        int to;
    } const cases[] = {{1, 70, 2}, {1, 50, 1}, {1, -70, 0}, {3, 70, 3}, {0, -70, 0}};
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.distance));
        pages->ScrollToIdx(c.from, 0);
        drag(pages, list, c.distance);
        // The target is fixed as soon as the drag ends. The list itself gets there during the
        // following seconds, hence the tolerance in the second check.
        EXPECT_FLOAT_EQ(pages->targethorizontal, pages->page[size_t(c.to)]);
        seconds(3);
        EXPECT_NEAR(list->horizontal_normalized_position(), pages->page[size_t(c.to)], 1e-3);
    }
}

TEST_F(PagedTest, TheCaptionAndTheIndicatorFollowThePage)
{
    GameObject* content = nullptr;
    GameObject* view = strip(3, content);
    for (int i = 0; i < 3; ++i)
        ui_rect("Page" + std::to_string(i), content, {{1000, 400}});
    // Captions are looked up by page index from 1900 on, so page 1 reads entry 1901.
    Language::langXML[1901] = "second";
    auto* pages = view->add_component<PageScroll>();
    pages->descTxt = ui_text("Caption", canvas, {{600, 60}}, "", 40, Color::black());
    GameObject* dots = create_ui_object("Dots", canvas);
    auto* group = dots->add_component<ToggleGroup>();
    for (int i = 0; i < 3; ++i) {
        auto* t = ui_rect("Dot", dots, {{20, 20}})->add_component<Toggle>();
        t->set_group(group);
        // The order of this vector ties a dot to its page: entry 1 must light up for page 1.
        pages->szToggle.push_back(t);
    }
    pages->ScrollToIdx(1, 1);
    // No frame runs after ScrollToIdx, so caption and dot must change within the call and not when
    // the scrolling ends.
    EXPECT_EQ(pages->descTxt->text(), "second");
    EXPECT_TRUE(pages->szToggle[1]->is_on());
    EXPECT_FALSE(pages->szToggle[0]->is_on());
}

TEST_F(PagedTest, TheCarouselLoopsThroughItsStops)
{
    GameObject* content = nullptr;
    GameObject* view = strip(5, content);
    auto* banner = view->add_component<BannerScroll>();
    // This strip has no page children, so the stops are given by hand: five of them, a quarter
    // apart.
    banner->page = {0, 0.25f, 0.5f, 0.75f, 1};
    GameObject* hidden = create_ui_object("render", canvas);
    banner->render = hidden;
    frames(1);
    EXPECT_FALSE(hidden->active_self());
    auto* list = view->get_component<ScrollRect>();

    // No advance before the first drag.
    seconds(12);
    EXPECT_EQ(list->horizontal_normalized_position(), 0);

    // A backward drag on stop 0 jumps to the end and glides to stop 3 (a quarter: 2.5 s).
    drag(banner, list, -120);
    EXPECT_EQ(banner->nIndex, 3);
    seconds(2.6f);
    EXPECT_NEAR(list->horizontal_normalized_position(), 0.75f, 1e-3);

    // 10 s after the glide: stop 4 (position 1); the next advance jumps to 0 and glides to 1.
    seconds(9.8f);
    EXPECT_NEAR(list->horizontal_normalized_position(), 0.75f, 1e-3);
    // Now at 15.3 s, past the end of the second glide at 15 s.
    seconds(2.9f);
    EXPECT_EQ(banner->nIndex, 4);
    EXPECT_NEAR(list->horizontal_normalized_position(), 1, 1e-3);
    // The next advance is due at 25 s and the clock stands at 25.5 s, so the index has changed
    // while the glide is still under way.
    seconds(10.2f);
    EXPECT_EQ(banner->nIndex, 1);
    seconds(2.6f);
    EXPECT_NEAR(list->horizontal_normalized_position(), 0.25f, 1e-3);
}

TEST_F(PagedTest, TheIconCellKeepsItsFirstPicture)
{
    GameObject* cell = ui_rect("Icon", canvas, {{200, 200}});
    auto* grid = cell->add_component<SwiperGrid>();
    grid->iconImg = cell->add_component<RawImage>();
    grid->loadImg = create_ui_object("Spinner", cell);
    grid->loadImg->set_active(false);
    cbn_test::FakeContentLoader loader;
    // Declared after the loader, so the seam is released before the fake it points to is
    // destroyed.
    engine::ScopedSeam<ContentLoader> installed(&loader);
    grid->iconUrl = "images/portal_award_1.png";
    grid->LoadIcon();
    ASSERT_EQ(loader.loads.size(), 1u);
    EXPECT_EQ(loader.loads[0].first, "images/portal_award_1.png");
    EXPECT_EQ(loader.loads[0].second.get(), grid);
    EXPECT_TRUE(grid->loadImg->active_self());

    auto first = Texture::create(4, 4);
    // The test delivers the picture itself, in place of the loader. The second delivery has
    // another size and must be ignored, while the spinner stays off.
    grid->SetRawImage(first);
    grid->SetRawImage(Texture::create(8, 8));
    EXPECT_EQ(grid->iconImg->texture(), first);
    EXPECT_FALSE(grid->loadImg->active_self());
}
