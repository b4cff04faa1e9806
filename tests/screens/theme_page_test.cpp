// The theme page: it slides in over the home page and fills when the first slide ends, slides
// back to the home page's category 1, keeps its lists for the same theme and resets them for
// another, shows the finished count, lays out and frames its picture cells, hands drags between
// its grid and the outer list, and answers the painting mission's close and open.

#include "tests/screens/ScreensFixture.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/Paths.h"

#include "content/LoadRoot.h"
#include "painting/SvgOne.h"
#include "screens/MainPageListAdapter.h"
#include "screens/ThemeDetailGridVS.h"
#include "screens/ThemeDetailListVS.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIMenu.h"

#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"

using namespace cbn_test;
using engine::ui::PointerButton;
using engine::ui::PointerEventData;

namespace {

class ThemePageTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        std::vector<int> twelve;
        for (int id = 100; id < 112; ++id) {
            sized_picture(id, 507, 507);
            twelve.push_back(id);
        }
        sized_picture(120, 400, 600); // exactly 1.5 times as tall as wide
        sized_picture(121, 400, 601);
        add_category(1, {100, 101}, 1, "Featured");
        add_category(2, twelve, 1, "All");
        listXML::defaultTable = 2;
        add_theme("t1", twelve, "Garden").detail = "Flowers";
        add_theme("t2", {120, 121, 999}, "Tall").cover_pad = "t2_pad.png";
        add_theme("empty", {}, "Empty");
    }
    void TearDown() override
    {
        LoadRoot::inst.reset();
        ScreensFixture::TearDown();
    }

    void sized_picture(int id, int w, int h)
    {
        levelXML& level = add_picture(id);
        level.showW = w;
        level.showH = h;
    }
    // The main screen on the home page, with the theme page built and set up.
    void start()
    {
        start_main();
        page = ThemeDetailUI::Create(ui->game_object());
        ui->themeDetailUI = page;
        page->InitData();
    }
    void open(std::string const& key, int type = 3)
    {
        page->SetData(*root->listJXXMLDict.find(key), type);
        seconds(0.35f);
    }
    ThemeDetailListVS* outer() const { return page->detailList.get(); }
    ThemeTopViewsHolder* header() const { return outer()->topholder; }
    ThemeDetailGridVS* grid() const { return outer()->listholder ? outer()->listholder->grid.get() : nullptr; }
    SvgOne* cell(int index) const
    {
        auto* v = dynamic_cast<ThemeDetailGridItemViewsHolder*>(grid()->visible_view(index));
        return v ? v->listone.get() : nullptr;
    }
    float page_x() const { return page->theRectTransform->anchored_position().x; }

    // A PNG of w by h pixels in the data folder, where the texture loader looks first.
    void local_image(std::string const& name, int w, int h)
    {
        auto png = engine::encode_png(engine::Image(w, h, {200, 100, 50, 255}));
        ASSERT_TRUE(png.is_ok());
        ASSERT_TRUE(engine::write_file_atomic(engine::Storage::data_dir() / name, png.value()).is_ok());
    }

    // One gesture on the grid by direct events: begin, then drags by `deltas` (up positive).
    void gesture(std::vector<engine::Vec2> const& deltas, PointerButton button = PointerButton::Left)
    {
        PointerEventData e;
        e.button = button;
        e.press_position = e.position = {540, 900};
        grid()->on_begin_drag(e);
        for (auto d : deltas) {
            e.delta = d;
            e.position += d;
            grid()->on_drag(e);
            frames(1);
        }
        e.delta = {};
        grid()->on_end_drag(e);
    }
    static std::vector<engine::Vec2> steps(int n, float dy) { return std::vector<engine::Vec2>(size_t(n), {0, dy}); }

    ThemeDetailUI* page = nullptr;
};

} // namespace

TEST_F(ThemePageTest, TheFirstThemeFillsWhenItsSlideEndsAndBackReturnsToCategoryOne)
{
    start();
    ASSERT_FALSE(page->game_object()->active_self());
    page->SetData(*root->listJXXMLDict.find("t1"), 3);
    EXPECT_TRUE(page->game_object()->active_self());
    EXPECT_EQ(ui->nowWindowType2, "ThemeDetailUI");
    EXPECT_EQ(page->nType, 3);
    EXPECT_EQ(page->titleCvs->alpha(), 0);
    EXPECT_EQ(outer()->item_count(), 0);
    frames(6);
    EXPECT_GT(page_x(), 0);
    EXPECT_LT(page_x(), 1080);

    seconds(0.3f);
    EXPECT_EQ(page_x(), 0);
    ASSERT_EQ(outer()->item_count(), 2);
    EXPECT_TRUE(outer()->item_as<ThemeDetailModel>(0)->data.isclone);
    EXPECT_FALSE(outer()->item_as<ThemeDetailModel>(1)->data.isclone);
    ASSERT_NE(header(), nullptr);
    EXPECT_EQ(header()->nameTxt->text(), "Garden");
    EXPECT_EQ(header()->descTxt->text(), "Flowers");
    EXPECT_EQ(page->titleTxt->text(), "Garden");
    EXPECT_EQ(grid()->item_count(), 12);
    // The home page and the tab bar went once the home page had left.
    EXPECT_FALSE(ui->uiMenu->game_object()->active_self());
    EXPECT_FALSE(HomeUICon::inst->game_object()->active_self());

    page->OnClickBack();
    EXPECT_EQ(ui->nowWindowType2, "");
    EXPECT_TRUE(ui->uiMenu->game_object()->active_self());
    EXPECT_TRUE(HomeUICon::inst->game_object()->active_self());
    EXPECT_TRUE(page->game_object()->active_self());
    seconds(0.35f);
    EXPECT_FALSE(page->game_object()->active_self());
    EXPECT_EQ(HomeUICon::inst->theRectTransform->anchored_position().x, 0);
    EXPECT_EQ(HomeUICon::inst->PageAdapter()->nowClass, HomeUICon::inst->pageDict.at(1));

    // Later themes fill at once.
    page->SetData(*root->listJXXMLDict.find("t2"), 3);
    EXPECT_EQ(header()->nameTxt->text(), "Tall");
    EXPECT_EQ(grid()->item_count(), 3);
}

TEST_F(ThemePageTest, TheHeaderCountsTheFinishedPictures)
{
    start();
    open("t1");
    struct Case {
        int finished;
        float bar;
        char const* text;
        bool complete;
    } const cases[] = {
        {0, 0, "0/12", false},
        {1, 30, "1/12", false},
        {6, 81, "6/12", false},
        {12, 162, "12/12", true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.finished);
        for (int id = 100; id < 100 + c.finished; ++id)
            add_history(id, 100);
        // Coming back from a picture refreshes the header of the same theme.
        page->Open();
        EXPECT_FLOAT_EQ(header()->progBar->size_delta().x, c.bar);
        EXPECT_EQ(header()->progTxt->text(), c.text);
        EXPECT_EQ(header()->imgComplete->active_self(), c.complete);
    }

    // A theme without pictures reads 0/0, is complete and has an empty grid.
    page->SetData(*root->listJXXMLDict.find("empty"), 3);
    EXPECT_FLOAT_EQ(header()->progBar->size_delta().x, 0);
    EXPECT_EQ(header()->progTxt->text(), "0/0");
    EXPECT_TRUE(header()->imgComplete->active_self());
    EXPECT_EQ(grid()->item_count(), 0);
}

TEST_F(ThemePageTest, TheSameThemeKeepsItsPlaceAndCoverAnotherStartsAtTheTop)
{
    local_image("teamt1.png", 4, 2);
    local_image("teamt2_pad.png", 8, 2);
    engine::GameObject::create("LoadRoot")->add_component<LoadRoot>();
    start();
    open("t1");
    auto* cover = page->backgroundImage.get();
    ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return cover->texture() != nullptr; }));
    EXPECT_EQ(cover->texture()->width(), 4);

    outer()->set_scroll_offset(300);
    grid()->set_normalized_position(0.4);
    page->OnClickBack();
    seconds(0.35f);
    cover->set_texture(nullptr);
    grid()->set_normalized_position(0.9);
    // Reopened: same place, the grid where it was left, no new cover load.
    open("t1");
    frames(10);
    EXPECT_NEAR(outer()->scroll_offset(), 300, 0.01);
    EXPECT_NEAR(grid()->normalized_position(), 0.4, 1e-6);
    EXPECT_EQ(cover->texture(), nullptr);

    // A remembered position is used once: a later refresh keeps the grid where it is.
    grid()->set_normalized_position(0.7);
    page->Open();
    EXPECT_NEAR(grid()->normalized_position(), 0.7, 1e-6);

    // Another theme, on a tablet: the top of both lists and the tablet cover.
    ui->isPad = true;
    page->OnClickBack();
    seconds(0.35f);
    open("t2");
    EXPECT_EQ(outer()->scroll_offset(), 0);
    EXPECT_EQ(grid()->scroll_offset(), 0);
    ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return cover->texture() != nullptr; }));
    EXPECT_EQ(cover->texture()->width(), 8);
}

TEST_F(ThemePageTest, CellsTakeThePagesListCodeTheirShapeAndFrame)
{
    auto sprite = [](char const* name) {
        return engine::ui::SpriteAtlas::Entry{name, engine::Image(4, 4, {255, 255, 255, 255}), {}};
    };
    root->imgAssetBd = engine::ui::SpriteAtlas::pack({sprite("home_conten_img_bg1a"), sprite("home_conten_img_bg1b"),
                                                      sprite("home_conten_img_bg3a"), sprite("home_conten_img_bg3b")});
    start();
    open("t2", 4);
    ASSERT_EQ(grid()->item_count(), 3);
    struct Case {
        int index;
        int id;
        float height;
        char const* frame;
        char const* tint;
    } const cases[] = {
        {0, 120, 600, "home_conten_img_bg1b", "home_conten_img_bg1a"},
        {1, 121, 601, "home_conten_img_bg3b", "home_conten_img_bg3a"},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.id);
        SvgOne* one = cell(c.index);
        ASSERT_NE(one, nullptr);
        ASSERT_NE(one->xml, nullptr);
        EXPECT_EQ(one->idx, c.id);
        EXPECT_EQ(one->type, ListSourceType::FeatureStudio);
        EXPECT_EQ(grid()->item_size(c.index), c.height);
        EXPECT_EQ(one->kuangImg->sprite(), root->imgAssetBd->get(c.frame));
        EXPECT_EQ(one->kuangCol->sprite(), root->imgAssetBd->get(c.tint));
    }
    // A picture the catalogue lacks leaves its cell unbound.
    ASSERT_NE(cell(2), nullptr);
    EXPECT_EQ(cell(2)->xml, nullptr);
}

TEST_F(ThemePageTest, DragsCollapseTheHeaderBeforeTheGridScrollsAndComeBackInTurn)
{
    start();
    open("t1");
    ASSERT_NEAR(outer()->content_size() - outer()->viewport_size(), 663, 0.01);

    // Up: the outer list first (from the second handed event), the grid only once it collapsed.
    gesture(steps(10, 40));
    EXPECT_NEAR(outer()->scroll_offset(), 360, 0.5);
    EXPECT_EQ(grid()->scroll_offset(), 0);
    gesture(steps(20, 40));
    seconds(1);
    EXPECT_NEAR(outer()->scroll_offset(), 663, 0.5);
    EXPECT_GT(grid()->scroll_offset(), 100);
    EXPECT_FLOAT_EQ(page->titleCvs->alpha(), 1);

    // Down: the grid back to its top first (within its edge tolerance), then the outer list.
    gesture(steps(30, -40));
    seconds(1);
    EXPECT_LT(grid()->scroll_offset(), 3);
    EXPECT_LT(outer()->scroll_offset(), 600);
    EXPECT_LT(page->titleCvs->alpha(), 1);

    // A secondary-button drag moves nothing.
    double outer_before = outer()->scroll_offset();
    double grid_before = grid()->scroll_offset();
    gesture(steps(10, 40), PointerButton::Right);
    EXPECT_NEAR(outer()->scroll_offset(), outer_before, 0.5);
    EXPECT_EQ(grid()->scroll_offset(), grid_before);
}

TEST_F(ThemePageTest, AFlingThatReachesTheGridsTopCarriesOnInTheOuterList)
{
    start();
    open("t1");
    outer()->set_scroll_offset(663);
    grid()->set_scroll_offset(150);
    frames(1);
    grid()->set_velocity({0, -3000});
    seconds(2);
    EXPECT_NEAR(grid()->scroll_offset(), 0, 0.01);
    // The outer list took the rest of the motion and the title bar faded with it.
    EXPECT_LT(outer()->scroll_offset(), 600);
    EXPECT_LT(page->titleCvs->alpha(), 1);
    EXPECT_NEAR(page->titleCvs->alpha(), outer()->scroll_offset() / 663, 0.01);
}

TEST_F(ThemePageTest, ThePaintingMissionClosesAndReopensThePage)
{
    start();
    open("t1");
    grid()->set_normalized_position(0.5);
    screensForPainting.CloseThemeDetail();
    EXPECT_FALSE(page->game_object()->active_self());
    EXPECT_EQ(ui->nowWindowType2, "ThemeDetailUI");

    ui->nowWindowType2 = "";
    screensForPainting.OpenThemeDetail();
    EXPECT_TRUE(page->game_object()->active_self());
    EXPECT_EQ(ui->nowWindowType2, "ThemeDetailUI");
    EXPECT_EQ(page_x(), 0);
    EXPECT_EQ(header()->nameTxt->text(), "Garden");
    EXPECT_NEAR(grid()->normalized_position(), 0.5, 1e-6);

    // The back key leaves the page as its back button does, and the page's guide goes with it.
    fakes.story.stops.clear();
    back();
    EXPECT_EQ(ui->nowWindowType2, "");
    EXPECT_EQ(fakes.story.stops, std::vector<std::string>{"Guidetheme"});
    seconds(0.35f);
    EXPECT_FALSE(page->game_object()->active_self());
}

TEST_F(ThemePageTest, ThePageFitsSmallAndLargePhones)
{
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        input.screen_width = w;
        input.screen_height = h;
        frames(1);
        if (!page)
            start();
        open("t1");
        frames(2);
        // The header's texts and the back button lie on screen, the info card under the cover's
        // clear top, and the panel fills the screen below the collapsed strip.
        for (engine::Component const* part : {static_cast<engine::Component const*>(header()->nameTxt.get()),
                                              static_cast<engine::Component const*>(header()->progTxt.get()),
                                              static_cast<engine::Component const*>(page->btnBack.get())}) {
            engine::Rect r = engine::ui::rect_of(part)->world_rect();
            EXPECT_GE(r.x, 0) << part->game_object()->name();
            EXPECT_LE(r.x + r.width, float(w)) << part->game_object()->name();
            EXPECT_GE(r.y, 0) << part->game_object()->name();
            EXPECT_LE(r.y + r.height, float(h)) << part->game_object()->name();
        }
        EXPECT_NEAR(outer()->item_size(1), float(ui->UIHeight()) - ThemeDetailUI::kStrip, 0.5);

        engine::Image shot(w, h, {255, 255, 255, 255});
        if (auto* r = engine::ui::UiRenderer::current())
            r->render(shot);
        if (auto png = engine::encode_png(shot); png.is_ok())
            (void)engine::write_file_atomic(
                cbn_test::binary_dir() / "screenshots" / "screens" / ("theme_page_" + size + ".png"), png.value());
        page->OnClickBack();
        seconds(0.35f);
    }
}
