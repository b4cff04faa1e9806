// Welfare pictures: the calendar read from the content package, collecting one day or every day
// up to today, the grant through the item manager, and the collected list kept in the user
// record for home category 10001.

#include "tests/rewards/RewardsFixture.h"

#include "app/UITextHint.h"
#include "rewards/WelfareHooks.h"
#include "rewards/WelfareManager.h"
#include "screens/HomeViews.h"
#include "screens/ListToolsOne.h"
#include "screens/MainGridAdapter.h"
#include "screens/MainPageListAdapter.h"
#include "screens/MainTableAdapter.h"

#include "engine/ui/Text.h"

#include <algorithm>

using namespace cbn_test;
using Strings = std::vector<std::string>;

namespace {

// The fixture's server date is 2024-05-22.
class Welfare : public RewardsFixture {
protected:
    void SetUp() override
    {
        RewardsFixture::SetUp();
        engine::GameObject::create("welfare")->add_component<WelfareHooks>();
        if (!ui->uiTextHint)
            ui->uiTextHint = UITextHint::Create(ui->game_object());
        frames(1);
    }

    WelfareManager& welfare() { return WelfareManager::inst(); }
    // What the screens ask: the deep link, the login window and the home category strip.
    WelfareRewards& screens() { return *engine::seam<WelfareRewards>(); }
    std::string toast() const { return ui->uiTextHint->centerTxt->text(); }
    void clear_toast() { ui->uiTextHint->centerTxt->set_text(""); }

    // May 2024: day n has picture 100 + n for days 1 to 25; every picture is in the catalogue
    // except those listed.
    void may_calendar(std::vector<int> const& missing = {})
    {
        nlohmann::ordered_json days = nlohmann::ordered_json::array();
        for (int n = 1; n <= 25; ++n) {
            days.push_back(100 + n);
            if (std::find(missing.begin(), missing.end(), 100 + n) == missing.end())
                add_picture(100 + n);
        }
        ASSERT_TRUE(root->readWelfareJson(nlohmann::ordered_json{{"202405", days}}.dump()));
    }
    static Strings ids_from(int newest, int oldest)
    {
        Strings out;
        for (int id = newest; id >= oldest; --id)
            out.push_back(std::to_string(id));
        return out;
    }
};

TEST_F(Welfare, AllPicturesUpToTodayComeNewestFirstInOneNoticeAndOnlyOnce)
{
    may_calendar({103});
    ASSERT_TRUE(screens().HasWelfareDays());
    EXPECT_FALSE(screens().WelfareNewSvg());

    screens().GetWelfareAward("allpic");
    // Days 22 down to 1, without the picture the catalogue lacks, as one "svg" grant.
    Strings want = ids_from(122, 104);
    want.insert(want.end(), {"102", "101"});
    EXPECT_EQ(welfare().welfareSvg, want);
    EXPECT_EQ(queue(), (Strings{"svg", "21", "welfareaward", "122"}));
    EXPECT_TRUE(notice_open());
    EXPECT_TRUE(DB::inst->checkMbIsLock(122));
    EXPECT_TRUE(DB::inst->checkMbIsLock(101));
    EXPECT_FALSE(DB::inst->checkMbIsLock(123));
    EXPECT_EQ(user().welfaresvg.get().substr(0, 12), "122,121,120,");
    EXPECT_TRUE(screens().WelfareNewSvg());
    EXPECT_EQ(rewardsAnswers.forContent.GetWelfareSvg().size(), 21u);
    EXPECT_EQ(toast(), "");

    // Nothing is left up to today.
    screens().GetWelfareAward("allpic");
    EXPECT_EQ(toast(), Language::GetLang(1143));
    EXPECT_EQ(queue().size(), 4u);
    EXPECT_EQ(welfare().welfareSvg.size(), 21u);

    // Showing the tab clears the red dot.
    screens().SetWelfareNewSvg(false);
    EXPECT_FALSE(screens().WelfareNewSvg());
}

TEST_F(Welfare, LaterCollectionsGoInFrontOfTheStoredOnes)
{
    user().welfaresvg = "12,,11,";
    screens().InitWelfareData();
    EXPECT_EQ(welfare().welfareSvg, (Strings{"12", "11"}));

    nlohmann::ordered_json days = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 201, 202, 203};
    for (int id : {201, 202, 203})
        add_picture(id);
    ASSERT_TRUE(root->readWelfareJson(nlohmann::ordered_json{{"202405", days}}.dump()));
    screens().GetWelfareAward("allpic");
    EXPECT_EQ(user().welfaresvg.get(), "203,202,201,12,11");
    EXPECT_TRUE(user().needsave);
}

TEST_F(Welfare, OneDayRequests)
{
    may_calendar({125});
    screens().GetWelfareAward("990521"); // the first two characters are not read
    EXPECT_EQ(welfare().welfareSvg, (Strings{"121"}));
    screens().GetWelfareAward("240524"); // a day after today still counts
    EXPECT_EQ(welfare().welfareSvg, (Strings{"124", "121"}));
    EXPECT_EQ(queue(), (Strings{"svg", "1", "welfareaward", "121", "svg", "1", "welfareaward", "124"}));
    EXPECT_EQ(toast(), "");

    struct Case {
        char const* key;
        bool toast;
    } const cases[] = {
        {"240521", false},                 // already collected: nothing at all
        {"240525", false},                 // its picture is not in the catalogue: nothing at all
        {"240530", true},                  // no calendar day
        {"240621", true},  {"0521", true}, // too short to name a day
        {"", true},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.key);
        clear_toast();
        screens().GetWelfareAward(c.key);
        EXPECT_EQ(toast(), c.toast ? Language::GetLang(1143) : "");
        EXPECT_EQ(welfare().welfareSvg.size(), 2u);
        EXPECT_EQ(queue().size(), 8u);
    }
}

TEST_F(Welfare, ReadingTheCalendar)
{
    // April has 30 days: element 31 is dropped; zeros and texts that are no number are no day.
    nlohmann::ordered_json april = nlohmann::ordered_json::array();
    for (int n = 1; n <= 31; ++n)
        april.push_back(n == 2 ? nlohmann::ordered_json(0) : nlohmann::ordered_json(std::to_string(300 + n)));
    april[2] = "x";
    ASSERT_TRUE(root->readWelfareJson(nlohmann::ordered_json{{"202404", april}}.dump()));
    auto const& dict = welfare().welfareDict;
    EXPECT_EQ(dict.size(), 28u);
    EXPECT_EQ(dict.count("2024-04-02") + dict.count("2024-04-03") + dict.count("2024-04-31"), 0u);
    ASSERT_EQ(dict.count("2024-04-30"), 1u);
    EXPECT_EQ(dict.at("2024-04-30").mcid, 330);
    EXPECT_EQ(dict.at("2024-04-01").sdate, "2024-04-01");

    // The package read again in the same run: the calendar is the new one, not both.
    ASSERT_TRUE(root->readWelfareJson(nlohmann::ordered_json{{"202404", april}}.dump()));
    EXPECT_EQ(welfare().welfareDict.size(), 28u);
    ASSERT_TRUE(root->readWelfareJson(nlohmann::ordered_json{{"202406", {5, 6}}}.dump()));
    EXPECT_EQ(welfare().welfareDict.size(), 2u);
    EXPECT_EQ(welfare().welfareDict.count("2024-04-30"), 0u);

    // A repeated date within one calendar stops the reading there.
    nlohmann::ordered_json twice = {{"202404", {1}}, {"2024040", {2, 3}}};
    EXPECT_FALSE(root->readWelfareJson(twice.dump()));
    EXPECT_EQ(welfare().welfareDict.size(), 1u);

    WelfareAwardData day;
    struct Case {
        char const* ym;
        int n;
        char const* sdate;
    } const cases[] = {{"202402", 29, "2024-02-29"},
                       {"202302", 29, ""},
                       {"202412", 31, "2024-12-31"},
                       {"202405", 0, ""},
                       {"202413", 1, ""},
                       {"2024", 1, ""}};
    for (auto const& c : cases) {
        day.InitData(c.ym, 7, c.n);
        EXPECT_EQ(day.sdate, c.sdate) << c.ym << " day " << c.n;
        EXPECT_EQ(day.mcid, 7);
    }
}

TEST_F(Welfare, CategoryListHoldsCollectedPicturesTheCatalogueKnows)
{
    user().welfaresvg = "13,999,11";
    screens().InitWelfareData();
    EXPECT_EQ(rewardsAnswers.forContent.GetWelfareSvg(), (std::vector<int>{13, 11}));
    listXML& category = add_category(10001, {1});
    EXPECT_EQ(category.GetSvgList().at(0), (std::vector<int>{13, 11}));
}

TEST_F(Welfare, ACalendarReadBeforeTheUserRecordKeepsTheStoredPictures)
{
    WelfareManager::Release();
    auto record = DB::inst->user;
    record->welfaresvg = "11";
    DB::inst->user.reset();
    may_calendar();
    DB::inst->user = record;

    screens().GetWelfareAward("240501");
    EXPECT_EQ(record->welfaresvg.get(), "101,11");
}

} // namespace

namespace {

TEST_F(Welfare, TheDeepLinkCollectsEachPictureOnce)
{
    auto link = [this](std::string const& query) {
        ui->dp_bonusType.clear();
        ui->dp_bonusId.clear();
        ASSERT_TRUE(ui->ParseDeepLink("pimlocoverse://colorbynumber?" + query));
        ui->CheckDeepLink();
    };
    std::string pic =
        "bonusType=pic&bonusId=" + std::to_string(240520 * UIMain::kPicLinkDivisor + UIMain::kPicLinkOffset);

    // Without a calendar the link waits.
    link(pic);
    EXPECT_EQ(ui->dp_bonusType, "pic");
    EXPECT_TRUE(welfare().welfareSvg.empty());

    may_calendar();
    link(pic);
    EXPECT_EQ(welfare().welfareSvg, (Strings{"120"}));
    // The link is reported again on every resume: the day is not granted twice, silently.
    link(pic);
    EXPECT_EQ(queue(), (Strings{"svg", "1", "welfareaward", "120"}));
    EXPECT_EQ(toast(), "");

    link("bonusType=allpic");
    EXPECT_EQ(welfare().welfareSvg.size(), 22u);
    EXPECT_EQ(welfare().welfareSvg.front(), "122");
    EXPECT_EQ(welfare().welfareSvg.back(), "120");
}

} // namespace

namespace {

TEST_F(Welfare, TheHomeTabShowsARedDotAndTheCollectedPictures)
{
    add_category(1, {11, 12}, 1, "Featured");
    add_category(10001, {}, 1, "Welfare");
    listXML::defaultTable = 0;
    ui->InitUIMain();
    ui->uiLoading->SetSlider(1);
    frames(2);
    HomeUICon* home = HomeUICon::inst.get();
    ASSERT_TRUE(home && home->inited);
    auto tab = [home](int index) {
        auto* v = dynamic_cast<Brackwen::MainTableItemViewsHolder*>(home->TableAdapter()->visible_view(index));
        return v ? v->toolsone.get() : nullptr;
    };
    auto dot = [](ListToolsOne* t) { return t->tip && t->tip->active_in_hierarchy(); };
    ASSERT_NE(tab(1), nullptr);
    EXPECT_FALSE(dot(tab(1)));

    may_calendar();
    screens().GetWelfareAward("240503");
    screens().GetWelfareAward("240501");
    frames(1);
    EXPECT_TRUE(dot(tab(1)));

    // Both notices are confirmed first: they cover the page.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(notice_open());
        frames(30);
        tap(centre_of(tip->okBtn.get()));
    }
    seconds(0.5f);
    EXPECT_TRUE(dot(tab(1)));

    // Opening the tab clears the dot; its page lists the pictures newest first.
    tap(centre_of(tab(1)));
    frames(10);
    EXPECT_FALSE(screens().WelfareNewSvg());
    EXPECT_FALSE(dot(tab(1)));
    auto* page = dynamic_cast<Brackwen::PageListView1*>(home->PageAdapter()->visible_view(1));
    ASSERT_TRUE(page && page->gridAdapter);
    EXPECT_EQ(page->gridAdapter->item_count(), 2);
}

} // namespace
