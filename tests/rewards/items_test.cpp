// Items and the pending-reward queue: grants wait in the day data, are announced one notice at
// a time in the order of granting, and are applied when their notice is confirmed (or silently
// at the next start).

#include "tests/rewards/RewardsFixture.h"

#include "painting/UIGame.h"
#include "rewards/AchieveManager.h"

#include "content/LoadRoot.h"
#include "tests/support/FakeWebServer.h"

#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace cbn_test;
using Strings = std::vector<std::string>;

namespace {

// Drives ItemManager through AddItem and reads the outcome from the queue, the notice and the item
// events of get_items. A queue entry is four strings: key, amount, reason, and first picture id or
// 0. An item event is three numbers: reason code, key code and amount. Confirming applies the
// front entry, removes it and opens the notice for the next, so two grants need two confirmations.
// Picture grants differ in that their ids are unlocked inside AddItem, before the notice is
// confirmed.
class Items : public RewardsFixture {
protected:
    ItemManager& items() { return ItemManager::inst(); }
    std::string desc() const { return tip->descTxt->text(); }
};

TEST_F(Items, GrantsAreAnnouncedOneAfterAnotherAndAppliedOnConfirm)
{
    // Taken as plain ints before any grant, so the later checks compare against fixed starting
    // totals.
    int hints = user().tstimes, pens = user().magicnum;
    // Both grants count as items received (achievement kind 14), each when it is applied.
    int received = AchieveManager::inst().GetUserNum(14);
    items().AddItem("tstimes", 5, "cdkey", {});
    items().AddItem("magicnum", 2, "signin", {});
    EXPECT_EQ(queue(), (Strings{"tstimes", "5", "cdkey", "0", "magicnum", "2", "signin", "0"}));

    // The first notice shows; nothing is applied yet and the second waits its turn.
    EXPECT_TRUE(notice_open());
    // Stays set from the first notice until the queue has run empty, across the change from one
    // notice to the next.
    EXPECT_TRUE(items().isOnShow);
    EXPECT_EQ(tip->titleTxt->text(), Language::GetLang(3103));
    EXPECT_EQ(tip->okTxt->text(), Language::GetLang(3102));
    EXPECT_EQ(desc(), Language::GetLang(3108, 5));
    EXPECT_TRUE(shown(tip->dengIcon));
    EXPECT_FALSE(shown(tip->mofaIcon));
    EXPECT_FALSE(shown(tip->txtBtn));
    EXPECT_EQ(user().tstimes.get(), hints);
    frames(30);

    // The main button confirms: the bulbs arrive and the next notice opens at once, level 4 set
    // again, so the back key now acts on it.
    tap(centre_of(tip->okBtn.get()));
    EXPECT_EQ(user().tstimes.get(), hints + 5);
    EXPECT_EQ(AchieveManager::inst().GetUserNum(14), received + 5);
    EXPECT_EQ(queue(), (Strings{"magicnum", "2", "signin", "0"}));
    EXPECT_TRUE(notice_open());
    EXPECT_EQ(desc(), Language::GetLang(3109, 2));
    EXPECT_TRUE(shown(tip->mofaIcon));
    EXPECT_FALSE(shown(tip->dengIcon));

    // The back key confirms like the buttons do; it does not throw the grant away.
    back();
    EXPECT_EQ(user().magicnum.get(), pens + 2);
    EXPECT_TRUE(queue().empty());
    EXPECT_FALSE(items().isOnShow);
    EXPECT_EQ(ui->nowWindowType4, "");
    seconds(0.5f);
    EXPECT_FALSE(shown(tip));

    // The first event is cdkey (9), tstimes (1), 5 pieces; the second is signin (6), magicnum (2),
    // 2 pieces. The received count therefore grows by 5 + 2 = 7.
    EXPECT_EQ(get_items(), (std::vector<std::vector<int>>{{9, 1, 5}, {6, 2, 2}}));
    EXPECT_EQ(AchieveManager::inst().GetUserNum(14), received + 7);
    // Only hint bulbs report the new total.
    EXPECT_EQ(user_property("itemnum"), (std::vector<nlohmann::ordered_json>{hints + 5}));
}

TEST_F(Items, EventCodesByReasonAndKey)
{
    struct Case {
        char const* reason;
        int code;
    } const reasons[] = {{"age_reward", 3}, {"qqportalaward", 5}, {"signin", 6},    {"buqian", 8},
                         {"cdkey", 9},      {"welfareaward", -1}, {"whatever", -1}, {"", -1}};
    // A reason without a code, welfareaward among them, gives -1. That does not block the grant:
    // its event is still recorded, with -1 in the first place.
    for (auto const& c : reasons)
        EXPECT_EQ(ItemManager::ReasonCode(c.reason), c.code) << c.reason;
    EXPECT_EQ(ItemManager::TypeCode("tstimes"), 1);
    EXPECT_EQ(ItemManager::TypeCode("magicnum"), 2);
    for (char const* key : {"adfree", "svg", "gold", ""})
        EXPECT_EQ(ItemManager::TypeCode(key), -1) << key;
}

TEST_F(Items, NothingIsQueuedForAnEmptyGrant)
{
    items().AddItem("tstimes", 0, "cdkey", {});
    items().AddItem("magicnum", -3, "cdkey", {});
    // For pictures the amount argument is ignored and the id list is counted, so 4 with an empty
    // list is still an empty grant.
    items().AddItem("svg", 4, "welfareaward", {});
    EXPECT_TRUE(queue().empty());
    EXPECT_FALSE(shown(tip));
    EXPECT_TRUE(get_items().empty());
}

TEST_F(Items, PictureGrantsUnlockAtOnceAndCountThePictures)
{
    // The amount passed is 0, yet the entry says 3, the length of the id list. Just the first id,
    // 11, is kept in the entry, which is enough because the unlocking is already done here.
    items().AddItem("svg", 0, "welfareaward", {"11", "12", "13"});
    EXPECT_EQ(queue(), (Strings{"svg", "3", "welfareaward", "11"}));
    for (int id : {11, 12, 13})
        EXPECT_TRUE(DB::inst->hislist.hlist.count(id)) << id;

    // Several pictures: the stacked frame, the count, no item icon and no line of text.
    EXPECT_TRUE(notice_open());
    EXPECT_TRUE(shown(tip->svgIcon));
    EXPECT_TRUE(shown(tip->moreImg));
    EXPECT_FALSE(shown(tip->oneImg));
    EXPECT_EQ(tip->svgNumTxt->text(), "3");
    EXPECT_FALSE(shown(tip->dengIcon));
    EXPECT_FALSE(shown(tip->adfreeIcon));
    EXPECT_EQ(engine::ui::rect_of(tip->contentRect.get())->size_delta().y, 1080);
    EXPECT_EQ(engine::ui::rect_of(tip->okBtn.get())->anchored_position().y, -845);

    tip->OnTxtBtn();
    // Neither welfareaward nor svg has a code, so both places hold -1 and only the amount tells
    // something.
    EXPECT_EQ(get_items(), (std::vector<std::vector<int>>{{-1, -1, 3}}));
    EXPECT_TRUE(queue().empty());
}

TEST_F(Items, APictureMissingFromTheCatalogueStopsTheGrant)
{
    add_picture(14);
    add_picture(15);
    // The ids are handled in order: 14 is unlocked, 99 ends the loop, and 15 is never reached.
    // What was unlocked before the stop stays unlocked, but no entry or notice follows, so a
    // caller that wants the rest must filter the ids first, as the gift-code reply does.
    items().AddItem("svg", 0, "cdkey", {"14", "99", "15"});
    EXPECT_TRUE(DB::inst->hislist.hlist.count(14));
    EXPECT_FALSE(DB::inst->hislist.hlist.count(15));
    EXPECT_TRUE(queue().empty());
    EXPECT_FALSE(shown(tip));
}

TEST_F(Items, AdFreeNoticeAndGrant)
{
    items().AddItem("adfree", 1, "cdkey", {});
    EXPECT_TRUE(shown(tip->adfreeIcon));
    EXPECT_FALSE(shown(tip->svgIcon));
    EXPECT_EQ(desc(), Language::GetLang(3112));
    EXPECT_EQ(engine::ui::rect_of(tip->txtBtn.get())->anchored_position().y, -868);
    // The image button is one more way to confirm, with the same effect as the main and the text
    // button.
    tip->OnImgBtn();
    EXPECT_EQ(user().ad_free.get(), 1);
    EXPECT_EQ(get_items(), (std::vector<std::vector<int>>{{9, -1, 1}}));
}

TEST_F(Items, EntriesLeftFromTheLastRunAreAppliedSilentlyAtStart)
{
    int hints = user().tstimes, pens = user().magicnum;
    // Saved while its notice showed, plus one more; a broken tail from a damaged file.
    queue() = {"tstimes", "4", "qqportalaward", "0", "magicnum", "1", "age_reward", "0", "tstimes", "9"};
    ui->InitUIMain();
    EXPECT_EQ(user().tstimes.get(), hints + 4);
    EXPECT_EQ(user().magicnum.get(), pens + 1);
    // The broken tail is logged and dropped along with the applied entries, so it cannot shift the
    // groups of four for later grants.
    EXPECT_TRUE(queue().empty());
    EXPECT_FALSE(shown(tip));
    EXPECT_FALSE(items().isOnShow);
    EXPECT_EQ(get_items(), (std::vector<std::vector<int>>{{5, 1, 4}, {3, 2, 1}}));
    EXPECT_TRUE(engine::Log::has_error_containing("broken entry"));
}

TEST_F(Items, AHintBoughtWithAnAdIsReportedToThePaintingOnApply)
{
    // The call only queues the hint; the painting hears of it when the notice is confirmed. The
    // reason decides: the same call with "signin" leaves the counter at 1.
    NetLiving::inst->hintAdd(1, "ad");
    EXPECT_EQ(seams.hintOk, 0);
    tip->OnTxtBtn();
    EXPECT_EQ(seams.hintOk, 1);
    NetLiving::inst->hintAdd(1, "signin");
    tip->OnTxtBtn();
    EXPECT_EQ(seams.hintOk, 1);
}

TEST_F(Items, DuringPaintingTheBulbsFlyToTheirButtonBeforeTheyCount)
{
    auto* engineObject = engine::GameObject::create("CGameMain");
    engineObject->set_active(false);
    auto* painting = engineObject->add_component<CGameMain>();
    // A running painting together with the visible game screen is the setting in which confirmed
    // bulbs fly first.
    painting->isPlaying = true;
    CGameMain::inst = painting;
    ui->uiGame->game_object()->set_active(true);
    frames(1);

    int hints = user().tstimes;
    items().AddItem("tstimes", 3, "cdkey", {});
    items().AddItem("magicnum", 1, "cdkey", {});
    frames(20);
    tip->OnTxtBtn();
    // A second tap while the notice scales away does not send the bulbs twice.
    tip->OnTxtBtn();
    EXPECT_EQ(user().tstimes.get(), hints);
    // The flag must hold during the flight, or the waiting magicnum notice could open over it.
    EXPECT_TRUE(items().isOnShow);
    seconds(0.5f);
    EXPECT_FALSE(shown(tip));
    // Eight strings are both entries: the front one leaves the queue only when its bulbs have
    // landed. With the 0.5 s already passed, the next wait makes 1.3 s, beyond the 1.1 s of
    // flight.
    EXPECT_EQ(queue().size(), 8u);

    // 0.4 + 0.4 + 0.3 s of flight, then the count grows and the next notice opens.
    seconds(0.8f);
    EXPECT_EQ(user().tstimes.get(), hints + 3);
    EXPECT_TRUE(notice_open());
    EXPECT_EQ(queue(), (Strings{"magicnum", "1", "cdkey", "0"}));
    // A single event shows that the second tap did not apply the grant again.
    EXPECT_EQ(get_items().size(), 1u);
}

TEST_F(Items, ThePictureIsShownAtMostFiveHundredThirtyOnItsLongerSide)
{
    struct Case {
        int w, h;
        float sw, sh;
    } const cases[] = {{1060, 530, 530, 265}, {300, 600, 265, 530}, {100, 100, 530, 530}};
    items().AddItem("svg", 0, "cdkey", {"11"});
    EXPECT_TRUE(shown(tip->oneImg));
    EXPECT_FALSE(shown(tip->moreImg));
    for (auto const& c : cases) {
        tip->svgIcon->set_texture(engine::Texture::create(c.w, c.h));
        // Sizes the icon from the texture it holds at that moment, so the texture has to be set
        // first.
        tip->SvgLoadBack();
        auto size = engine::ui::rect_of(tip->svgIcon.get())->size_delta();
        EXPECT_FLOAT_EQ(size.x, c.sw) << c.w << "x" << c.h;
        EXPECT_FLOAT_EQ(size.y, c.sh) << c.w << "x" << c.h;
    }
}

TEST_F(Items, TheNoticeLoadsThePicturesFinishedImage)
{
    auto* loader = engine::GameObject::create("LoadRoot")->add_component<LoadRoot>();
    auto png = engine::encode_png(engine::Image(1060, 530));
    ASSERT_TRUE(png.is_ok());
    std::filesystem::create_directories(data_dir / "art");
    // The file must be in place before the grant, since opening the notice starts the load.
    ASSERT_TRUE(engine::write_file_atomic(data_dir / "art" / "12_ok.png", png.value()).is_ok());

    items().AddItem("svg", 0, "cdkey", {"12"});
    // The picture arrives some frames later, so the test pumps until the icon has a texture. The
    // size is then set without a call to SvgLoadBack from here.
    ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return tip->svgIcon->texture() != nullptr; }));
    auto size = engine::ui::rect_of(tip->svgIcon.get())->size_delta();
    EXPECT_FLOAT_EQ(size.x, 530);
    EXPECT_FLOAT_EQ(size.y, 265);
    // The loader's key is the path relative to the data directory, with the _ok suffix of the
    // finished image.
    EXPECT_TRUE(loader->DictHas("art/12_ok.png"));
}

} // namespace
