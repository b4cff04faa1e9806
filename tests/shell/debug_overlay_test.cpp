// The frame-rate meter, its probe of slow devices and the developer overlay.

#include "app/CFunc.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "engine/render/Quality.h"
#include "engine/ui/Text.h"
#include "painting/CGameMain.h"
#include "shell/FPS.h"
#include "tests/engine/ui/UiTestSupport.h"

#include <nlohmann/json.hpp>

namespace cbn_test {
namespace {

using engine::GameObject;

// Gives the meter a canvas and user data but no player object, since the probe's behaviour without
// one is tested too.
class DeveloperOverlay : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        make_canvas(1080, 1920);
        UserData::inst = std::make_unique<UserData>();
        UserData::inst->bBeginFpsNewUser = true;
    }
    void TearDown() override
    {
        // The objects go first, while the singletons their components use still exist; the base
        // fixture, which owns the engine, comes last.
        engine->destroy_all();
        NetLiving::inst.reset();
        CGameMain::inst = {};
        UserData::inst.reset();
        UiFixture::TearDown();
    }
    void with_player() { NetLiving::inst = std::make_shared<NetLiving>(); }
    // One frame runs before the meter is returned, so its overlay and label can be used straight
    // away.
    FPS* meter()
    {
        auto* f = GameObject::create("fps")->add_component<FPS>();
        frames(1);
        return f;
    }
    static engine::ui::Text* label(FPS* f) { return f->label.get(); }
};

// The rate is taken over half-second windows. The first 0.55 s is 33 frames and completes one
// window, which sets fpsNum but adds nothing to fpsgame. The next 60 frames complete two more, now
// with a player: 60 + 60 = 120.
TEST_F(DeveloperOverlay, SteadySixtyReachesTheProbeOnlyWithAPlayer)
{
    FPS* f = meter();
    seconds(0.55f);
    EXPECT_NEAR(f->fpsNum, 60, 0.01);
    EXPECT_EQ(UserData::inst->fpsgame, 0); // no player object yet

    with_player();
    seconds(1.0f);
    EXPECT_NEAR(f->fpsNum, 60, 0.01);
    EXPECT_EQ(UserData::inst->fpsgame, 120); // two half-second rates of 60
    EXPECT_EQ(f->fpsTxt, "FPS:60 , Quality:" + std::to_string(engine::render::quality()));
    EXPECT_TRUE(f->overlay->active_self());
    EXPECT_EQ(label(f)->text(), f->fpsTxt);
    EXPECT_FALSE(f->buttonRow->active_self());
}

TEST_F(DeveloperOverlay, HiddenOverlayKeepsItsTextAndGoesOnMeasuring)
{
    with_player();
    FPS* f = meter();
    seconds(0.6f);
    std::string last = f->fpsTxt;
    f->showFps = false;
    // Zeroed by hand, so a value of 60 afterwards can only come from a new measurement made while
    // hidden.
    f->fpsNum = 0; // shows whether the meter went on
    seconds(0.6f);
    EXPECT_FALSE(f->overlay->active_self());
    EXPECT_EQ(f->fpsTxt, last);
    EXPECT_NEAR(f->fpsNum, 60, 0.01);
    EXPECT_EQ(UserData::inst->fpsgame, 120);

    // A stopped clock is no frame rate.
    engine::Time::set_time_scale(0);
    // A second of frames at scale 0 must leave the last rate standing, not turn it into 0 or an
    // infinite one.
    frames(60);
    engine::Time::set_time_scale(1);
    EXPECT_NEAR(f->fpsNum, 60, 0.01);
}

TEST_F(DeveloperOverlay, TheProbeLowersTheQualityByTheWallClockNotTheGameClock)
{
    // The game clock steps 1/60 s a frame, as headless; the host measures 1/20 s of wall clock
    // each frame, as a slow machine would.
    engine::render::set_quality(1);
    with_player();
    FPS* f = meter();
    // 660 frames are 11 s of game time but 33 s of measured time. The measured value is set anew
    // before each frame, and 1 / 0.05 gives the rate of 20.
    for (int i = 0; i < 11 * 60; ++i) {
        engine::Time::set_measured_frame_seconds(0.05);
        frames(1);
    }
    EXPECT_NEAR(f->fpsNum, 20, 0.01);
    EXPECT_EQ(engine::render::quality(), 0) << "a slow device gets the lower quality";
    EXPECT_EQ(UserData::inst->setupQuality.get(), 0);
    // The quality is global to the process, so it is put back for the tests that follow.
    engine::render::set_quality(1);
}

TEST_F(DeveloperOverlay, TestButtonsSetTheCameraSmoothing)
{
    auto* o = GameObject::create("CGameMain");
    // Kept inactive so that the game's own start-up does not run; the buttons only need its
    // fields, reached through inst.
    o->set_active(false);
    auto* game = o->add_component<CGameMain>();
    CGameMain::inst = game;
    FPS* f = meter();
    f->showButton = true;
    frames(1);
    ASSERT_TRUE(f->buttonRow->active_self());

    // A button's object carries its command as its name, so the row is searched by name and not by
    // position.
    GameObject* smooth30 = nullptr;
    for (auto const& c : f->buttonRow->children())
        if (c->name() == "平滑30")
            smooth30 = c.get();
    ASSERT_NE(smooth30, nullptr);
    tap(rect_of(smooth30)->world_rect().center());
    EXPECT_TRUE(game->lerpMove);
    EXPECT_FLOAT_EQ(game->lerpexp, 30);

    // A bare number is taken as the smoothing factor. Switching smoothing off also puts the factor
    // back to 100.
    f->OnTestButton("500");
    EXPECT_FLOAT_EQ(game->lerpexp, 500);
    f->OnTestButton("平滑关闭");
    EXPECT_FALSE(game->lerpMove);
    EXPECT_FLOAT_EQ(game->lerpexp, 100);

    bool before = game->autoPaint;
    f->OnTestButton("自动涂色开关");
    EXPECT_NE(game->autoPaint, before);
}

TEST_F(DeveloperOverlay, TestLoginSendsAWeixinAccount)
{
    // ordered_json keeps the keys as they were written; the plain json type would sort them and
    // hide the order checked here.
    auto body = nlohmann::ordered_json::parse(FPS::TestLoginBody());
    std::vector<std::string> keys;
    for (auto const& [k, v] : body.items())
        keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"pt", "openid", "Nickname", "AvatarURL"}));
    EXPECT_EQ(body["pt"], "weixin");
    EXPECT_EQ(CFunc::DecodeBase64(body["Nickname"].get<std::string>()), "测试用户");
    FPS* f = meter();
    f->OnTestButton("Wechat"); // no request queue: nothing to send, nothing breaks
}

} // namespace
} // namespace cbn_test
