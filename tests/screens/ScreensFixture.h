#pragma once
// The main interface over a small catalogue on a simulated clock: the record store and user
// state, a catalogue holder with categories, pictures and themes made in the test, the root
// object's fields (inactive, so it starts no managers), and UIMain built as the bundle names it,
// with recording stand-ins for the reward managers and the comic story part above it.
// Touches are given in window pixels with the origin at the bottom left.

#include "app/Language.h"
#include "content/ContentForApp.h"
#include "data/NetLiving.h"
#include "painting/PaintingForApp.h"
#include "screens/HomeUICon.h"
#include "screens/ListToolsOne.h"
#include "screens/MyListScrollView.h"
#include "screens/ScreensForPainting.h"
#include "screens/ScreensForPlatform.h"
#include "screens/UIMain.h"
#include "tests/content/CatalogueFixture.h"
#include "tests/painting/PaintingFakes.h"
#include "tests/screens/ScreensFakes.h"
#include "tests/support/DataAnswers.h"
#include "tests/support/PlatformAnswers.h"
#include "tests/support/SampleAnims.h"
#include "tests/support/ScreensAnswers.h"

#include "app/Fun.h"
#include "app/LoadingUI.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/ui/RectTransform.h"

#include <string>
#include <vector>

namespace cbn_test {

class ScreensFixture : public CatalogueFixture {
protected:
    void SetUp() override
    {
        CatalogueFixture::SetUp();
        cbn_test::use_sample_anims();
        set_server_date(DateTime(2024, 5, 22, 10, 0, 0));
        NetLiving::inst = std::make_shared<NetLiving>();
        listXML::defaultTable = 0;
        seams.hasLevel = [this](int id) { return root->levelXMLDict.contains(id); };
    }

    void TearDown() override
    {
        engine->destroy_all();
        HomeUICon::inst.reset();
        MyListScrollView::inst.reset();
        ListToolsOne::listOneNow.reset();
        NetLiving::inst.reset();
        Language::categoryNames.clear();
        Language::langXML.clear();
        CatalogueFixture::TearDown();
    }

    // [Catalogue]
    levelXML& add_picture(int id, std::string showtime = "2024-01-01 00:00:00")
    {
        levelXML level;
        level.id = id;
        level.fullpath = "art/" + std::to_string(id);
        level.showtime = std::move(showtime);
        level.mbver = "1";
        level.mbid = "mb" + std::to_string(id);
        root->levelXMLDict.insert(id, level);
        return *root->levelXMLDict.find(id);
    }
    listXML& add_category(int id, std::vector<int> ids, int type = 1, std::string name = "")
    {
        listXML list;
        list.id = id;
        list.type = type;
        list.svglist = {ids};
        list.isDeflist = true;
        root->listXMLDict.insert(id, list);
        GlobalString g;
        g.zh = name.empty() ? "cat" + std::to_string(id) : name;
        g.en = g.zh;
        Language::categoryNames[id] = g;
        return *root->listXMLDict.find(id);
    }
    listJXXML& add_theme(std::string const& key, std::vector<int> ids, std::string title = "Theme")
    {
        listJXXML theme;
        theme.id = key;
        theme.title = std::move(title);
        theme.cover = key + ".png";
        theme.totalNum = int(ids.size());
        theme.svglist = {ids};
        root->listJXXMLDict.insert(key, theme);
        return *root->listJXXMLDict.find(key);
    }

    // [Interface]
    // Builds the main interface and lets it start.
    UIMain* build_ui()
    {
        engine::GameObject* object = UIMain::Instantiate("UIMain", {});
        ui = object->get_component<UIMain>();
        frames(1);
        return ui;
    }
    // Builds it and runs the main screen's start-up; the loading screen closes as the root
    // object closes it.
    UIMain* start_main()
    {
        build_ui();
        ui->InitUIMain();
        ui->uiLoading->SetSlider(1);
        frames(2);
        return ui;
    }

    // [Touches] window pixels, origin bottom-left.
    static engine::Vec2 centre_of(engine::Component const* c) { return engine::ui::rect_of(c)->world_rect().center(); }
    void tap(engine::Vec2 at)
    {
        input.pointers = {{0, at, true}};
        frames(1);
        input.pointers = {{0, at, false}};
        frames(1);
        input.pointers.clear();
    }
    // A finger moving from `from` by `by` in `steps` frames, then lifting.
    void drag(engine::Vec2 from, engine::Vec2 by, int steps = 12, bool lift = true)
    {
        input.pointers = {{0, from, true}};
        frames(1);
        for (int i = 1; i <= steps; ++i) {
            input.pointers = {{0, from + by * (float(i) / float(steps)), true}};
            frames(1);
        }
        if (lift) {
            input.pointers = {{0, from + by, false}};
            frames(1);
            input.pointers.clear();
        }
    }
    void back()
    {
        input.back_pressed = true;
        frames(1);
        input.back_pressed = false;
    }

    UIMain* ui = nullptr;
    // The platform layer reaches the interface through its real answers.
    ScreensForPlatform screensForPlatform;
    engine::ScopedSeam<MainInterface> platformScreens{&screensForPlatform};
    // What the screens ask of the rewards and comics libraries.
    ScreensFakes fakes;
    // The painting library reaches the screens through their real answers; its comic story,
    // story lines and rewards are stand-ins.
    ScreensForPainting screensForPainting;
    engine::ScopedSeam<MissionScreens> missionScreens{&screensForPainting};
    engine::ScopedSeam<FinishScreens> finishScreens{&screensForPainting};
    engine::ScopedSeam<GameScreenHost> gameScreenHost{&screensForPainting};
    engine::ScopedSeam<PictureCellScreens> pictureCellScreens{&screensForPainting};
    FakePaintingSeams paintingAbove;
    engine::ScopedSeam<ComicPlots> comicPlots{&paintingAbove};
    engine::ScopedSeam<StoryLines> storyLines{&paintingAbove};
    engine::ScopedSeam<PaintingRewards> paintingRewards{&paintingAbove};

    // The interface answers the lower layers' calls for real, as do the bridge, the analytics
    // layer, the painting engine, the texture loader and the user state (each forwards to its
    // instance, when there is one).
    ScreensAnswers screensAnswers;
    PlatformAnswers platformAnswers;
    PaintingForApp paintingForApp;
    ContentForApp contentForApp;
    DataAnswers dataAnswers;

private:
    engine::ScopedSeam<PaintingState> m_paintingForApp{&paintingForApp};
    engine::ScopedSeam<ContentLoader> m_contentForApp{&contentForApp};
};

} // namespace cbn_test
