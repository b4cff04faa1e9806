// The picture cell: what a tap opens, the badges, the thumbnail's two views, the custom label and
// the visit report.

#include "tests/painting/mission_fixture.h"

#include "app/Language.h"
#include "data/NetInfo.h"
#include "painting/SvgOne.h"
#include "platform/AdUnlock.h"
#include "screens/ScreensForPainting.h"
#include "screens/UIMain.h"
#include "screens/UISvgInfo.h"

#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

using namespace cbn_test;
namespace fixtures = tools::picture::fixtures;

namespace {

// Fills one picture cell from a catalogue entry, delivers its thumbnail by hand, taps it and
// checks whether the painting, the info window or the unlock dialog opened. The outcome depends on
// the history entry, the catalogue fields and the list code given to fill, so tests set these
// before filling. A tap counts only after a delivery, which is why most tests call fill, deliver
// and onClick in that order.
class CellTest : public MissionFixture {
protected:
    void SetUp() override
    {
        MissionFixture::SetUp();
        // Answers from the live catalogue, and with false while there is none.
        seams.hasLevel = [](int id) { return XMLRoot::inst && XMLRoot::inst->levelXMLDict.contains(id); };
        add_picture(7, fixtures::three_squares()).showtime = "2024-01-01 00:00:00";

        // The two windows a tap may open, as stand-ins under a bare interface root.
        auto* ui_object = engine::ui::create_ui_object("UIMain", nullptr);
        ui = ui_object->add_component<UIMain>();
        auto* info = engine::ui::create_ui_object("UISvgInfo", ui_object);
        // Both windows start inactive, so finding one active means that the tap opened it.
        info->set_active(false);
        ui->uiSvgInfo = info->add_component<UISvgInfo>();
        auto* unlock = engine::ui::create_ui_object("AdUnlock", ui_object);
        unlock->set_active(false);
        ui->uiAdUnlock = unlock->add_component<AdUnlock>();

        cell = SvgOne::Build(engine::ui::create_ui_object("cell", ui_object));
    }
    void TearDown() override
    {
        engine->destroy_all();
        // A static that outlives the objects destroyed above; cleared so that the next test does
        // not start with this one's window root.
        UIMain::inst.reset();
        MissionFixture::TearDown();
    }

    // A reference into the catalogue itself, so a change made through it is seen by the next fill.
    // The id must exist, as the lookup result is dereferenced unchecked.
    levelXML& level(int id) { return *root_catalogue().levelXMLDict.find(id); }
    void fill(int id, int code = ListSourceType::Home, int listid = 2) { cell->InitListOne(level(id), code, listid); }
    void deliver(int w = 8, int h = 8) { cell->SetRawImage(engine::Texture::create(w, h)); }
    // Looks at the object's own flag, not at its parents', and counts a null component as not
    // shown.
    bool shown(engine::Component const* c) const { return c && c->game_object()->active_self(); }
    bool opened_painting() const { return main->levelXml && main->levelXml->id == 7; }

    UIMain* ui = nullptr;
    SvgOne* cell = nullptr;
    // The cell reaches those windows through the screens' real answers.
    ScreensForPainting cellScreens;
    // Declared after cellScreens because it takes its address; members are destroyed in reverse
    // order, so the seam ends before the object it points to.
    engine::ScopedSeam<PictureCellScreens> cellSeam{&cellScreens};
};

} // namespace

TEST_F(CellTest, ATapBeforeTheThumbnailDoesNothing)
{
    fill(7);
    cell->onClick();
    EXPECT_FALSE(opened_painting());
    EXPECT_TRUE(shown(cell->loadImg.get()));
}

// No entry, -1 and 0 all lead to the painting, while 40 and 100 lead to the info window. Of
// info_type, the check uses just whether it is zero.
TEST_F(CellTest, WhatATapOpensByProgress)
{
    struct Case {
        float progress; // 1000: no history entry
        bool painting;
        int info_type;
    } const cases[] = {
        {1000, true, 0}, {-1, true, 0}, {0, true, 0}, {40, false, 3}, {100, false, 2},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.progress);
        // Each case begins without history, open picture, page name or info window, so that
        // nothing left by the case before can pass for its result.
        DB::inst->hislist.hlist.erase(7);
        if (c.progress != 1000)
            add_history(7, c.progress);
        main->levelXml.reset();
        main->sPage.clear();
        ui->uiSvgInfo->game_object()->set_active(false);
        fill(7);
        deliver();
        cell->onClick();
        frames(1);
        EXPECT_EQ(opened_painting(), c.painting);
        if (c.painting) {
            EXPECT_EQ(main->sPage, "home");
            main->OnBackWithoutScreen("btnback");
            frames(2);
        }
        EXPECT_EQ(shown(ui->uiSvgInfo.get()), c.info_type != 0);
    }
}

TEST_F(CellTest, TheInfoScreenGetsTheCategoryOfTheHomeList)
{
    // Key 2 is also the id of the list added below and the listid given to fill; the name is found
    // through that number.
    Language::categoryNames[2].zh = "Animals";
    listXML list;
    list.id = 2;
    root_catalogue().listXMLDict.insert(2, list);
    add_history(7, 50);
    fill(7, ListSourceType::Home, 2);
    deliver();
    cell->onClick();
    EXPECT_EQ(ui->uiSvgInfo->typeName, "Animals");
    EXPECT_EQ(ui->uiSvgInfo->mbid, 7);
    // The names are static, so they are removed before another test can see them.
    Language::categoryNames.clear();
}

// Without the ad flag the same cell, also without history, would open the painting at once. The
// badge is already there after the fill, before any thumbnail.
TEST_F(CellTest, AnAdPictureWithoutHistoryOpensTheUnlockDialog)
{
    level(7).ad = 1;
    NetLiving::inst.reset(); // the unlock kind reads as stored without a player object
    fill(7);
    EXPECT_TRUE(shown(cell->btnAd.get()));
    deliver();
    cell->onClick();
    EXPECT_TRUE(shown(ui->uiAdUnlock.get()));
    EXPECT_FALSE(opened_painting());

    // On the my-works grid the badge never shows.
    fill(7, ListSourceType::Studio, 0);
    EXPECT_FALSE(shown(cell->btnAd.get()));
}

// Progress 100 normally opens the info window; being in mangaList_new is what makes the tap do
// nothing here.
TEST_F(CellTest, AFinishedComicPictureDoesNothing)
{
    root_catalogue().mangaList_new = {7};
    add_history(7, 100);
    fill(7);
    deliver();
    cell->onClick();
    frames(1);
    EXPECT_FALSE(opened_painting());
    EXPECT_FALSE(shown(ui->uiSvgInfo.get()));
}

TEST_F(CellTest, BadgesByProgressAndList)
{
    add_history(7, 100);
    fill(7);
    EXPECT_TRUE(shown(cell->rawFinish.get()));
    EXPECT_FALSE(shown(cell->rawNew.get()));

    DB::inst->hislist.hlist.erase(7);
    // The same moment as the picture's showtime, so an equal time still counts as new.
    root_catalogue().commonNewTime = "2024-01-01 00:00:00";
    fill(7);
    EXPECT_TRUE(shown(cell->rawNew.get()));
    fill(7, ListSourceType::Studio, 0);
    EXPECT_FALSE(shown(cell->rawNew.get()));
    EXPECT_FALSE(shown(cell->rawFinish.get()));
}

// On the home list a ratio within one hundredth of 1 counts as square: 99 and 101 to 100 do, 98 to
// 100 does not. FeatureHome and ComicDetail take the square view whatever the shape, while Studio
// shows a wide picture masked.
TEST_F(CellTest, SquareThumbnailsUseTheSquareViewAndOnlyTheFirstDeliveryCounts)
{
    struct Case {
        int w, h, code;
        bool square;
    } const cases[] = {
        {100, 100, ListSourceType::Home, true},        {99, 100, ListSourceType::Home, true},
        {101, 100, ListSourceType::Home, true},        {98, 100, ListSourceType::Home, false},
        {200, 100, ListSourceType::FeatureHome, true}, {100, 200, ListSourceType::ComicDetail, true},
        {200, 100, ListSourceType::Studio, false},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + " code " + std::to_string(c.code));
        fill(7, c.code, 0);
        deliver(c.w, c.h);
        EXPECT_TRUE(cell->loadok);
        EXPECT_EQ(shown(cell->svgImg.get()), c.square);
        // The masked view is switched by the parent of its image, so the flag is read there.
        EXPECT_EQ(cell->svgImgForMask->game_object()->parent()->active_self(), !c.square);
        auto* first = c.square ? cell->svgImg->texture().get() : cell->svgImgForMask->texture().get();
        // A second delivery without a fill in between must be dropped, so the view keeps the very
        // same texture object.
        deliver(5, 7);
        auto* now = c.square ? cell->svgImg->texture().get() : cell->svgImgForMask->texture().get();
        EXPECT_EQ(now, first);
    }
    // A wide masked thumbnail fills the square by its height.
    fill(7, ListSourceType::Home, 0);
    deliver(200, 100);
    EXPECT_EQ(cell->svgImgForMask->transform().local_scale(), (engine::Vec3{2, 1, 1}));
}

// A label needs the number 1, a comma and a text; another number, a missing text, a non-number and
// an empty tag all hide it. The second case shows that spaces go between whole characters, not
// between the bytes of their encoding.
TEST_F(CellTest, ACustomLabelSpacesItsCharacters)
{
    struct Case {
        char const* tag;
        bool shown;
        char const* text;
    } const cases[] = {
        {"1,ABC", true, "A B C"}, {"1,新品", true, "新 品"}, {"2,ABC", false, ""},
        {"1", false, ""},         {"x,ABC", false, ""},      {"", false, ""},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(c.tag);
        level(7).customTag = c.tag;
        // Emptied so that a text left by an earlier case cannot satisfy the check.
        cell->labelText->set_text("");
        fill(7);
        EXPECT_EQ(shown(cell->labelImage.get()), c.shown);
        if (c.shown) {
            EXPECT_EQ(cell->labelText->text(), c.text);
        }
    }
}

TEST_F(CellTest, AVisitIsReportedAfterMoreThanTwoSecondsOfAnUnfinishedPicture)
{
    fill(7);
    // At 60 frames a second, 119 frames are 1.98 s and the 121 reached below are 2.02 s, one on
    // each side of the two-second bound.
    frames(119);
    cell->CheckVisit();
    EXPECT_FALSE(cell->visitWrite);
    frames(2);
    cell->CheckVisit();
    EXPECT_TRUE(cell->visitWrite);

    // Refilling reports nothing of the picture shown before; a finished one is never reported.
    fill(7);
    EXPECT_FALSE(cell->visitWrite);
    add_history(7, 100);
    fill(7);
    seconds(3);
    // Three seconds would be enough for a report, so it is the finished state that holds it back
    // when the cell is cleared.
    cell->Clear();
    EXPECT_FALSE(cell->visitWrite);
}
