#pragma once
// The picture info screen over a painting engine: the mission of MissionFixture with the real
// capture (its camera and render targets), the texture loader, the request queue's local
// history reset, the Android bridge on a recording Android side, the analytics layer writing to
// its sink, the language texts of the app package, and an interface root on a canvas of the
// 1080x1920 reference holding the info screen, the confirm dialog and the episode screen's
// stand-in; the other pages are recorded as the root's hooks reach them.

#include "content/ContentForApp.h"
#include "painting/PaintingForApp.h"
#include "tests/painting/mission_fixture.h"
#include "tests/screens/ScreensFakes.h"
#include "tests/support/DataAnswers.h"
#include "tests/support/FakeAndroid.h"
#include "tests/support/Paths.h"
#include "tests/support/PlatformAnswers.h"
#include "tests/support/ScreensAnswers.h"

#include "app/Language.h"
#include "app/UIYesNo.h"
#include "content/LoadRoot.h"
#include "data/CWebRequest.h"
#include "painting/CSaveImage.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/AdsManager.h"
#include "comics/ComicDetailUI.h"
#include "comics/ComicsForScreens.h"
#include "screens/ScreensForPainting.h"
#include "screens/ScreensForPlatform.h"
#include "screens/SvgInfoOne.h"
#include "screens/UIMain.h"
#include "screens/UISvgInfo.h"

#include "engine/render/ImageCodec.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace cbn_test {

class SvgInfoFixture : public MissionFixture {
protected:
    void SetUp() override
    {
        MissionFixture::SetUp();
        std::filesystem::path source = cbn_test::source_dir();
        auto table = engine::read_text_file(source / "assets/Lang/zh.xml");
        ASSERT_TRUE(table.is_ok());
        ASSERT_TRUE(Language::readLangXml(table.value()).is_ok());
        seams.hasLevel = [this](int id) { return root_catalogue().levelXMLDict.contains(id); };

        // The bridge creates the record store as it comes up; the store is read again after.
        fake = FakeAndroid::install();
        fake->set_permission(CVornel::kStoragePermission, true);
        auto* bridgeObject = engine::GameObject::create("AdsManager");
        bridgeObject->add_component<RMSDK::AdsManager>();
        bridge = bridgeObject->add_component<CVornel>();
        DB::inst->initDB();

        analytics = engine::GameObject::create("analytics")->add_component<CAnalytics>();
        analytics->InitAnalytic();
        engine::GameObject::create("web")->add_component<CWebRequest>();
        loader = engine::GameObject::create("loader")->add_component<LoadRoot>();
        LoadRoot::inst = loader;

        auto* rig = engine::GameObject::create("SaveCamera");
        rig->add_component<engine::Camera>()->set_enabled(false);
        capture = rig->add_component<CSaveImage>();

        above.finishClear = [this] { ++plotClears; };

        input.screen_width = 540;
        input.screen_height = 960;
        frames(1);
        auto* go = engine::GameObject::create<engine::ui::RectTransform>("UIMain");
        go->add_component<engine::ui::CanvasScaler>()->set_reference_resolution({1080, 1920});
        go->add_component<engine::ui::Canvas>()->update_root();
        canvasObject = go;
        ui = go->add_component<UIMain>();
        ui->comicDetailUI = engine::ui::create_ui_object("ComicDetailUI", go)->add_component<ComicDetailUI>();
        // The pages the screen leaves to or comes back to, as the root reaches them.
        above.closeMenu = [this] { pages.push_back("closeMenu"); };
        above.showMain = [this] { pages.push_back("showMain"); };
        above.openThemeDetail = [this] { pages.push_back("openTheme"); };
        above.needReloadMyList = [this] { pages.push_back("reloadMyList"); };
        info = UISvgInfo::Create(go);
        ui->uiSvgInfo = info;
        ui->uiYN = UIYesNo::Create(go);
        frames(1);
    }

    void TearDown() override
    {
        engine->destroy_all();
        frames(1);
        UIMain::inst.reset();
        LoadRoot::inst.reset();
        CVornel::inst.reset();
        Language::langXML.clear();
        Language::categoryNames.clear();
        MissionFixture::TearDown();
        engine::android::Android::uninstall();
    }

    // A picture with its preview file on the device, a thumbnail of w by h and a history at
    // `progress` percent with the given painted blocks.
    levelXML& picture(int id, float progress, int w = 100, int h = 100, std::vector<int> painted = {0})
    {
        levelXML& level = add_picture(id, tools::picture::fixtures::three_squares());
        store_on_device(id, files.less, "_less");
        thumbnail(level, w, h);
        add_history(id, progress);
        auto his = DB::inst->getOneHistory(id, level.mbver, false);
        his->progress = progress;
        his->history = painted;
        return level;
    }
    // The plain thumbnail and the finished one.
    void thumbnail(levelXML const& level, int w, int h)
    {
        auto png = engine::encode_png(engine::Image(w, h, {0, 0, 255, 255}));
        ASSERT_TRUE(png);
        for (char const* suffix : {"", "_ok"})
            ASSERT_TRUE(engine::write_file_atomic(data_dir / (level.fullpath + suffix + ".png"),
                                                  std::span<uint8_t const>(*png)));
    }

    // Opens the screen as a cell of list `code` would, and waits for the thumbnail.
    void open_info(int id, int stat, std::string const& page = "home", int code = 1, int listid = 2)
    {
        info->InitGetAD(id, stat, page, code, listid);
        ASSERT_TRUE(frames_until([this] { return !loader->loading; }));
        frames(1);
    }

    engine::ui::RawImage* thumb() const { return info->infoone->svgImg.get(); }

    // The centre of a canvas element in window pixels (origin bottom-left).
    static engine::Vec2 centre_of(engine::Component const* c) { return engine::ui::rect_of(c)->world_rect().center(); }
    void tap_ui(engine::Component const* c)
    {
        input.pointers = {{7, centre_of(c), true}};
        frames(1);
        input.pointers.clear();
        frames(1);
    }
    void back()
    {
        input.back_pressed = true;
        frames(1);
        input.back_pressed = false;
    }

    static bool shown(engine::Component const* c) { return c && c->game_object()->active_in_hierarchy(); }
    template<typename T>
    static bool shown(engine::Handle<T> const& h)
    {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return h && h->active_in_hierarchy();
        else
            return shown(h.get());
    }

    // The properties of the analytics events of that name, as the Android side received them.
    std::vector<nlohmann::ordered_json> events_named(std::string const& name) const
    {
        std::vector<nlohmann::ordered_json> out;
        for (auto const& c : fake->calls_to("logThinkingDataEvent"))
            if (c.arg_text(0) == name)
                out.push_back(nlohmann::ordered_json::parse(c.arg_text(1), nullptr, false));
        return out;
    }

    FakeAndroid* fake = nullptr;
    CVornel* bridge = nullptr;
    CAnalytics* analytics = nullptr;
    LoadRoot* loader = nullptr;
    CSaveImage* capture = nullptr;
    engine::Handle<engine::GameObject> canvasObject;
    UIMain* ui = nullptr;
    UISvgInfo* info = nullptr;
    int plotClears = 0;
    // The comic story part: the story blocks played, "object story".
    FakeComicStory story;
    engine::ScopedSeam<ComicStory> storySeam{&story};
    // The episode screen, hidden and shown in place through the comic screens.
    ComicsForScreens comicScreens;
    engine::ScopedSeam<ComicScreens> comicScreensSeam{&comicScreens};
    std::vector<std::string>& plots = story.plots;
    std::vector<std::string> pages;
    // The platform layer reaches the interface root through its real answers.
    ScreensForPlatform screensForPlatform;
    engine::ScopedSeam<MainInterface> platformScreens{&screensForPlatform};
    // The painting engine reaches the info screen through the screens' real answers.
    ScreensForPainting screensForPainting;
    engine::ScopedSeam<FinishScreens> finishScreens{&screensForPainting};

    // The interface root, the painting engine, the loaders and the user state answer for real.
    ScreensAnswers screensAnswers;
    PaintingForApp paintingForApp;
    ContentForApp contentForApp;
    DataAnswers dataAnswers;

private:
    engine::ScopedSeam<PaintingState> m_paintingForApp{&paintingForApp};
    engine::ScopedSeam<ContentLoader> m_contentForApp{&contentForApp};
};

} // namespace cbn_test
