#include "screens/UILogin.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "app/UITextHint.h"
#include "app/globalData.h"
#include "data/CWebRequest.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "platform/CAnalytics.h"
#include "platform/RMSDK/Analytics.h"
#include "platform/RMSDK/AndroidManager.h"
#include "screens/UIMain.h"
#include "screens/seams/AchieveRewards.h"
#include "screens/seams/WelfareRewards.h"

#include "engine/analytics/AnalyticsClient.h"
#include "engine/android/DesktopAndroid.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Settings.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

// [SECTION] Building
// [SECTION] Opening and the buttons
// [SECTION] The Android side's answers
// [SECTION] The server's answer

namespace {

constexpr float kCardWidth = 960;
constexpr float kCardHeight = 900;

void login_event(int reason, CAnalytics::Text const& state)
{
    if (CAnalytics::inst)
        CAnalytics::inst->OnWeChatLogin(reason, state);
}

void show_cover(bool on)
{
    if (UIMain::inst)
        UIMain::inst->ShowLoadUI(on);
}

void hint(int text)
{
    if (UIMain::inst && UIMain::inst->uiTextHint)
        UIMain::inst->uiTextHint->ShowHint(Language::GetLang(text));
}

void open_in_browser(std::string const& url) { android::open_web_page(url, "UILogin"); }

// A wide login button: a rounded face, a brand glyph and a caption.
Button* login_button(std::string const& name, GameObject* parent, float y, Color face, char32_t icon,
                     std::string const& caption)
{
    GameObject* go = ui_rect(name, parent, {{760, 140}, {0, y}});
    go->add_component<RaycastArea>();
    ui::Image* img = ui_rounded("Face", go, {{760, 120}}, face, 60);
    img->set_raycast_target(false);
    Text* glyph = ui_icon("Icon", go, {{100, 100}, {-250, 0}}, icon, 64, Color::white());
    glyph->set_raycast_target(false);
    Text* label = ui_text("Text", go, {{480, 100}, {40, 0}}, caption, UILook::kBody, Color::white());
    label->set_raycast_target(false);
    auto* button = go->add_component<Button>();
    button->set_target_graphic(img);
    return button;
}

Button* link_button(std::string const& name, GameObject* parent, Place const& place, Text*& label)
{
    GameObject* go = ui_rect(name, parent, place);
    go->add_component<RaycastArea>();
    label = ui_text("Text", go, {place.size}, "", 28, UILook::Accent());
    label->set_raycast_target(false);
    return go->add_component<Button>();
}

} // namespace

// [SECTION] Building ----------------------------------------------------------------------------------

UILogin* UILogin::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UILogin", parent);
    root->add_component<ui::Image>()->set_color(UILook::Backdrop(0.5f));

    ui::Image* card = ui_rounded("bg", root, {{kCardWidth, kCardHeight}}, UILook::Page(), UILook::kCorner);
    GameObject* c = card->game_object();
    ui_icon("Logo", c, {{200, 200}, {0, 260}}, 0xf1fc, 150, UILook::Accent())->set_raycast_target(false);
    ui_text("Title", c, {{800, 80}, {0, 110}}, Language::GetLang(1120), UILook::kTitle, UILook::TextDark())
        ->set_font_style(FontStyle::Bold);

    auto* ui = root->add_component<UILogin>();
    ui->wxBtn = login_button("wxBtn", c, -40, hex_color("2DC100"), 0xf1d7, Language::GetLang(2435));
    ui->qqBtn = login_button("qqBtn", c, -200, hex_color("12B7F5"), 0xf1d6, Language::GetLang(2436));

    // The consent line: text1, the privacy link, text2, the terms link.
    GameObject* line = ui_rect("Consent", c, {{900, 60}, {0, -340}});
    Text* t1 = ui_text("text1", line, {{380, 60}, {-215, 0}}, "", 28, UILook::TextMuted(), TextAnchor::MiddleRight);
    Text* yinsi_label = nullptr;
    Button* yinsi = link_button("yinsiBtn", line, {{190, 120}, {70, 0}}, yinsi_label);
    Text* t2 = ui_text("text2", line, {{50, 60}, {190, 0}}, "", 28, UILook::TextMuted());
    Text* fuwu_label = nullptr;
    Button* fuwu = link_button("fuwuBtn", line, {{190, 120}, {310, 0}}, fuwu_label);
    ui->text1 = t1;
    ui->text2 = t2;
    ui->yinsiBtn = yinsi;
    ui->fuwuBtn = fuwu;
    ui->yinsiTxt = yinsi_label;
    ui->fuwuTxt = fuwu_label;

    GameObject* close = ui_rect("closeBtn", c, {{UILook::kTouch, UILook::kTouch}, {-20, -20}, {1, 1}, {1, 1}});
    close->add_component<RaycastArea>();
    Text* x = ui_icon("Icon", close, {{UILook::kTouch, UILook::kTouch}}, 0xf00d, 56, UILook::TextMuted());
    x->set_raycast_target(false);
    ui->closeBtn = close->add_component<Button>();
    ui->closeBtn->set_target_graphic(x);

    ui->wxBtn->game_object()->set_active(false);
    ui->qqBtn->game_object()->set_active(false);
    root->set_active(false);
    return ui;
}

// [SECTION] Opening and the buttons --------------------------------------------------------------------

void UILogin::Init()
{
    if (auto* t = text1.get())
        t->set_text(Language::GetLang(1224));
    if (auto* t = yinsiTxt.get())
        t->set_text(Language::GetLang(1225));
    if (auto* t = text2.get())
        t->set_text(Language::GetLang(1226));
    if (auto* t = fuwuTxt.get())
        t->set_text(Language::GetLang(1227));
    Handle<UILogin> self(this);
    auto bind = [self](Handle<Button> const& button, void (UILogin::*fn)()) {
        if (auto* b = button.get())
            b->on_click().set_listener([self, fn] {
                if (auto* s = self.get())
                    (s->*fn)();
            });
    };
    bind(closeBtn, &UILogin::Close);
    bind(wxBtn, &UILogin::OnWeChatBtn);
    bind(qqBtn, &UILogin::OnQQBtn);
    bind(yinsiBtn, &UILogin::OnYinsiBtn);
    bind(fuwuBtn, &UILogin::OnFuwuBtn);
    for (auto* b : {wxBtn.get(), qqBtn.get()})
        if (b)
            b->game_object()->set_active(true);
    inited = true;
}

void UILogin::ShowMain(std::string const&)
{
    if (!inited)
        Init();
    game_object()->set_active(true);
}

void UILogin::Close() { game_object()->set_active(false); }

void UILogin::StartLogin(std::string type, char const* method)
{
    loginType = std::move(type);
    // A new login waits for a new code: the root object hides the cover on resume until one comes.
    qqdata.clear();
    show_cover(true);
    RMSDK::AndroidManager::currentlyActivity().call(method);
    login_event(1, std::string());
}

void UILogin::OnWeChatBtn() { StartLogin("weixin", "WechatLogin"); }

void UILogin::OnQQBtn() { StartLogin("qq", "qqLogin"); }

void UILogin::OnYinsiBtn() { open_in_browser(globalData::Policyurl()); }

void UILogin::OnFuwuBtn() { open_in_browser(globalData::Termurl()); }

// [SECTION] The Android side's answers ------------------------------------------------------------------

void UILogin::Failed(int text, int reason, std::string const& state)
{
    show_cover(false);
    hint(text);
    login_event(reason, state);
}

void UILogin::wxLogin(std::string const& text)
{
    auto answer = wxActivityResult::Read(text);
    if (answer.is_error())
        Fun::LogError(answer.error().message);
    std::string msg = answer.is_ok() ? answer.value().msg : std::string();
    if (msg == "1" && !answer.value().data.empty()) {
        qqdata = answer.value().data;
        if (CWebRequest* web = CWebRequest::inst.get())
            web->start_step(AutoUserData("wxlogin", qqdata));
        else
            ReadAutoUserOK(0, "netError", "", json(), json());
        login_event(2, std::string());
        return;
    }
    if (msg == "-1")
        Failed(1129, -1, "");
    else if (msg == "-3")
        Failed(1128, -3, "");
    else
        Failed(1123, -7, "");
}

void UILogin::commlogin(std::string const& state, std::string const& code)
{
    if (state == "ok" && code.find("pt") != std::string::npos) {
        qqdata = code;
        if (CWebRequest* web = CWebRequest::inst.get())
            web->start_step(AutoUserData("commlogin", qqdata));
        else
            ReadAutoUserOK(0, "netError", "", json(), json());
        login_event(2, std::string());
        return;
    }
    if (state == "-1" || state == "1001")
        Failed(1129, -1, state);
    else if (state == "-3" || state == "1003" || state == "1006")
        Failed(1128, -3, state);
    else
        Failed(1128, -7, state);
}

// [SECTION] The server's answer ---------------------------------------------------------------------------

Step UILogin::AutoUserData(std::string type, std::string code)
{
    // Runs on the request component, so closing the window cannot drop the reply.
    CWebRequest* web = CWebRequest::inst.get();
    if (!web)
        co_return;
    Handle<UILogin> self(this);
    auto done = [self](int64_t cid, std::string const& state, std::string const& msg, json const& data,
                       json const& param) {
        if (auto* s = self.get())
            s->ReadAutoUserOK(cid, state, msg, data, param);
    };
    co_await web->saveQueue(std::move(type), std::move(code), done, json());
}

void UILogin::ReadAutoUserOK(int64_t, std::string const& state, std::string const&, json const& data, json const&)
{
    // The code has done its work; it is not kept.
    qqdata.clear();
    show_cover(false);
    login_event(3, state);
    std::string encoded = data.is_null() ? std::string() : CFunc::ObjToStr(data);
    if (state != "ok" || encoded.empty()) {
        hint(1144);
        return;
    }
    std::string text = CFunc::DecodeBase64(encoded);
    // The account data names the player; only its size goes to the log.
    Fun::Log("data: " + std::to_string(text.size()) + " bytes");
    std::string localUid = DB::inst && DB::inst->user ? DB::inst->user->uid : std::string();
    auto read = DBData::Read(text, localUid);
    if (read.is_error()) {
        Fun::LogError("UILogin: " + read.error().message);
        return;
    }
    DBData const& d = read.value();
    LoginMerge::Apply(d, loginType);

    nlohmann::ordered_json props{{"openid", d.opendb.openid},   {"Province", d.opendb.Province},
                                 {"City", d.opendb.City},       {"Gender", d.opendb.Gender},
                                 {"unionid", d.opendb.unionid}, {"loginType", loginType}};
    RMSDK::Analytics::SetThinkUser(props);
    analytics::PropertySet set;
    for (auto it = props.begin(); it != props.end(); ++it)
        set.add(it.key(), it.value().get<std::string>());
    analytics::AnalyticsClient::instance().user_set(set);

    // The reward lists kept in the user record are read again from the new record.
    if (auto* achievements = engine::seam<AchieveRewards>())
        achievements->InitAchieveData();
    if (auto* welfare = engine::seam<WelfareRewards>())
        welfare->InitWelfareData();
    if (UIMain::inst)
        UIMain::inst->RefreshUserInfo();
    Close();
    if (UIMain::inst)
        UIMain::inst->StartNetLoad();
}
