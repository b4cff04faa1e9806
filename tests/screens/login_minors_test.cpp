// The minors' protection: the real-name form, its signed identity check against a fake service on
// loopback, the reply's outcomes and the age computed from the birthday.

#include "tests/screens/ScreensFixture.h"

#include "app/CFunc.h"
#include "app/UITextHint.h"
#include "app/UIYesNo.h"
#include "data/CWebRequest.h"
#include "data/UserData.h"
#include "screens/AgeAppropriateTips.h"
#include "screens/UIAddictionPrevention.h"
#include "tests/support/FakeAndroid.h"
#include "tests/support/FakeWebServer.h"

#include "engine/android/Android.h"
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

using namespace cbn_test;
using json = nlohmann::ordered_json;

namespace {

// Covers the form in two ways: with a real request to a local service, and by handing replies
// straight to its callback. The settings, the Android answer and the server date are the inputs
// that each test controls.
class MinorsTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        fake = FakeAndroid::install();
        // The form asks Android for this id, and it becomes part of the request and of its
        // signature.
        fake->answer("getThinkingDataDistinctId", engine::android::AndroidValue(std::string("dist-1")));
        auto& s = engine::Settings::instance();
        s.set("fcm_sign_key", "0123456789abcdef0123456789abcdef");
        s.set("package_name", "com.test.app");
        Language::langXML[2434] = "notice";
        build_ui();
        form = UIAddictionPrevention::Create(ui->game_object());
        ui->uiaddPrevent = form;
    }
    void TearDown() override
    {
        // The settings are shared by the whole process. fcm_server is set by one test only but
        // cleared after each, or the test that expects no service could find the address of an
        // earlier one.
        auto& s = engine::Settings::instance();
        for (char const* key : {"fcm_sign_key", "package_name", "fcm_server"})
            s.set(key, "");
        ScreensFixture::TearDown();
        engine::android::Android::uninstall();
    }

    // Feeds a reply body to the form as if the request had ended with code 0 and no error text, so
    // the outcomes need no server.
    void reply(std::string const& text) { form->fcmCheckCallback(0, "", text, json(), json()); }
    std::string hint_text() const { return ui->uiTextHint->centerTxt->text(); }
    bool notice() const { return ui->uiYN->game_object()->active_self(); }

    FakeAndroid* fake = nullptr;
    UIAddictionPrevention* form = nullptr;
};

} // namespace

TEST_F(MinorsTest, TheAgeInWholeYearsFromTheBirthday)
{
    // 2026 - 2008 is 18, less one while 15 June has not been reached: 17 on 14 June and in May, 18
    // on the day itself and in July. A birthday in the future and a text that is no date both give
    // 0.
    struct Case {
        char const* birthday;
        DateTime today;
        int age;
    } const cases[] = {
        {"2008-06-15", DateTime(2026, 6, 14, 12, 0, 0), 17}, {"2008-06-15", DateTime(2026, 6, 15, 0, 0, 0), 18},
        {"2008-06-15", DateTime(2026, 5, 20, 0, 0, 0), 17},  {"2008-06-15", DateTime(2026, 7, 1, 0, 0, 0), 18},
        {"2030-01-01", DateTime(2026, 7, 1, 0, 0, 0), 0},    {"not a date", DateTime(2026, 7, 1, 0, 0, 0), 0},
    };
    for (auto const& c : cases) {
        SCOPED_TRACE(std::string(c.birthday) + " at " + c.today.ToString("yyyy-MM-dd"));
        // The age is counted from the server's date, so each case sets its own.
        set_server_date(c.today);
        UIAddictionPrevention::Records r;
        r.birthday = c.birthday;
        EXPECT_EQ(r.getAge(), c.age);
    }
}

TEST_F(MinorsTest, TheIdentityCheckIsSignedAndSentAsTyped)
{
    FakeWebServer service;
    std::string answer = R"({"code":6000,"records":{"valid":1,"birthday":"1990-01-02","adult":1},"msg":"ok"})";
    service.route("/anti/identity/check", [&](httplib::Request const&, httplib::Response& res) {
        res.set_content(answer, "application/json");
    });
    // The address has to be set before the form is committed, since without one nothing is sent.
    engine::Settings::instance().set("fcm_server", service.base_url());
    auto* managers = engine::GameObject::create("managers");
    // The request goes out through this component.
    managers->add_component<CWebRequest>();

    form->OnShowUI();
    form->NameF->set_text("张三");
    form->CertificatesIF->set_text("11010519900102123X");
    form->butcommit->on_click().invoke();
    // The form hides itself once the reply is accepted, which marks the end of the exchange.
    ASSERT_TRUE(pump_until([this] { frames(1); }, [&] { return !form->Showing(); }));

    auto seen = service.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].header("Content-Type"), "application/json;charset=utf-8");
    // The signature is the MD5 of key, package name, name, card number and distinct id, joined in
    // this order with nothing between them. The key takes part in it but does not appear in the
    // body.
    std::string sign = CFunc::CommonMD5(std::string("0123456789abcdef0123456789abcdef") + "com.test.app" + "张三"
                                        + "11010519900102123X" + "dist-1");
    // Compared as text and not as parsed JSON, so the order of the fields counts too, as does the
    // name in plain UTF-8.
    EXPECT_EQ(seen[0].body, R"({"packageName":"com.test.app","name":"张三","cardNo":"11010519900102123X",)"
                            R"("shushuDistinctId":"dist-1","sign":")"
                                + sign + "\"}");
    // Someone born on 2 January 1990 is 34 from 2 January 2024 to 1 January 2025, so this needs
    // the server date of the test to lie in that span.
    EXPECT_EQ(UserData::inst->fcmAge.get(), 34);
    EXPECT_EQ(UserData::inst->birthday.get(), "1990-01-02");
    // An adult passes without the quit notice that a minor gets.
    EXPECT_FALSE(notice());
    auto props = fake->calls_to("setThinkingDataUserProperty");
    ASSERT_FALSE(props.empty());
    EXPECT_EQ(props.back().arg_text(0), R"({"userbirthday":"1990-01-02","userage":34})");

    // Opening again empties both fields.
    form->OnShowUI();
    EXPECT_EQ(form->NameF->text(), "");
    EXPECT_EQ(form->CertificatesIF->text(), "");
}

TEST_F(MinorsTest, TheRepliesOutcomes)
{
    // One day before the eighteenth birthday of the minor below.
    set_server_date(DateTime(2026, 6, 14, 9, 0, 0));
    form->OnShowUI();
    form->NameF->set_text("李四");

    reply(""); // the network failed: silent
    EXPECT_TRUE(form->Showing());
    EXPECT_EQ(hint_text(), "");

    // For a code other than 6000 the server's own message is shown.
    reply(R"({"code":5001,"msg":"服务繁忙"})");
    EXPECT_EQ(hint_text(), "服务繁忙");

    // The call succeeded but the person was not confirmed: the form shows a text of its own, since
    // the message is empty, and keeps the typed name so that it can be corrected.
    reply(R"({"code":6000,"records":{"valid":0},"msg":""})");
    EXPECT_EQ(hint_text(), "用户信息验证错误");
    EXPECT_TRUE(form->Showing());
    EXPECT_EQ(form->NameF->text(), "李四");
    EXPECT_EQ(UserData::inst->fcmAge.get(), 0);

    reply(R"({"code":"six thousand"})"); // does not read: logged, nothing changes
    EXPECT_EQ(UserData::inst->fcmAge.get(), 0);

    // A minor: the age is kept and the quit notice opens over the form.
    reply(R"({"code":6000,"records":{"valid":1,"birthday":"2008-06-15"},"msg":""})");
    // This reply has no "adult" field; 17 follows from the birthday and the date set above. Unlike
    // for an adult, the form stays open.
    EXPECT_EQ(UserData::inst->fcmAge.get(), 17);
    EXPECT_TRUE(form->Showing());
    EXPECT_TRUE(notice());
    EXPECT_EQ(ui->uiYN->txtTitle->text(), "notice");
}

TEST_F(MinorsTest, WithoutAServiceNothingIsSent)
{
    auto* managers = engine::GameObject::create("managers");
    managers->add_component<CWebRequest>();
    form->OnShowUI();
    // Calls the button's handler directly. With no address set, the form logs an error, sends
    // nothing and stays open.
    form->onCommitEvent();
    EXPECT_EQ(CWebRequest::inst->requestsSent(), 0);
    EXPECT_TRUE(engine::Log::has_error_containing("no identity-check service"));
    EXPECT_TRUE(form->Showing());
}

TEST_F(MinorsTest, TheAgeRatingNoticeOpensAndCloses)
{
    auto* tips = AgeAppropriateTips::Create(ui->game_object());
    EXPECT_FALSE(tips->game_object()->active_self());
    tips->OnShowWin();
    EXPECT_TRUE(tips->game_object()->active_self());
    // Closing only hides the notice, so the same object can be opened a second time.
    tips->closeBtn->on_click().invoke();
    EXPECT_FALSE(tips->game_object()->active_self());
    tips->OnShowWin();
    EXPECT_TRUE(tips->game_object()->active_self());
}
