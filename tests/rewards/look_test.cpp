// The reward notice and the gift-code window on screen, at a phone's two sizes; the pictures go
// to <build>/screenshots/rewards for a look by eye. The checks read a few pixels of the layout.

#include "tests/rewards/RewardsFixture.h"

#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRenderer.h"

using namespace cbn_test;

namespace {

using RewardsLook = RewardsLookFixture;

TEST_F(RewardsLook, NoticesAndTheGiftCodeWindow)
{
    for (auto [w, h] : {std::pair{540, 960}, std::pair{1080, 1920}}) {
        SCOPED_TRACE(w);
        resize(w, h);
        ItemManager::inst().AddItem("tstimes", 5, "cdkey", {});
        seconds(0.5f);
        engine::Image bulbs = shot("notice_hint");
        // The card is white at its centre column under the title; the backdrop dims the corner.
        EXPECT_EQ(at(bulbs, 540, 960 - 480 + 30).r, 255);
        EXPECT_LT(at(bulbs, 20, 20).r, 160);
        tip->OnTxtBtn();

        ItemManager::inst().AddItem("svg", 0, "cdkey", {"11", "12"});
        tip->svgIcon->set_texture(engine::Texture::create(400, 300, {90, 160, 220, 255}));
        tip->SvgLoadBack();
        seconds(0.5f);
        engine::Image pictures = shot("notice_pictures");
        // The picture sits in its frame, 530 wide, centred 470 below the card's top.
        engine::Color32 middle = at(pictures, 540, 960 - 540 + 470);
        EXPECT_EQ(middle.b, 220);
        tip->OnTxtBtn();
        seconds(0.5f);

        cdkey->ShowCdKey();
        seconds(0.5f);
        cdkey->cdKey->set_text("SPRING-2024");
        frames(1);
        shot("gift_code");
        cdkey->ReadCDKeyOK(0, "err", "used", nullptr, nullptr);
        frames(1);
        shot("gift_code_used");
        cdkey->Close();
        seconds(0.5f);
    }
}

} // namespace
