// The reward notice and the gift-code window on screen at a phone's two sizes, compared with
// golden images in tests/rewards/golden. The canvas scales with the window, so one golden of a
// quarter of the 1080 x 1920 reference serves both sizes; the full pictures go to
// <build>/screenshots/rewards for a look by eye. CBN_UPDATE_GOLDEN=1 writes the goldens.

#include "tests/rewards/RewardsFixture.h"
#include "tests/support/Golden.h"
#include "tests/support/Paths.h"

#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiRenderer.h"

using namespace cbn_test;

namespace {

class RewardsLook : public RewardsLookFixture {
protected:
    // The screenshot, a quarter of the reference wide, against its golden image.
    ::testing::AssertionResult looks_like(std::string const& name, engine::Image* kept = nullptr)
    {
        engine::Image full = shot(name);
        auto result = matches_golden_file(downscaled(full, full.width() / 270),
                                          source_dir() / "tests/rewards/golden" / (name + ".png"), 40, 0.02);
        if (kept)
            *kept = std::move(full);
        return result;
    }
};

TEST_F(RewardsLook, NoticesAndTheGiftCodeWindow)
{
    for (auto [w, h] : {std::pair{1080, 1920}, std::pair{540, 960}}) {
        SCOPED_TRACE(w);
        resize(w, h);
        ItemManager::inst().AddItem("tstimes", 5, "cdkey", {});
        seconds(0.5f);
        engine::Image bulbs;
        EXPECT_TRUE(looks_like("notice_hint", &bulbs));
        // The card is white at its centre column under the title; the backdrop dims the corner.
        EXPECT_EQ(at(bulbs, 540, 960 - 480 + 30).r, 255);
        EXPECT_LT(at(bulbs, 20, 20).r, 160);
        tip->OnTxtBtn();

        ItemManager::inst().AddItem("svg", 0, "cdkey", {"11", "12"});
        tip->svgIcon->set_texture(engine::Texture::create(400, 300, {90, 160, 220, 255}));
        tip->SvgLoadBack();
        seconds(0.5f);
        engine::Image pictures;
        EXPECT_TRUE(looks_like("notice_pictures", &pictures));
        // The picture sits in its frame, 530 wide, centred 470 below the card's top.
        EXPECT_EQ(at(pictures, 540, 960 - 540 + 470).b, 220);
        tip->OnTxtBtn();
        seconds(0.5f);

        cdkey->ShowCdKey();
        seconds(0.5f);
        cdkey->cdKey->set_text("SPRING-2024");
        frames(1);
        EXPECT_TRUE(looks_like("gift_code"));
        cdkey->ReadCDKeyOK(0, "err", "used", nullptr, nullptr);
        frames(1);
        EXPECT_TRUE(looks_like("gift_code_used"));
        cdkey->Close();
        seconds(0.5f);
        // Closed, nothing of the dialogs is left over the screen.
        EXPECT_TRUE(looks_like("closed"));
    }
}

} // namespace
