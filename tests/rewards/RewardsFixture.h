#pragma once
// The main interface with the reward notice and the gift-code window built as the interface
// root builds them, over the small catalogue of ScreensFixture, with the app package's language
// table and the analytics layer writing to its sink. The screens reach the reward managers and
// windows through the real RewardsForScreens, and the achievement manager is made before the
// content is read, as the root object makes it. Pictures 11 to 13 are in the catalogue.

#include "tests/screens/ScreensFixture.h"
#include "tests/support/Paths.h"
#include "tests/support/RewardsAnswers.h"

#include "painting/CGameMain.h"
#include "platform/CAnalytics.h"
#include "rewards/AchieveManager.h"
#include "rewards/AwardTip.h"
#include "rewards/ItemManager.h"
#include "rewards/RewardsForPainting.h"
#include "rewards/RewardsForScreens.h"
#include "rewards/UICDKey.h"

#include "engine/analytics/AnalyticsSink.h"
#include "engine/android/Android.h"
#include "engine/android/DesktopAndroid.h"
#include "engine/storage/Storage.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace cbn_test {

class RewardsFixture : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        std::filesystem::path source = cbn_test::source_dir();
        auto table = engine::read_text_file(source / "assets/Lang/zh.xml");
        ASSERT_TRUE(table.is_ok());
        ASSERT_TRUE(Language::readLangXml(table.value()).is_ok());

        engine::android::DesktopAndroidOptions options;
        options.open_url = [](std::string const&) {};
        engine::android::DesktopAndroid::install(options);
        auto* analytics = engine::GameObject::create("analytics")->add_component<CAnalytics>();
        analytics->InitAnalytic();

        for (int id : {11, 12, 13})
            add_picture(id);

        build_ui();
        AchieveManager::inst();
        tip = AwardTip::Create(ui->game_object());
        ui->uiAwardTip = tip;
        cdkey = UICDKey::Create(ui->game_object());
        ui->uiCdKey = cdkey;
        frames(1);
    }

    void TearDown() override
    {
        CGameMain::inst = nullptr;
        ScreensFixture::TearDown();
        AchieveManager::Destroy();
        engine::android::Android::uninstall();
    }

    std::vector<std::string>& queue() { return UserData::inst->ItemHis.ref(); }
    tbl_user& user() { return *DB::inst->user; }
    bool shown(engine::Component const* c) const { return c && c->game_object()->active_in_hierarchy(); }
    template<typename T>
    bool shown(engine::Handle<T> const& h) const
    {
        return shown(h.get());
    }
    // The notice is open for an entry: showing and named in level 4.
    bool notice_open() const { return shown(tip) && ui->nowWindowType4 == "AwardTip"; }

    // "GetItem" events as (reason, type, num).
    static std::vector<std::vector<int>> get_items()
    {
        std::vector<std::vector<int>> out;
        for (auto const& r : engine::analytics::AnalyticsSink::read().value_or({}))
            if (r.type == "track" && r.name == "GetItem")
                out.push_back(
                    {r.properties.value("reason", 0), r.properties.value("type", 0), r.properties.value("num", 0)});
        return out;
    }
    // The values a user property was set to, in order.
    static std::vector<nlohmann::ordered_json> user_property(std::string const& name)
    {
        std::vector<nlohmann::ordered_json> out;
        for (auto const& r : engine::analytics::AnalyticsSink::read().value_or({}))
            if (r.type != "track" && r.properties.is_object() && r.properties.contains(name))
                out.push_back(r.properties[name]);
        return out;
    }

    AwardTip* tip = nullptr;
    UICDKey* cdkey = nullptr;
    // The item layer, the achievements and the welfare calendar answer the lower layers and the
    // screens for real.
    RewardsAnswers rewardsAnswers;
    RewardsForScreens rewards;
    engine::ScopedSeam<ItemRewards> itemsSeam{&rewards};
    engine::ScopedSeam<WelfareRewards> welfareSeam{&rewards};
    engine::ScopedSeam<AchieveRewards> achievementsSeam{&rewards};
    engine::ScopedSeam<RewardPanels> panelsSeam{&rewards};
    // The painting screen's reward calls reach the real item layer too.
    RewardsForPainting paintingRewardsReal;
    engine::ScopedSeam<PaintingRewards> paintingRewardsSeam{&paintingRewardsReal};
};

// The reward dialogs on screen: screenshots go to <build>/screenshots/rewards.
class RewardsLookFixture : public RewardsFixture {
protected:
    engine::Image shot(std::string const& name)
    {
        std::string file =
            name + "_" + std::to_string(input.screen_width) + "x" + std::to_string(input.screen_height) + ".png";
        return screenshot(cbn_test::binary_dir() / "screenshots" / "rewards" / file);
    }
    void resize(int w, int h)
    {
        input.screen_width = w;
        input.screen_height = h;
        frames(2);
    }
    // A pixel at canvas units of the 1080 x 1920 reference, from the top left.
    static engine::Color32 at(engine::Image const& image, float x, float y)
    {
        float s = float(image.width()) / 1080.0f;
        return image.pixel(int(x * s), int(y * s));
    }
};

} // namespace cbn_test
