#pragma once
// The painting screen over a painting mission: the mission of MissionFixture, a root canvas of
// the 1080x1920 reference with the painting screen, its palette bar and the loading overlay,
// the language texts of the app package, the analytics layer writing to its sink, and pictures
// of the screen (scene and canvas) for a look by eye.

#include "tests/painting/mission_fixture.h"
#include "tests/support/Paths.h"
#include "tests/support/SampleAnims.h"

#include "engine/anim/SkeletonAnimation.h"
#include "painting/SelectOne.h"
#include "painting/SelectUI.h"
#include "painting/SvgLoadUI.h"
#include "painting/UIGame.h"

#include "app/Language.h"
#include "engine/analytics/AnalyticsSink.h"
#include "engine/android/Android.h"
#include "engine/android/DesktopAndroid.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/storage/Storage.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "platform/CAnalytics.h"

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace cbn_test {

class UIGameFixture : public MissionFixture {
protected:
    void SetUp() override
    {
        MissionFixture::SetUp();
        cbn_test::use_sample_anims();
        std::filesystem::path source = cbn_test::source_dir();
        auto table = engine::read_text_file(source / "assets/Lang/zh.xml");
        ASSERT_TRUE(table.is_ok());
        ASSERT_TRUE(Language::readLangXml(table.value()).is_ok());

        engine::android::DesktopAndroidOptions options;
        options.open_url = [](std::string const&) {};
        engine::android::DesktopAndroid::install(options);
        analytics = engine::GameObject::create("analytics")->add_component<CAnalytics>();
        analytics->InitAnalytic();

        make_canvas(input.screen_width, input.screen_height);
    }

    void TearDown() override
    {
        if (canvasObject)
            engine::destroy(canvasObject.get());
        frames(1);
        SelectOne::lastOne.reset();
        SelectOne::lastOneId = -1;
        Language::langXML.clear();
        MissionFixture::TearDown();
        engine::android::Android::uninstall();
    }

    // A new canvas of the window's size with the screen and the overlay, set up as the
    // interface root does: InitUIGame, then hidden until a mission shows it.
    void make_canvas(int width, int height, engine::Vec2 reference = {1080, 1920})
    {
        if (canvasObject)
            engine::destroy(canvasObject.get());
        input.screen_width = width;
        input.screen_height = height;
        frames(1);
        auto* go = engine::GameObject::create<engine::ui::RectTransform>("UIMain");
        auto* scaler = go->add_component<engine::ui::CanvasScaler>();
        scaler->set_reference_resolution(reference);
        canvas = go->add_component<engine::ui::Canvas>();
        canvas->update_root();
        canvasObject = go;
        screen = UIGame::Create(go);
        overlay = SvgLoadUI::Create(go);
        bar = screen->uiSelect.get();
        screen->InitUIGame();
        screen->game_object()->set_active(false);
        frames(1);
    }

    // Opens picture `id` through the mission and builds every piece.
    void open_and_build(int id)
    {
        open(id);
        build_pieces();
        frames(2);
    }

    // The centre of a canvas element in window pixels (origin bottom-left).
    static engine::Vec2 centre_of(engine::Component const* c) { return engine::ui::rect_of(c)->world_rect().center(); }
    // A tap on a canvas element through the event system (no gesture reaches the picture when
    // the input root is inactive between missions; during a mission the element is in front).
    void tap_ui(engine::Component const* c)
    {
        engine::Vec2 at = centre_of(c);
        input.pointers = {{7, at, true}};
        frames(1);
        input.pointers.clear();
        frames(1);
    }

    bool active(engine::Component const* c) const { return c && c->game_object()->active_in_hierarchy(); }
    template<typename T>
    bool active(engine::Handle<T> const& h) const
    {
        if constexpr (std::is_same_v<T, engine::GameObject>)
            return h && h->active_in_hierarchy();
        else
            return active(h.get());
    }

    // The swatches the list shows now, by list index.
    std::vector<SelectOne*> swatches() const
    {
        std::vector<SelectOne*> out;
        auto* list = bar->mLoopListView.get();
        for (int i = 0; i < list->item_count(); ++i) {
            auto* v = list->visible_view(i);
            if (!v)
                continue;
            out.push_back(v->root->get_component<SelectOne>());
        }
        return out;
    }
    std::vector<std::string> swatch_numbers() const
    {
        std::vector<std::string> out;
        for (auto* s : swatches())
            out.push_back(s->game_object()->name());
        return out;
    }

    // Names of the analytics events written so far.
    static std::vector<std::string> event_names()
    {
        std::vector<std::string> out;
        for (auto const& r : engine::analytics::AnalyticsSink::read().value_or({}))
            if (r.type == "track")
                out.push_back(r.name);
        return out;
    }
    static std::vector<nlohmann::ordered_json> events_named(std::string const& name)
    {
        std::vector<nlohmann::ordered_json> out;
        for (auto const& r : engine::analytics::AnalyticsSink::read().value_or({}))
            if (r.type == "track" && r.name == name)
                out.push_back(r.properties);
        return out;
    }

    // The lower part of a picture (the palette and the tool row), at full size.
    static void write_bottom(engine::Image const& shot, int height, std::filesystem::path const& path)
    {
        height = std::min(height, shot.height());
        engine::Image part(shot.width(), height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < shot.width(); ++x)
                part.set_pixel(x, y, shot.pixel(x, shot.height() - height + y));
        if (auto png = engine::encode_png(part); png.is_ok())
            (void)engine::write_file_atomic(path, png.value());
    }
    static std::filesystem::path shot_dir() { return cbn_test::binary_dir() / "screenshots" / "painting"; }

    engine::Handle<engine::GameObject> canvasObject;
    engine::ui::Canvas* canvas = nullptr;
    UIGame* screen = nullptr;
    SvgLoadUI* overlay = nullptr;
    SelectUI* bar = nullptr;
    CAnalytics* analytics = nullptr;
    // The window register, written by the painting library and the app's dialogs alike.
    std::map<int, std::string>& windowTypes = above.windows;
    struct Windows : WindowRegister {
        explicit Windows(UIGameFixture* f) : fixture(f) {}
        UIGameFixture* fixture;
        void SetWindowType(int level, std::string const& name) override { fixture->windowTypes[level] = name; }
        std::string WindowType(int level) override { return fixture->windowTypes[level]; }
    } windows{this};
    engine::ScopedSeam<WindowRegister> m_windows{&windows};
};

} // namespace cbn_test
