// The login window, the real-name form, the age-rating notice, the age questionnaire and the
// profile header on small and large phones: cards inside the screen, buttons inside their cards.
// Pictures go to <build>/screenshots/login for a look by eye.

#include "tests/screens/ScreensFixture.h"
#include "tests/support/Paths.h"

#include "app/CFunc.h"
#include "data/UserData.h"
#include "screens/AgeAppropriateTips.h"
#include "screens/MyUserInfo.h"
#include "screens/UIAddictionPrevention.h"
#include "screens/UIAgeChoose.h"
#include "screens/UILogin.h"

#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "engine/ui/UiRenderer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using namespace cbn_test;

namespace {

// Measures the panels with the Chinese texts of the assets, so the labels have their real lengths.
// The checks compare rectangles; the pictures are extra and do not decide the result.
class LoginLook : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        std::ifstream lang(cbn_test::source_dir() / "assets" / "Lang" / "zh.xml");
        std::string xml((std::istreambuf_iterator<char>(lang)), std::istreambuf_iterator<char>());
        // Clears the texts already in the table, so that only those of the file remain.
        Language::langXML.clear();
        // A fatal failure in SetUp makes gtest skip the test body, so nothing is measured without
        // the texts.
        ASSERT_TRUE(Language::readLangXml(xml).is_ok());
    }

    // Draws the current UI onto a white picture of the given size and saves it under a name such
    // as login_540x960.png. Without a renderer the picture stays white, and a failed encoding or
    // write is ignored, so this cannot fail a test.
    void shoot(std::string const& name, int w, int h)
    {
        engine::Image shot(w, h, {255, 255, 255, 255});
        if (auto* r = engine::ui::UiRenderer::current())
            r->render(shot);
        if (auto png = engine::encode_png(shot); png.is_ok())
            (void)engine::write_file_atomic(cbn_test::binary_dir() / "screenshots" / "login"
                                                / (name + "_" + std::to_string(w) + "x" + std::to_string(h) + ".png"),
                                            png.value());
    }

    // Compares both rectangles in world coordinates and allows half a pixel for rounding: in a
    // card ending at 1000, a part ending at 1000.4 passes and one at 1000.6 fails. The failing
    // part's name is printed.
    static void expect_inside(engine::Component const* part, engine::Rect outer)
    {
        engine::Rect r = engine::ui::rect_of(part)->world_rect();
        EXPECT_GE(r.x, outer.x - 0.5f) << part->game_object()->name();
        EXPECT_GE(r.y, outer.y - 0.5f) << part->game_object()->name();
        EXPECT_LE(r.x + r.width, outer.x + outer.width + 0.5f) << part->game_object()->name();
        EXPECT_LE(r.y + r.height, outer.y + outer.height + 0.5f) << part->game_object()->name();
    }
};

} // namespace

TEST_F(LoginLook, PanelsFitOnSmallAndLargePhones)
{
    start_main();
    auto* login = UILogin::Create(ui->game_object());
    auto* form = UIAddictionPrevention::Create(ui->game_object());
    auto* tips = AgeAppropriateTips::Create(ui->game_object());
    auto* age = UIAgeChoose::Create(ui->game_object());

    // One row per window: how to open it, its root, and the parts that have to lie inside its
    // card.
    struct Panel {
        char const* name;
        std::function<void()> open;
        engine::Component* panel;
        std::vector<engine::Component*> parts;
    };
    // The second screen is half the first in both directions, so the shape stays 9:16 and only the
    // scale changes.
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        input.screen_width = w;
        input.screen_height = h;
        // A frame passes so that the layout can take up the new screen size before anything is
        // measured.
        frames(1);
        engine::Rect screen{0, 0, float(w), float(h)};
        std::vector<Panel> panels{
            {"login",
             [&] { login->ShowMain(""); },
             login,
             {login->wxBtn.get(), login->qqBtn.get(), login->closeBtn.get(), login->yinsiBtn.get(),
              login->fuwuBtn.get()}},
            {"realname",
             [&] { form->OnShowUI(); },
             form,
             {form->NameF.get(), form->CertificatesIF.get(), form->butcommit.get()}},
            {"agetips", [&] { tips->OnShowWin(); }, tips, {tips->closeBtn.get()}},
            {"agechoose",
             [&] {
                 age->AgeChooseShow();
                 // Makes a choice so that the picture shows a highlighted frame as well.
                 age->OnClickAgeChoose(2);
             },
             age,
             {age->confimButton.get(), age->ageChooseBox.front().get(), age->ageChooseBox.back().get()}},
        };
        for (auto const& p : panels) {
            SCOPED_TRACE(std::string(p.name) + " " + std::to_string(w));
            p.open();
            // Lets the opening animation finish; a card still growing would be measured too small.
            seconds(0.5f);
            // The card is the direct child with one of two names, as the questionnaire calls its
            // own differently. If neither is found, the check below ends the test before the
            // pointer is used.
            engine::Component* card = nullptr;
            for (auto const& child : p.panel->game_object()->children())
                if (child->name() == "bg" || child->name() == "ani_BG_Questionnaire")
                    card = engine::ui::rect_of(child.get());
            ASSERT_NE(card, nullptr);
            expect_inside(card, screen);
            engine::Rect c = engine::ui::rect_of(card)->world_rect();
            // The parts are held against the card and not the screen, so a button that slips off
            // its card fails even while it is still visible.
            for (auto* part : p.parts)
                expect_inside(part, c);
            shoot(p.name, w, h);
            // Hidden again so that it does not show in the pictures of the windows after it.
            p.panel->game_object()->set_active(false);
        }

        // The header at the top of the screen (the my-works page places it the same way), logged in.
        auto* header = MyUserInfo::Create(ui->game_object());
        header->InitMyUserInfo();
        authdb profile;
        profile.openid = "o";
        // The nickname is stored in Base64, as the header decodes it before showing it.
        profile.Nickname = CFunc::EncodeBase64("涂色小能手");
        UserData::inst->OpenDB = profile;
        UserData::inst->finishNum = 12;
        UserData::inst->unFinishNum = 5;
        header->RefreshUserInfo();
        header->RefreshAchieveInfo();
        // Two frames let the refreshed texts and the layout settle before measuring.
        frames(2);
        expect_inside(header->worksBar.get(), screen);
        expect_inside(header->dataTime.get(), screen);
        shoot("header", w, h);
        // The header is made anew for each size, so this one must go before the next round, where
        // it would show behind the windows.
        engine::destroy(header->game_object());
        frames(1);
    }
}
