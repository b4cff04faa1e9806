// The loading screen, and a picture of it with a confirm dialog over it.

#include "app/Language.h"
#include "app/LoadingUI.h"
#include "app/UIYesNo.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace cbn_test {
namespace {

// Builds the loading screen on a test canvas, first driving its text and slider by hand, then
// rendering it with and without a confirm dialog. Setting the slider to 1 is what closes the
// screen, and InitLoadingUI opens it again. The second test reads pixels back from the plain
// picture to check how far the bar is filled.
class UiLoading : public UiFixture {};

TEST_F(UiLoading, SliderAtOneClosesAndInitReopensAtZeroKeepingTheText)
{
    make_canvas(1080, 1920);
    LoadingUI* ui = LoadingUI::Create(canvas->game_object());
    ui->SetText("Loading the pictures");
    ui->SetSlider(0.99f);
    EXPECT_TRUE(ui->game_object()->active_self());
    EXPECT_FLOAT_EQ(ui->slider->value(), 0.99f);
    // Reaching 1 is the closing signal: 0.99 still leaves the screen open.
    ui->SetSlider(1);
    EXPECT_FALSE(ui->game_object()->active_self());

    ui->InitLoadingUI();
    EXPECT_TRUE(ui->game_object()->active_self());
    EXPECT_FLOAT_EQ(ui->slider->value(), 0);
    EXPECT_EQ(ui->txt->text(), "Loading the pictures");
}

// Writes the pictures for a look by eye; they are not compared.
TEST_F(UiLoading, RendersAtFortyPercentWithAConfirmDialogOver)
{
    // The table is static, so this entry outlives the test body until the clear after the loop.
    Language::langXML[1010] = "";
    auto dir = std::filesystem::temp_directory_path() / "cbn-ui-shots";
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        make_canvas(w, h);
        LoadingUI* ui = LoadingUI::Create(canvas->game_object());
        ui->SetText("正在加载图片… 40%");
        ui->SetSlider(0.4f);
        frames(1);
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        engine::Image plain = render();
        write_png(plain, dir / ("loading_" + size + ".png"));

        UIYesNo* yn = UIYesNo::Create(canvas->game_object());
        yn->ShowYesNo("退出登录", "Log out of this account? Your pictures stay on this phone.", "退出", "取消");
        frames(1);
        engine::Image with_dialog = render();
        write_png(with_dialog, dir / ("loading_dialog_" + size + ".png"));
        // The fill covers 40 % of the bar: its accent colour at 35 % along, not at 45 %.
        auto* bar = rect_of(ui->slider.get());
        // The bar is still alive here, and the pixels come from the picture taken before the
        // dialog opened, so the dialog cannot cover them.
        engine::Rect r = bar->world_rect();
        // The y is taken from h because world y grows upwards while picture rows count from the
        // top.
        auto at = [&](float f) { return plain.pixel(int(r.x + r.width * f), int(h - r.center().y)); };
        EXPECT_GT(at(0.35f).r, 200);
        EXPECT_LT(at(0.35f).b, 120);
        EXPECT_GT(at(0.45f).b, 200);
        engine::destroy(canvas->game_object());
        frames(1);
    }
    Language::langXML.clear();
    std::cout << "pictures in " << dir << "\n";
}

} // namespace
} // namespace cbn_test
