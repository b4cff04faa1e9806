// The home banner carousel: its automatic advance with the red dot following, swipes, hiding in
// the middle of a glide, the slides' gradients, and what a tap opens and reports.

#include "tests/screens/ScreensFixture.h"

#include "platform/CAnalytics.h"
#include "screens/MainBannerAdapter.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIMenu.h"

#include "engine/analytics/AnalyticsSink.h"
#include "engine/android/Android.h"
#include "engine/android/DesktopAndroid.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIGradient.h"

using namespace cbn_test;
using namespace Brackwen;

namespace {

// Runs the carousel inside a started home page and judges it by its slide index, red dots, scroll
// offset and the events and addresses it sends out. Tests hand their banners to start_with, which
// puts them into category 0 before the main screen starts, so the adapter fills from them. SetUp
// installs the Android side and the analytics first, since a tap reports through them, and
// TearDown undoes the shared hooks. Timing checks step the clock to either side of the moment an
// advance is due, so the order of waits and swipes within a test matters.
BannerXML banner(std::string id, std::string type, std::string c1 = "", std::string c2 = "", std::string tourl = "")
{
    BannerXML b;
    b.id = std::move(id);
    b.type = std::move(type);
    b.url = "images/" + b.id + ".png";
    b.url_pad = "images/" + b.id + "_pad.png";
    b.tourl = std::move(tourl);
    b.color1 = std::move(c1);
    b.color2 = std::move(c2);
    return b;
}

class BannerCarouselTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        add_picture(100);
        // Category 0 has to exist because start_with looks it up and writes its banners without
        // checking the result.
        add_category(0, {100}, 1, "New");
        // The tap test uses t1 as a banner id too, so that banner finds a theme while the one
        // named "missing" finds none.
        add_theme("t1", {100});
        engine::android::DesktopAndroidOptions options;
        options.open_url = [](std::string const&) {};
        engine::android::DesktopAndroid::install(options);
        auto* analytics = engine::GameObject::create("analytics")->add_component<CAnalytics>();
        analytics->InitAnalytic();
        // The hook outlives a single test and its lambda holds this fixture, which is why TearDown
        // clears it before anything else.
        engine::android::web_page_opener = [this](std::string const& url) { opened.push_back(url); };
    }
    void TearDown() override
    {
        engine::android::web_page_opener = nullptr;
        ScreensFixture::TearDown();
        engine::android::Android::uninstall();
    }

    // The home page shown with these banners in category 0.
    MainBannerAdapter* start_with(std::vector<BannerXML> banners)
    {
        // The banners go in before start_main so that the first fill already sees them.
        root->listXMLDict.find(0)->banner = std::move(banners);
        start_main();
        return carousel();
    }
    MainBannerAdapter* carousel() const { return HomeUICon::inst->_bannerAdapter.get(); }
    // The index of the red dot; -1 when none or more than one is red.
    int red_dot() const
    {
        int red = -1;
        auto const& dots = carousel()->allPointRectList;
        for (size_t i = 0; i < dots.size(); ++i) {
            if (dots[i]->img->color() == PointOne::redColor) {
                // A second red dot makes the answer -1, so a dot that failed to turn back shows up
                // as an error instead of hiding behind the right one.
                if (red != -1)
                    return -1;
                red = int(i);
            }
        }
        return red;
    }
    // One slide is as wide as the viewport, so slide i rests at offset i * width().
    double width() const { return carousel()->viewport_size(); }
    static std::vector<nlohmann::ordered_json> events_named(std::string const& name)
    {
        std::vector<nlohmann::ordered_json> out;
        // If the log cannot be read the list comes back empty, so callers check its size before
        // they index into it.
        for (auto const& r : engine::analytics::AnalyticsSink::read().value_or({}))
            if (r.type == "track" && r.name == name)
                out.push_back(r.properties);
        return out;
    }

    std::vector<std::string> opened;
};

} // namespace

TEST_F(BannerCarouselTest, ThreeSlidesAdvanceEveryFiveSecondsAndComeBackToTheFirst)
{
    MainBannerAdapter* c = start_with({banner("a", "UIFeatured"), banner("b", "URL"), banner("c", "")});
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->allPointRectList.size(), 3u);
    ASSERT_GT(width(), 0);
    EXPECT_EQ(c->nowIndex, 0);
    EXPECT_EQ(red_dot(), 0);
    ASSERT_TRUE(ui->uiMenu->BannerGradColor);
    EXPECT_EQ(ui->uiMenu->BannerGradColor->id, "a");

    // lastTime holds the moment the next advance is due, not the moment of the last one. With a
    // due time of 5.0, the loop looks at 4.9 and finds the old slide, looks again at 5.1 and finds
    // slide 1, and lastTime has moved to about 10.0.
    float due = c->lastTime;
    for (int expected : {1, 2, 0}) {
        SCOPED_TRACE(expected);
        // The wait is worked out from the current time, so the half second spent on the glide in
        // the previous round is taken off it and the rounds do not drift.
        seconds(due - engine::Time::time() - 0.1f);
        EXPECT_NE(c->nowIndex, expected);
        seconds(0.2f);
        // The next is due five seconds after this one.
        EXPECT_NEAR(c->lastTime, due + MainBannerAdapter::timeadd, 0.05);
        due = c->lastTime;
        EXPECT_EQ(c->nowIndex, expected);
        EXPECT_EQ(red_dot(), expected);
        // The glide takes half a second and lands on the slide.
        seconds(0.5f);
        EXPECT_NEAR(c->scroll_offset(), expected * width(), 0.01);
        // The banner ids a, b and c match slides 0, 1 and 2, so 'a' + 2 gives "c"; the menu's
        // gradient has to follow the slide.
        EXPECT_EQ(ui->uiMenu->BannerGradColor->id, std::string(1, char('a' + expected)));
    }
}

TEST_F(BannerCarouselTest, OneBannerStaysOnItsSlideAndNoBannersNeverAdvance)
{
    MainBannerAdapter* c = start_with({banner("a", "UIFeatured")});
    ASSERT_EQ(c->allPointRectList.size(), 1u);
    float first = c->lastTime;
    // Long enough to pass one deadline. The timer still fires, as the later lastTime shows, but
    // the slide after the only one is itself, so nothing scrolls.
    seconds(5.6f);
    EXPECT_EQ(c->nowIndex, 0);
    EXPECT_EQ(red_dot(), 0);
    EXPECT_GT(c->lastTime, first);
    EXPECT_EQ(c->scroll_offset(), 0);

    // A refill without banners leaves no dots and no advance.
    c->OnDataRetrieved({});
    EXPECT_TRUE(c->allPointRectList.empty());
    float last = c->lastTime;
    // Six seconds is longer than one interval, so an unchanged lastTime shows that no advance ran
    // at all.
    seconds(6);
    EXPECT_EQ(c->lastTime, last);
    EXPECT_EQ(c->item_count(), 0);
}

TEST_F(BannerCarouselTest, ASwipeMovesTheDotAndRestartsTheTimer)
{
    MainBannerAdapter* c = start_with({banner("a", "UIFeatured"), banner("b", "URL"), banner("c", "")});
    // Starting the swipe two seconds in separates the two schedules: the old deadline, five
    // seconds after the start, falls inside the four-second wait further down, where slide 1 must
    // still be showing.
    seconds(2);
    engine::Vec2 centre = centre_of(c);
    // A drag to the left brings in the next slide. 0.4 of the width is enough to turn the page,
    // while the 0.05 used below is not.
    drag(centre, {-float(width()) * 0.4f, 0}, 12);
    EXPECT_EQ(c->nowIndex, 1);
    EXPECT_EQ(red_dot(), 1);
    seconds(0.5f);
    EXPECT_NEAR(c->scroll_offset(), width(), 0.01);
    // A short pull back settles on the same slide.
    drag(centre, {float(width()) * 0.05f, 0}, 6);
    seconds(0.5f);
    EXPECT_EQ(c->nowIndex, 1);
    EXPECT_NEAR(c->scroll_offset(), width(), 0.01);

    // The next advance comes five seconds after the last swipe, not on the old schedule.
    seconds(4);
    EXPECT_EQ(c->nowIndex, 1);
    // Since the pull back, 0.5 + 4 + 0.7 = 5.2 seconds have now passed, just over one interval.
    seconds(0.7f);
    EXPECT_EQ(c->nowIndex, 2);
    EXPECT_EQ(red_dot(), 2);
}

TEST_F(BannerCarouselTest, HidingInTheMiddleOfAGlideLeavesItOnTheSlide)
{
    MainBannerAdapter* c = start_with({banner("a", "UIFeatured"), banner("b", "URL")});
    // This is 0.15 seconds past the first advance and inside its half-second glide, so the index
    // is already 1 while the offset is still on its way.
    seconds(5.15f);
    ASSERT_EQ(c->nowIndex, 1);
    ASSERT_TRUE(c->is_smooth_scrolling());
    HomeUICon::inst->CloseUI();
    // No frame runs between the close and this check, so CloseUI itself has to finish the glide.
    EXPECT_NEAR(c->scroll_offset(), width(), 0.01);
    HomeUICon::inst->MenuShowMain();
    frames(2);
    EXPECT_NEAR(c->scroll_offset(), width(), 0.01);
    EXPECT_EQ(red_dot(), 1);
}

TEST_F(BannerCarouselTest, TheGradientIsOnExactlyWhenTheSecondColourIsSet)
{
    struct Case {
        char const* c1;
        char const* c2;
        bool on;
        engine::Color first;
        engine::Color second;
    };
    engine::Color const white = engine::Color::white();
    engine::Color const black = engine::Color::black();
    // The expected second colour is compared only in rows that set c2, so the black entries are
    // never looked at.
    Case const cases[] = {
        {"", "", false, white, black},
        {"FF0000", "", false, {1, 0, 0, 1}, black},
        {"", "00FF00", true, white, {0, 1, 0, 1}},
        {"FF0000", "0000FF", true, {1, 0, 0, 1}, {0, 0, 1, 1}},
    };
    std::vector<BannerXML> banners;
    for (auto const& k : cases)
        banners.push_back(banner("b" + std::to_string(banners.size()), "", k.c1, k.c2));
    MainBannerAdapter* c = start_with(banners);
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(i);
        // The slide is scrolled in first because the next line asks for its visible view.
        c->ScrollTo(i);
        auto* view = dynamic_cast<BannerItemViewsHolder*>(c->visible_view(i));
        ASSERT_NE(view, nullptr);
        // Slides are pooled: a colour that is not set stays as the reused view had it.
        auto* grad = view->gradImg.get();
        ASSERT_NE(grad, nullptr);
        EXPECT_EQ(grad->enabled(), cases[i].on);
        // Row 0 is compared although its c1 is empty, as its view has not been reused and must
        // still be white. Row 2 also leaves c1 empty, but its view may carry another slide's
        // colour, so its white is not compared.
        if (i == 0 || cases[i].c1[0]) {
            EXPECT_EQ(grad->color1(), cases[i].first);
        }
        if (cases[i].c2[0]) {
            EXPECT_EQ(grad->color2(), cases[i].second);
        }
    }
}

TEST_F(BannerCarouselTest, ATapOpensTheThemeOrTheAddressAndIsReported)
{
    // In order: a known theme, an unknown theme, a web address, no address, a file address and a
    // type without an action. The click indices further down follow this order.
    MainBannerAdapter* c = start_with({banner("t1", "UIFeatured"), banner("missing", "UIFeatured"),
                                       banner("web", "URL", "", "", "https://example.org/x"), banner("none", "URL"),
                                       banner("file", "URL", "", "", "file:///etc/passwd"), banner("other", "Comic")});
    ui->themeDetailUI = ThemeDetailUI::Create(ui->game_object());
    ui->themeDetailUI->InitData();

    // A real tap on the first slide opens its theme from the home page.
    tap(centre_of(c));
    EXPECT_TRUE(ui->themeDetailUI->game_object()->active_self());
    EXPECT_EQ(ui->themeDetailUI->xml.id, "t1");
    EXPECT_EQ(ui->themeDetailUI->nType, 3);
    // Closed again so that the check after the loop can tell whether one of the other banners
    // opened it.
    ui->themeDetailUI->Close();

    // The rest go straight to the click handler, which needs no scrolling; slide 0 is left out as
    // it was tapped above.
    for (int i = 1; i < c->item_count(); ++i)
        c->onBannerClick(*c->item_as<MainBannerItemModel>(i));
    EXPECT_FALSE(ui->themeDetailUI->game_object()->active_self());
    // Only web addresses reach the browser.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/x"}));

    auto clicks = events_named("BannerClick");
    // One tap and five direct calls: banners that open nothing are reported as well.
    ASSERT_EQ(clicks.size(), 6u);
    EXPECT_EQ(clicks[0]["sid"], "t1");
    EXPECT_EQ(clicks[0]["stype"], "UIFeatured");
    EXPECT_EQ(clicks[0]["surl"], "images/t1.png");
    EXPECT_EQ(clicks[2]["sid"], "web");
    EXPECT_EQ(clicks[2]["stype"], "URL");
    EXPECT_EQ(clicks[2]["surl"], "images/web.png");
    EXPECT_EQ(clicks[5]["stype"], "Comic");

    // A tablet reports the tablet picture.
    ui->isPad = true;
    // The same model now gives the other picture, so the device kind is read at the click and no
    // refill is needed.
    c->onBannerClick(*c->item_as<MainBannerItemModel>(0));
    EXPECT_EQ(events_named("BannerClick").back()["surl"], "images/t1_pad.png");
}
