// The gift-code window: its tips, the raise for the keyboard, and the grants of a reply.

#include "tests/rewards/RewardsFixture.h"

#include "app/CFunc.h"

#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace cbn_test;
using json = nlohmann::ordered_json;
using Strings = std::vector<std::string>;

namespace {

// Feeds replies straight into ReadCDKeyOK, with no server, and checks what the window shows and
// which grants reach the reward queue. SetUp opens the window and runs 30 frames, so a test starts
// with it open and its input empty. A refusal leaves a tip in the open window; an accepted reply
// closes it and queues its grants as groups of four strings: key, amount, reason, and first
// picture id or 0. Confirming a notice then applies the front group.
class GiftCode : public RewardsFixture {
protected:
    void SetUp() override
    {
        RewardsFixture::SetUp();
        cdkey->ShowCdKey();
        frames(30);
    }
    std::string tip_line() const { return cdkey->txtTip->text(); }
    bool window_open() const { return shown(cdkey) && ui->nowWindowType4 == "UICDKey"; }
    void reply(std::string const& state, std::string const& msg, json data)
    {
        cdkey->ReadCDKeyOK(42, state, msg, data, nullptr);
    }
    // The data of a good reply is the JSON text of the grant list in Base64, so a case can pass
    // raw json to reply() to break that form.
    static json grants(json list) { return CFunc::EncodeBase64(list.dump()); }
};

TEST_F(GiftCode, OpensWithItsTextsAndAnEmptyInput)
{
    EXPECT_TRUE(window_open());
    EXPECT_EQ(cdkey->txtTitle->text(), Language::GetLang(1701));
    EXPECT_EQ(cdkey->txtBtn->text(), Language::GetLang(1702));
    auto* placeholder = dynamic_cast<engine::ui::Text*>(cdkey->cdKey->placeholder());
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->text(), Language::GetLang(1706));
    EXPECT_EQ(cdkey->cdKey->text(), "");
    EXPECT_EQ(tip_line(), "");
}

TEST_F(GiftCode, AnEmptyCodeIsNotSent)
{
    int asked = 0;
    auto saved = DB::webRequest;
    // Counts lookups of the web component; zero proves the empty code is stopped before a request
    // is even prepared. The hook is shared state, so it is put back at the end.
    DB::webRequest = [&asked]() -> CWebRequest* {
        ++asked;
        return nullptr;
    };
    tap(centre_of(cdkey->btnYes.get()));
    EXPECT_EQ(tip_line(), Language::GetLang(1704));
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(window_open());
    DB::webRequest = saved;
}

TEST_F(GiftCode, RefusalsKeepTheWindowOpenWithTheirTip)
{
    struct Case {
        char const* what;
        std::string state, msg;
        json data;
        int tip;
    } const cases[] = {
        {"used before", "err", "used", nullptr, 1705},
        {"unknown code", "err", "nocode", nullptr, 1703},
        {"ok without data", "ok", "", nullptr, 1703},
        {"ok with empty data", "ok", "", "", 1703},
        {"ok with data that is no text", "ok", "", json::array({1}), 1703},
        {"network failure", "netError", "", nullptr, 1703},
        {"reply not understood", "jsonError", "", nullptr, 1703},
    };
    // The rounds share one window, and several in a row expect 1703. Clearing the tip at the end
    // of a round proves that the next tip is a new one.
    for (auto const& c : cases) {
        SCOPED_TRACE(c.what);
        reply(c.state, c.msg, c.data);
        EXPECT_EQ(tip_line(), Language::GetLang(c.tip));
        EXPECT_TRUE(window_open());
        // Typing clears the tip at once.
        cdkey->cdKey->type("A");
        EXPECT_EQ(tip_line(), "");
    }
    EXPECT_TRUE(queue().empty());
}

TEST_F(GiftCode, AGrantListClosesTheWindowAndShowsEachGrantInTurn)
{
    int hints = user().tstimes;
    reply("ok", "",
          grants(json::array({{{"pkey", "tstimes"}, {"pvalue", "5"}}, {{"pkey", "svg"}, {"pvalue", "11,12"}}})));
    // The amount of a picture grant is the number of its ids: "11,12" gives 2, with 11 as the
    // first id.
    EXPECT_EQ(queue(), (Strings{"tstimes", "5", "cdkey", "0", "svg", "2", "cdkey", "11"}));
    EXPECT_TRUE(notice_open());
    EXPECT_TRUE(shown(tip->dengIcon));
    seconds(0.5f);
    EXPECT_FALSE(shown(cdkey));

    tip->OnTxtBtn();
    EXPECT_EQ(user().tstimes.get(), hints + 5);
    EXPECT_TRUE(notice_open());
    EXPECT_TRUE(shown(tip->svgIcon));
    EXPECT_EQ(tip->svgNumTxt->text(), "2");
    tip->OnTxtBtn();
    EXPECT_TRUE(queue().empty());
    // Events read reason, key, amount: 9 is cdkey, 1 is tstimes, and -1 stands for svg, which has
    // no key code.
    EXPECT_EQ(get_items(), (std::vector<std::vector<int>>{{9, 1, 5}, {9, -1, 2}}));
}

TEST_F(GiftCode, PicturesGoToTheAchievementIntake)
{
    // The empty parts and "x" are dropped and the spaces around 12 are ignored, which leaves 11
    // and 12.
    reply("ok", "", grants(json::array({{{"pkey", "svg"}, {"pvalue", "11,,x, 12 ,"}}})));
    // The intake records the whole numbers as award pictures and grants them as one.
    EXPECT_EQ(user().achievesvg.get(), "11,1#2024-05-22 10:00:00,12,1#2024-05-22 10:00:00");
    EXPECT_EQ(queue(), (Strings{"svg", "2", "cdkey", "11"}));
}

TEST_F(GiftCode, PicturesOutsideTheCatalogueAreSkipped)
{
    // Unknown ids are filtered out before the grant is made: "99,13" shrinks to 13, and "98"
    // leaves nothing, so it adds no entry.
    reply("ok", "", grants(json::array({{{"pkey", "svg"}, {"pvalue", "99,13"}}, {{"pkey", "svg"}, {"pvalue", "98"}}})));
    EXPECT_EQ(queue(), (Strings{"svg", "1", "cdkey", "13"}));
    EXPECT_TRUE(DB::inst->hislist.hlist.count(13));
}

TEST_F(GiftCode, BadEntriesGrantNothingAndTheOthersStillCount)
{
    // In turn: zero, a fraction, a word, a number too large for a 32-bit int, a missing key and a
    // bare string. The last entry counts although its amount is a number and not text.
    reply("ok", "",
          grants(json::array({
              {{"pkey", "magicnum"}, {"pvalue", "0"}},
              {{"pkey", "magicnum"}, {"pvalue", "2.5"}},
              {{"pkey", "tstimes"}, {"pvalue", "lots"}},
              {{"pkey", "tstimes"}, {"pvalue", "99999999999"}},
              {{"pvalue", "3"}},
              "tstimes",
              {{"pkey", "magicnum"}, {"pvalue", 3}},
          })));
    EXPECT_EQ(queue(), (Strings{"magicnum", "3", "cdkey", "0"}));
}

TEST_F(GiftCode, AReplyThatIsNoGrantListGrantsNothingButCloses)
{
    // One text fails to parse; the other is valid JSON but a single object, not an array. The
    // window is reopened in each round because the reply closes it.
    for (std::string text : {"not json", "{\"pkey\":\"tstimes\",\"pvalue\":\"5\"}"}) {
        cdkey->ShowCdKey();
        reply("ok", "", CFunc::EncodeBase64(text));
        seconds(0.5f);
        EXPECT_FALSE(shown(cdkey)) << text;
        EXPECT_EQ(ui->nowWindowType4, "") << text;
    }
    EXPECT_TRUE(queue().empty());
    EXPECT_TRUE(engine::Log::has_error_containing("no grant list"));
}

TEST_F(GiftCode, TheKeyboardRaisesThePanel)
{
    auto* panel = cdkey->contentRect.get();
    cdkey->cdKey->activate_input_field();
    seconds(0.5f);
    // The flag stays set while the panel is up, not just while it moves.
    EXPECT_TRUE(cdkey->ismove);
    EXPECT_FLOAT_EQ(panel->anchored_position().y, UICDKey::kRaisedY);
    cdkey->cdKey->deactivate_input_field();
    seconds(0.5f);
    EXPECT_FALSE(cdkey->ismove);
    EXPECT_FLOAT_EQ(panel->anchored_position().y, 0);
}

TEST_F(GiftCode, TheBackKeyClosesTheWindow)
{
    back();
    // The window level is released at once, before the closing animation has ended.
    EXPECT_EQ(ui->nowWindowType4, "");
    EXPECT_TRUE(shown(cdkey)); // scaling away
    seconds(0.5f);
    EXPECT_FALSE(shown(cdkey));
    EXPECT_FLOAT_EQ(cdkey->backBg->color().a, 0);
}

} // namespace
