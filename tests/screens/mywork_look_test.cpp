// The my-works page as drawn, with the app's language table, at the phone reference size and at
// half of it: the header band behind the white gear, the tabs and mode buttons over the grid,
// cells and a theme card with thumbnails; pictures go to <build>/screenshots/mywork for a look by eye.

#include "tests/screens/ScreensFixture.h"
#include "tests/support/Paths.h"

#include "painting/SvgOne.h"
#include "screens/MyWorkCells.h"
#include "screens/MyWorkGrids.h"
#include "screens/MyWorkLists.h"
#include "screens/MyWorkViews.h"
#include "screens/UILogin.h"
#include "screens/UIMenu.h"

#include "app/UILook.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiRenderer.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

using namespace cbn_test;
using namespace Brackwen;

namespace {

class MyWorksLook : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        std::filesystem::path source = cbn_test::source_dir();
        auto table = engine::read_text_file(source / "assets/Lang/zh.xml");
        ASSERT_TRUE(table.is_ok());
        ASSERT_TRUE(Language::readLangXml(table.value()).is_ok());
        for (int id = 1; id <= 12; ++id) {
            add_picture(id);
            add_history(id, id <= 5 ? 100 : 40);
        }
        add_category(1, {1, 2, 3});
        auto& garden = add_theme("garden", {201, 202, 203, 204}, "花园漫步");
        garden.kuangcolor = engine::ui::hex_color("F2B5D4");
        for (int id : {201, 202, 203, 204}) {
            levelXML& level = add_picture(id);
            level.isJx = true;
            level.mbkinds = "garden";
        }
        add_history(201, 100);
        add_history(202, 30);
    }
    void TearDown() override
    {
        MineTableOne::listOneNow.reset();
        ScreensFixture::TearDown();
    }

    void start(int width, int height)
    {
        input.screen_width = width;
        input.screen_height = height;
        build_ui();
        engine::GameObject* standin = ui->myScrollView->game_object();
        int at = standin->sibling_index();
        works = MyListScrollView::Build(ui->game_object());
        works->game_object()->set_sibling_index(at);
        engine::destroy(standin);
        ui->myScrollView = works;
        ui->InitUIMain();
        ui->uiLoading->SetSlider(1);
        frames(2);
        ui->uiMenu->menu4->menuToggle->set_is_on(true);
        frames(30);
    }
    // Every visible cell of the current grid gets a thumbnail in a colour of its own.
    void deliver_thumbnails()
    {
        auto* grid = dynamic_cast<MyGridAdapter*>(works->CurrentAdapter());
        ASSERT_NE(grid, nullptr);
        int i = 0;
        for (auto* view : grid->visible_views()) {
            auto* holder = dynamic_cast<MainGridItemViewsHolder*>(view);
            if (!holder || !holder->listone)
                continue;
            uint8_t shade = uint8_t(80 + 30 * (i++ % 5));
            holder->listone->SetRawImage(engine::Texture::create(64, 64, {shade, 160, 200, 255}));
        }
        frames(1);
    }
    engine::Image shot(std::string const& name)
    {
        std::string file =
            name + "_" + std::to_string(input.screen_width) + "x" + std::to_string(input.screen_height) + ".png";
        return screenshot(cbn_test::binary_dir() / "screenshots" / "mywork" / file);
    }
    // A pixel at canvas units of the 1080-wide reference, measured from the top left.
    static engine::Color32 at(engine::Image const& image, float x, float y)
    {
        float s = float(image.width()) / 1080.0f;
        return image.pixel(int(x * s), int(y * s));
    }

    void look(int w, int h);

    MyListScrollView* works = nullptr;
};

// The contrast ratio of white on a pixel, from the relative luminance of its sRGB colour.
double contrast_with_white(engine::Color32 c)
{
    auto lin = [](uint8_t v) {
        double f = v / 255.0;
        return f <= 0.04045 ? f / 12.92 : std::pow((f + 0.055) / 1.055, 2.4);
    };
    double l = 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
    return 1.05 / (l + 0.05);
}

bool near(engine::Color32 a, engine::Color b)
{
    auto close = [](uint8_t v, float f) { return std::abs(int(v) - int(f * 255 + 0.5f)) <= 6; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b);
}

} // namespace

void MyWorksLook::look(int w, int h)
{
    start(w, h);
    deliver_thumbnails();
    engine::Image finished = shot("finished");
    ASSERT_EQ(finished.width(), w);
    // The profile header on top; the grid's first cell below the header.
    ASSERT_TRUE(works->userInfo);
    EXPECT_TRUE(works->userInfo->game_object()->active_in_hierarchy());
    EXPECT_FALSE(near(at(finished, 300, 860), UILook::Page()));
    EXPECT_TRUE(works->mainAdapter->bannerFrameView->oneBtn->game_object()->active_in_hierarchy());

    // The gear the page tints white stands on the header's band: the corners of its square are
    // a colour the white shows on, and its strokes are drawn white.
    ASSERT_TRUE(ui->btnSetup->game_object()->active_in_hierarchy());
    engine::Rect gear = engine::ui::rect_of(ui->btnSetup.get())->world_rect();
    auto pixel = [&](float x, float y) { return finished.pixel(int(x), int(float(h) - 1 - y)); };
    for (auto corner : {engine::Vec2{gear.x + 2, gear.y + 2}, engine::Vec2{gear.x + gear.width - 3, gear.y + 2},
                        engine::Vec2{gear.x + 2, gear.y + gear.height - 3},
                        engine::Vec2{gear.x + gear.width - 3, gear.y + gear.height - 3}})
        EXPECT_GE(contrast_with_white(pixel(corner.x, corner.y)), 2.5) << "at " << corner.x << "," << corner.y;
    int white = 0;
    for (float y = gear.y; y < gear.y + gear.height; ++y)
        for (float x = gear.x; x < gear.x + gear.width; ++x)
            white += contrast_with_white(pixel(x, y)) < 1.1 ? 1 : 0;
    EXPECT_GT(white, int(gear.width * gear.height) / 20);

    // The gear lies under the dialogs that open over the page: with the login window up, a tap
    // where the gear is opens no settings page.
    ui->uiLogin->ShowMain("");
    frames(2);
    tap(centre_of(ui->btnSetup.get()));
    frames(2);
    EXPECT_NE(ui->nowWindowType3, "UISetting");
    ui->uiLogin->closeBtn->on_click().invoke();
    frames(2);

    auto* strip = works->TableAdapter();
    auto* drawing = dynamic_cast<MyTableItemViewsHolder*>(strip->visible_view(1));
    ASSERT_NE(drawing, nullptr);
    tap(centre_of(drawing->toolsone.get()));
    frames(20);
    deliver_thumbnails();
    shot("drawing");
    auto* themes = dynamic_cast<MyTableItemViewsHolder*>(strip->visible_view(2));
    ASSERT_NE(themes, nullptr);
    tap(centre_of(themes->toolsone.get()));
    frames(20);
    auto* grid = dynamic_cast<MyGridThemeAdapter*>(works->CurrentAdapter());
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->item_count(), 1);
    auto* card = dynamic_cast<MyThemeGridItemViewsHolder*>(grid->visible_view(0));
    ASSERT_TRUE(card && card->listone);
    card->listone->SetRawImage(engine::Texture::create(64, 64, {120, 200, 150, 255}));
    frames(1);
    shot("themes");
}

TEST_F(MyWorksLook, AtTheReferenceSize) { look(1080, 1920); }
TEST_F(MyWorksLook, AtHalfTheReferenceSize) { look(540, 960); }
