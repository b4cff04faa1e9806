#pragma once
// The app as a user runs it, headless on the simulated clock: the app package, a sample content
// root served on loopback with the settings pointing at it, a headless window and the main scene
// run until it is ready; a restart as a new run on the same device; touches in window pixels.
// Screenshots go to <build>/e2e-screens, named with the window size.

#include "comics/UIPlot.h"
#include "painting/CGameMain.h"
#include "painting/SvgOne.h"
#include "screens/HomeUICon.h"
#include "screens/HomeViews.h"
#include "screens/MainGridAdapter.h"
#include "screens/ScreensForContent.h"
#include "screens/UIMain.h"

#include "app/globalData.h"
#include "data/DB.h"
#include "data/RecordFileWriter.h"
#include "data/UserData.h"
#include "shell/MainScene.h"
#include "tests/support/AppPackage.h"
#include "tests/support/FakeContentServer.h"
#include "tests/support/FakeSeams.h"
#include "tests/support/FakeWebServer.h"
#include "tests/support/Paths.h"
#include "tools/samplecontent/SampleContent.h"

#include "engine/core/Seam.h"
#include "engine/core/Settings.h"
#include "engine/host/HeadlessHost.h"
#include "engine/render/Camera.h"
#include "engine/storage/Storage.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace cbn_test {

class AppE2E : public RecordsFixture {
protected:
    void SetUp() override
    {
        RecordsFixture::SetUp();
        make_app_package(package.path());
        engine::Storage::set_package_dir(package.path());
        ASSERT_TRUE(tools::samplecontent::build_content_root(content.path(), content_options));
        server = std::make_unique<FakeContentServer>(content.path());
        engine::Settings::instance().set("content", server->base_url());
        globalData::LoadFromSettings();
    }
    void TearDown() override
    {
        window_tapped.reset();
        host.reset();
        server.reset();
        engine::Settings::instance().clear();
        RecordsFixture::TearDown();
    }

    // [Start-up]
    void open_window(int w, int h)
    {
        width = w;
        height = h;
        input.screen_width = w;
        input.screen_height = h;
        host = std::make_unique<engine::HeadlessHost>(*engine, w, h);
        host->set_frame_timing(frame_timing);
    }
    static bool app_up() { return CGameMain::inst && UIMain::inst && UIMain::inst->inited; }
    // The main scene built (in a window of 540x960 unless one is open) and run until `ready`,
    // then `settle` seconds more.
    void start(std::function<bool()> const& ready = app_up, double seconds = 60.0, double settle = 0.5)
    {
        if (!host)
            open_window(width, height);
        BuildMainScene();
        ASSERT_TRUE(wait_for(ready, seconds));
        host->run_for(settle);
    }
    // A new run of the app on the same device, in a window of the same size (if one was open).
    void restart()
    {
        RecordFileWriter::instance().Flush();
        bool windowed = host != nullptr;
        host.reset();
        engine->destroy_all();
        engine.reset(); // one Engine at a time
        engine = std::make_unique<engine::Engine>();
        if (windowed)
            open_window(width, height);
        UserData::inst.reset();
        DB::Create();
        windows.clear();
    }
    // The autosave of the root object, as its timer runs it.
    void autosave()
    {
        DB::inst->saveUser("update", false);
        DB::inst->saveHlist();
        UserData::saveuserData("update");
    }
    // From now on the network-error windows are noted in `windows`; after the scene is built,
    // which installs the app's own window.
    void watch_windows() { window_tapped.emplace(&window_tap); }

    CGameMain& main() const { return *CGameMain::inst; }
    UIMain& ui() const { return *UIMain::inst; }
    // Frames until `done`; the time-out is real time, a guard against a hang.
    bool wait_for(std::function<bool()> const& done, double seconds = 30.0)
    {
        return pump_until([this] { host->frame(); }, done, seconds);
    }

    // [Touches] in window pixels, the origin at the bottom left as the interface has it
    void tap_at(engine::Vec2 at)
    {
        host->tap({at.x, float(height) - at.y});
        host->frame();
        host->frame();
    }
    void tap(engine::Component const* c)
    {
        ASSERT_TRUE(c);
        tap_at(engine::ui::rect_of(c)->world_rect().center());
    }
    // A block tapped at its label centre, through the camera.
    void tap_block(paintData const& block)
    {
        engine::Vec3 world = block.hinfo->objShow->transform().transform_point(block.txtPostion);
        tap_at(engine::Camera::main()->world_to_screen_point(world).xy());
    }
    // Colours [from, to) of the palette, each painted to its end.
    void paint_groups(size_t from, size_t to)
    {
        for (size_t g = from; g < to && g < main().paintGroup.size(); ++g) {
            main().showGroup(int(g));
            auto const& group = *main().paintGroup[g];
            for (int attempt = 0; attempt < 3 && group.drawnum < group.num; ++attempt)
                for (auto const& b : main().paintDict.at(group.colorKey))
                    if (!b->beShow && !main().missionFinished)
                        tap_block(*b);
        }
    }
    void paint_all() { paint_groups(0, main().paintGroup.size()); }
    // The guide player's story lines read through with taps on its box; whether they ended.
    bool read_guide()
    {
        auto playing = [this] { return ui().uiPlot && ui().uiPlot->playing(); };
        for (int i = 0; i < 40 && playing(); ++i) {
            host->tap({float(width) / 2, float(height) - 120});
            host->run_for(0.5);
        }
        return !playing();
    }
    void shot(std::string const& name)
    {
        auto dir = binary_dir() / "e2e-screens";
        std::filesystem::create_directories(dir);
        std::string size = std::to_string(width) + "x" + std::to_string(height);
        ASSERT_TRUE(host->save_screenshot(dir / (name + "_" + size + ".png")).is_ok());
    }

    // [Home] The picture cells the home page's grid shows.
    std::vector<SvgOne*> cells() const
    {
        std::vector<SvgOne*> out;
        auto* g =
            HomeUICon::inst ? dynamic_cast<Brackwen::MainGridAdapter*>(HomeUICon::inst->CurrentAdapter()) : nullptr;
        if (g)
            for (auto* v : g->visible_views())
                if (auto* holder = dynamic_cast<Brackwen::MainGridItemViewsHolder*>(v); holder && holder->listone)
                    out.push_back(holder->listone.get());
        return out;
    }
    int shown_cells() const
    {
        int n = 0;
        for (auto* c : cells())
            n += c->loadok ? 1 : 0;
        return n;
    }
    // Start-up is over once the home page shows `count` cells with their thumbnails.
    bool home_shows(int count) const { return UIMain::inst && UIMain::inst->inited && shown_cells() >= count; }
    SvgOne* cell_of(int id) const
    {
        for (auto* c : cells())
            if (c->idx == id)
                return c;
        return nullptr;
    }
    // The thumbnail a cell shows, in whichever of its two views holds it.
    static engine::Texture const* thumbnail(SvgOne const* c)
    {
        auto const* view = c->svgImg->game_object()->active_self() ? c->svgImg.get() : c->svgImgForMask.get();
        return view->texture().get();
    }

    // Set by a fixture before SetUp: the sample pictures and sizes of the content root, and the
    // window's frame timing (Simulated where a frame-rate probe must not depend on the machine).
    tools::samplecontent::ContentOptions content_options;
    engine::FrameTiming frame_timing = engine::FrameTiming::Wall;

    TempDir package;
    TempDir content;
    std::unique_ptr<FakeContentServer> server;
    std::unique_ptr<engine::HeadlessHost> host;
    int width = 540;
    int height = 960;

    // Sits in front of the interface's network-error window and passes the call on.
    struct WindowTap : ScreensForContent {
        explicit WindowTap(AppE2E* t) : test(t) {}
        AppE2E* test;
        void ShowNetworkError(int type, int type2) override
        {
            test->windows.emplace_back(type, type2);
            ScreensForContent::ShowNetworkError(type, type2);
        }
    };
    std::vector<std::pair<int, int>> windows;
    WindowTap window_tap{this};
    std::optional<engine::ScopedSeam<StartupScreens>> window_tapped;
};

} // namespace cbn_test
