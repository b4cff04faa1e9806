// The sign-in window on screen, at a phone's two sizes; the pictures go to
// <build>/screenshots/rewards for a look by eye. The checks read a few pixels of the layout.

#include "tests/rewards/RewardsFixture.h"

#include "rewards/UISignIn.h"

#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/UiRenderer.h"

using namespace cbn_test;
using json = nlohmann::ordered_json;

namespace {

class SignInLook : public RewardsLookFixture {
protected:
    // The centre of a button's face in reference units from the top left.
    engine::Vec2 face_centre(engine::ui::Button* b, int h) const
    {
        engine::Vec2 c = centre_of(b);
        float s = 1080.0f / float(input.screen_width);
        return {c.x * s, (float(h) - c.y) * s};
    }
};

TEST_F(SignInLook, LitAndDimButtons)
{
    root->config->signin =
        json::array({{{"starttime", "12:00:00"}, {"endtime", "13:00:00"}, {"num", 5}, {"awardtype", "tstimes"}},
                     {{"starttime", "18:00:00"}, {"endtime", "19:00:00"}, {"num", 2}, {"awardtype", "magicnum"}}});
    auto* window = UISignIn::Create(ui->game_object());
    ui->uiSignIn = window;
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(w);
        resize(w, h);
        set_server_date(DateTime(2024, 5, 22, 14, 0, 0));
        window->Open();
        seconds(0.5f);
        engine::Image image = shot("signin");
        // The make-up claim of the first slot is lit in the accent; the second slot is dim.
        engine::Vec2 one = face_centre(window->getBtn1.get(), h);
        engine::Vec2 two = face_centre(window->getBtn2.get(), h);
        engine::Color32 lit = at(image, one.x + 80, one.y + 40);
        engine::Color32 dim = at(image, two.x + 80, two.y + 40);
        EXPECT_EQ(lit.r, 255);
        EXPECT_GT(lit.r - lit.b, 100);
        EXPECT_LT(std::abs(int(dim.r) - int(dim.b)), 30);
        // The backdrop dims the corner.
        EXPECT_LT(at(image, 20, 20).r, 160);
        window->OnClose();
        seconds(0.5f);
    }
}

} // namespace
