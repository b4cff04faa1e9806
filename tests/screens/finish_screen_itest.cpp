// The completion screen over a real mission: a finished picture hands over to it after the
// zoom-out, it shows the capture camera's picture in its proportions, replays the painting,
// waits for the completion guide on the first finish, plays a comic picture's closing scene,
// saves the high-resolution render through the storage permission, and Next ends the mission.

#include "app/CameraFit.h"
#include "tests/painting/uigame_fixture.h"
#include "tests/support/Paths.h"

#include "screens/ScreensForPainting.h"
#include "screens/ScreensForPlatform.h"
#include "screens/UIFinish.h"

#include "painting/CSaveImage.h"
#include "painting/PaintLayers.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/AdsManager.h"
#include "tests/screens/ScreensFakes.h"
#include "tests/support/FakeAndroid.h"

#include "data/tbl_history.h"

#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Quality.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"

#include <filesystem>

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

// The interface root's answers to the bridge, with the completion screen of the test in place
// of UIMain.inst.uiFinish.
struct FinishForPlatform : ScreensForPlatform {
    UIFinish* finish = nullptr;
    bool onbtnSavepic() override
    {
        if (!finish)
            return false;
        finish->onbtnSavepic(nullptr);
        return true;
    }
};

// The screens' answers to the painting engine, with the completion screen of the test in place
// of UIMain.inst.uiFinish.
struct FinishForPainting : ScreensForPainting {
    UIFinish* finish = nullptr;
    void InitFinish(levelXML const& entry, bool show) override
    {
        if (finish)
            finish->InitFinish(entry, show);
    }
    void playFinish() override
    {
        if (finish)
            finish->playFinish();
    }
    void SetShouldShowReplay() override
    {
        if (finish)
            finish->shouldShowReplay = true;
    }
};

class FinishScreen : public UIGameFixture {
protected:
    void SetUp() override
    {
        UIGameFixture::SetUp();
        // One sample: the capture camera draws its large target every frame while shown.
        engine::render::set_quality(0);
        fake = FakeAndroid::install();
        auto* bridgeObject = engine::GameObject::create("AdsManager");
        bridgeObject->add_component<RMSDK::AdsManager>();
        bridge = bridgeObject->add_component<CVornel>();
        // The bridge brings up a record store of its own; read it like the fixture's.
        DB::inst->initDB();

        auto* rig = engine::GameObject::create("SaveCamera");
        saveCamera = rig->add_component<engine::Camera>();
        saveCamera->set_enabled(false);
        rig->add_component<CSaveImage>();
        make_finish();
        ud().szPlot.ref() = {"Guidecomplete"};
    }

    void TearDown() override
    {
        engine::render::set_quality(1);
        UIGameFixture::TearDown();
    }

    void make_finish()
    {
        finish = UIFinish::Create(canvasObject.get());
        forPlatform.finish = finish;
        forPainting.finish = finish;
        frames(1);
    }

    // A finished picture with its history, opened: the build ends in the finish and the zoom-out
    // hands over to the completion screen.
    void open_finished(int id, tools::picture::PictureSource source = fixtures::three_squares(),
                       std::vector<int> history = {2, 0, 1})
    {
        add_picture(id, source);
        auto his = DB::inst->getOneHistory(id, "1", false);
        his->history = std::move(history);
        his->progress = 100.0f;
        DB::inst->hislist.hlist[id] = 100;
        open(id);
        // Until the zoom-out hands over: the replay has just begun.
        for (int i = 0; i < 240 && !active(finish); ++i)
            frames(1);
    }

    // The analytics events sent to the Android side under this fake.
    std::vector<nlohmann::ordered_json> sent(std::string const& name) const
    {
        std::vector<nlohmann::ordered_json> out;
        for (auto const& call : fake->calls_to("logThinkingDataEvent"))
            if (call.arg_text(0) == name)
                out.push_back(nlohmann::ordered_json::parse(call.arg_text(1), nullptr, false));
        return out;
    }

    static engine::Vec2 anchored(engine::Component const* c) { return engine::ui::rect_of(c)->anchored_position(); }

    FakeAndroid* fake = nullptr;
    CVornel* bridge = nullptr;
    engine::Camera* saveCamera = nullptr;
    UIFinish* finish = nullptr;
    FinishForPlatform forPlatform;
    engine::ScopedSeam<MainInterface> platformScreens{&forPlatform};
    FinishForPainting forPainting;
    engine::ScopedSeam<FinishScreens> paintingFinish{&forPainting};
    // The comic story part: no picture is in an episode and there is no story player unless a
    // test says so.
    FakeComicStory story;
    engine::ScopedSeam<ComicStory> storySeam{&story};
};

} // namespace

TEST_F(FinishScreen, APlainPictureShowsTheCaptureReplaysAndOffersTheReplayAgain)
{
    auto tall = fixtures::three_squares();
    tall.height = 1500;
    open_finished(41, tall);

    ASSERT_TRUE(active(finish));
    EXPECT_FALSE(camera->enabled());
    EXPECT_TRUE(saveCamera->enabled());
    EXPECT_FALSE(camera->sees_layer(PaintLayers::Neon));
    ASSERT_TRUE(CSaveImage::inst->targetRenderTexture);
    EXPECT_EQ(finish->rawSvg->texture(), CSaveImage::inst->targetRenderTexture->texture());
    engine::Vec2 frame = finish->svgRect->size_delta();
    EXPECT_NEAR(frame.x, 910 / 1.5f, 0.01f);
    EXPECT_NEAR(frame.y, 910, 0.01f);

    // Plain layout, texts, and the replay under way with its button away.
    EXPECT_EQ(anchored(finish->btnSavepic.get()), engine::Vec2(0, -1296));
    EXPECT_FALSE(active(finish->btnPlayPlot));
    EXPECT_FALSE(finish->showPlot);
    EXPECT_TRUE(active(finish->btnNext));
    EXPECT_TRUE(active(finish->FinishCloseBtn));
    EXPECT_EQ(finish->txtNext->text(), "下一步");
    EXPECT_EQ(finish->txtSave->text(), "保存到相册");
    EXPECT_EQ(finish->txtFanhui->text(), "返回");
    EXPECT_TRUE(main->replaying);
    EXPECT_FALSE(active(finish->btnPlaymc));

    seconds(1);
    EXPECT_FALSE(main->replaying);
    EXPECT_TRUE(finish->shouldShowReplay);
    EXPECT_TRUE(active(finish->btnPlaymc));

    tap_ui(finish->btnPlaymc.get());
    EXPECT_TRUE(main->replaying);
    EXPECT_FALSE(finish->shouldShowReplay);
    EXPECT_FALSE(active(finish->btnPlaymc));
    seconds(1);
    EXPECT_TRUE(active(finish->btnPlaymc));
}

TEST_F(FinishScreen, NextAndTheCloseButtonEndTheMissionAsOver)
{
    int id = 42;
    for (bool viaClose : {false, true}) {
        SCOPED_TRACE(viaClose ? "close" : "next");
        open_finished(++id);
        ASSERT_TRUE(active(finish));
        auto image = progress_image_time(id);
        ASSERT_TRUE(image); // written by the finish show
        tap_ui(viaClose ? finish->FinishCloseBtn.get() : finish->btnNext.get());
        EXPECT_FALSE(active(finish));
        EXPECT_TRUE(camera->enabled());
        EXPECT_FALSE(active(screen));
        EXPECT_FALSE(main->levelXml);
        EXPECT_EQ(windowTypes[3], "");
        // "over" keeps the progress image of the finish show.
        EXPECT_EQ(progress_image_time(id), image);
    }
}

TEST_F(FinishScreen, TheFirstFinishWaitsForTheCompletionGuide)
{
    struct Case {
        bool played_before;
        bool player;
        bool buttons;
    };
    int id = 50;
    for (Case c : {Case{true, true, true}, Case{false, true, false}, Case{false, false, true}}) {
        SCOPED_TRACE(std::to_string(c.played_before) + std::to_string(c.player));
        ud().szPlot.ref() = c.played_before ? std::vector<std::string>{"Guidecomplete"} : std::vector<std::string>{};
        std::vector<std::string>& guides = story.guides;
        guides.clear();
        story.player = c.player;
        open_finished(++id);
        ASSERT_TRUE(active(finish));
        EXPECT_EQ(active(finish->btnNext), c.buttons);
        EXPECT_EQ(active(finish->FinishCloseBtn), c.buttons);
        EXPECT_EQ(guides.size(), c.buttons ? 0u : 1u);
        if (!c.buttons) {
            EXPECT_EQ(guides[0], "Guidecomplete 15 once");
            // The replay runs meanwhile; the dialogue's end brings the buttons back.
            EXPECT_TRUE(main->replaying);
            finish->ShowBtn();
            EXPECT_TRUE(active(finish->btnNext));
            EXPECT_TRUE(active(finish->FinishCloseBtn));
            EXPECT_FALSE(active(finish->btnPlayPlot));
        }
        finish->onbtnNext(nullptr);
        ASSERT_FALSE(main->levelXml);
    }
}

TEST_F(FinishScreen, AComicPicturePlaysItsClosingSceneInsteadOfTheReplay)
{
    root_catalogue().listFourFrameXMLDict = nlohmann::ordered_json::parse(R"([
        {"TopicStoryId": 1, "Comic": {"content": [{"idx": 0, "cidList": [5, 6]}]}},
        {"TopicStoryId": 2, "Comic": {"content": [{"idx": 0, "cidList": [7]}, {"idx": 2, "cidList": [8, 60]}]}}
    ])");
    root_catalogue().mangaList = {60};
    above.getPlotTheme = [] { return std::string("花园"); };
    above.getComicsPicInfo = [](levelXML const&) { return std::string("2-3-2"); };
    above.getPlotAnimationName = [](levelXML const&, bool scene) {
        return std::string(scene ? "1-2-Scene" : "1-2-Finish");
    };
    story.theme = "花园";
    story.picInfo = "2-3-2";
    story.sceneBlock = "1-2-Scene";
    story.closingBlock = "1-2-Finish";
    std::vector<std::string>& plays = story.plots;
    int cleared = 0;
    above.finishClear = [&] { ++cleared; };
    ud().szPlot.ref().clear();
    story.player = true;

    open_finished(60);
    ASSERT_TRUE(active(finish));
    EXPECT_EQ(plays, std::vector<std::string>{"2-3 1-2-Finish"});
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(main->replaying);
    EXPECT_TRUE(story.guides.empty());
    EXPECT_TRUE(active(finish->btnPlaymc));
    EXPECT_TRUE(active(finish->btnNext));
    EXPECT_TRUE(finish->showPlot);
    EXPECT_EQ(anchored(finish->btnSavepic.get()), engine::Vec2(-126, -1296));
    EXPECT_EQ(anchored(finish->btnPlayPlot.get()), engine::Vec2(126, -1296));
    EXPECT_TRUE(active(finish->btnPlayPlot));
    auto finished = sent("mangaFinish");
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0]["theme"], "花园");
    EXPECT_EQ(finished[0]["chapter"], 3);
    EXPECT_EQ(finished[0]["totalpic"], 2);

    tap_ui(finish->btnPlayPlot.get());
    EXPECT_EQ(plays.size(), 2u);
    auto shows = sent("plotShow");
    ASSERT_EQ(shows.size(), 1u);
    EXPECT_EQ(shows[0]["flowchart"], "1-2-Finish");
    EXPECT_EQ(shows[0]["location"], "2-3");

    // The next plain picture takes the plain layout back.
    finish->onbtnNext(nullptr);
    ud().szPlot.ref() = {"Guidecomplete"};
    open_finished(61);
    EXPECT_FALSE(active(finish->btnPlayPlot));
    EXPECT_EQ(anchored(finish->btnSavepic.get()), engine::Vec2(0, -1296));
    EXPECT_EQ(plays.size(), 2u);
}

TEST_F(FinishScreen, ThePlotObjectNameIsTheFirstEpisodeHoldingThePicture)
{
    root_catalogue().listFourFrameXMLDict = nlohmann::ordered_json::parse(R"([
        "not a comic",
        {"TopicStoryId": 4},
        {"TopicStoryId": 1, "Comic": {"content": [{"idx": 0, "cidList": [5, "9"]}, {"idx": 1, "cidList": [6, 9]}]}},
        {"TopicStoryId": 2, "Comic": {"content": [{"idx": 0}, {"idx": 2, "cidList": [9, 10]}]}}
    ])");
    struct Case {
        int id;
        char const* name;
    };
    for (Case c : {Case{5, "1-1"}, Case{9, "1-2"}, Case{10, "2-3"}, Case{11, ""}}) {
        levelXML entry;
        entry.id = c.id;
        EXPECT_EQ(UIFinish::GetPlotObjName(entry), c.name) << c.id;
        EXPECT_EQ(forPainting.GetPlotObjName(entry), c.name) << c.id;
    }
    root_catalogue().listFourFrameXMLDict = nlohmann::ordered_json::object();
    levelXML entry;
    entry.id = 5;
    EXPECT_EQ(UIFinish::GetPlotObjName(entry), "");
}

TEST_F(FinishScreen, SavingWaitsForTheStoragePermissionAndTheGrantCompletesIt)
{
    open_finished(70);
    ASSERT_TRUE(active(finish));
    auto file = data_dir / "art/70_rzkPhoto.png";

    fake->set_permission(CVornel::kStoragePermission, false);
    tap_ui(finish->btnSavepic.get());
    EXPECT_FALSE(std::filesystem::exists(file));
    EXPECT_EQ(fake->count("saveToAlbum"), 0);
    EXPECT_EQ(bridge->nStorageType, 3);
    EXPECT_TRUE(sent("PicDownload").empty());

    // Granted in the system dialog: back in the app, the save runs without another tap.
    fake->set_permission(CVornel::kStoragePermission, true);
    engine->notify_focus(true);
    frames(1);
    ASSERT_TRUE(std::filesystem::exists(file));
    auto png = engine::decode_png(engine::read_file(file).value());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width(), 2048);
    auto calls = fake->calls_to("saveToAlbum");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].arg_text(3), file.string());
    auto downloads = sent("PicDownload");
    ASSERT_EQ(downloads.size(), 1u);
    EXPECT_EQ(downloads[0]["idx"], 70);

    // With the permission, a tap saves at once.
    tap_ui(finish->btnSavepic.get());
    EXPECT_EQ(fake->count("saveToAlbum"), 2);
}

TEST_F(FinishScreen, PicturesOnPhonesAndATablet)
{
    struct Size {
        int w, h;
        bool pad;
    };
    int id = 80;
    for (auto [w, h, pad] : {Size{1080, 1920, false}, Size{540, 960, false}, Size{1536, 2048, true}}) {
        std::string size = std::to_string(w) + "x" + std::to_string(h);
        SCOPED_TRACE(size);
        above.pad = pad;
        make_canvas(w, h, pad ? engine::Vec2{1600, 2844} : engine::Vec2{1080, 1920});
        make_finish();
        camera->set_field_of_view(CameraFit::FieldOfViewFor(w, h));
        auto wide = fixtures::grid_of_squares(12, 4);
        wide.width = 1500;
        open_finished(++id, wide, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
        seconds(2);
        EXPECT_TRUE(active(finish->btnPlaymc));
        auto dir = cbn_test::binary_dir() / "screenshots" / "screens";
        engine::Image shot = screenshot(dir / ("finish_" + size + ".png"));
        ASSERT_EQ(shot.width(), w);
        // The frame shows the painted picture, not an empty page.
        engine::Rect r = engine::ui::rect_of(finish->rawSvg.get())->world_rect();
        int coloured = 0;
        for (int y = int(r.y); y < int(r.y + r.height); y += 4)
            for (int x = int(r.x); x < int(r.x + r.width); x += 4) {
                engine::Color32 p = shot.pixel(x, shot.height() - 1 - y);
                if (p.r < 160 && p.g < 160 && p.b < 160)
                    ++coloured;
            }
        EXPECT_GT(coloured, 50);
        finish->onbtnNext(nullptr);
        frames(1);
    }
}
