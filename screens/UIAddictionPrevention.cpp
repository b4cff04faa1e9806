/*
 * Shows a form for a name and a certificate number, sends both to a configured service and acts on
 * the reply. Create builds the form hidden and OnShowUI opens it with empty fields. The button
 * runs onCommitEvent and then getfcmAPI, which posts the signed body. fcmCheckCallback reads the
 * reply through ResCode::Read, stores the age and birthday, and then either calls ShowFcmNew or
 * closes the form; a reply that fails an earlier test leaves the form open.
 */
#include "screens/UIAddictionPrevention.h"

#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "app/UITextHint.h"
#include "data/CWebRequest.h"
#include "data/FCMState.h"
#include "data/RecordJson.h"
#include "data/UserData.h"
#include "platform/RMSDK/Analytics.h"
#include "screens/UIMain.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

void hint(std::string const& text)
{
    // Without UIMain or its hint view the text is dropped silently.
    if (UIMain::inst && UIMain::inst->uiTextHint)
        UIMain::inst->uiTextHint->ShowHint(text);
}

// A labelled one-line input on a soft rounded field.
InputField* make_input(std::string const& name, GameObject* parent, float y, int label, int placeholder,
                       InputField::ContentType type, int limit)
{
    ui_text(name + "Label", parent, {{760, 60}, {0, y + 90}}, Language::GetLang(label), 36, UILook::TextDark(),
            TextAnchor::MiddleLeft);
    ui::Image* face = ui_rounded(name, parent, {{760, UILook::kTouch}, {0, y}}, UILook::Soft(), UILook::kCorner);
    GameObject* go = face->game_object();
    Text* hint_text = ui_text("Placeholder", go, {{700, 100}}, Language::GetLang(placeholder), UILook::kBody,
                              UILook::TextMuted(), TextAnchor::MiddleLeft);
    // Both texts lie over the field's face and are taken out of raycasts, so that a touch on them
    // reaches the field.
    hint_text->set_raycast_target(false);
    Text* text = ui_text("Text", go, {{700, 100}}, "", UILook::kBody, UILook::TextDark(), TextAnchor::MiddleLeft);
    text->set_raycast_target(false);
    auto* field = go->add_component<InputField>();
    field->set_text_component(text);
    field->set_placeholder(hint_text);
    field->set_content_type(type);
    field->set_character_limit(limit);
    return field;
}

} // namespace

// [SECTION] Records and reply

int UIAddictionPrevention::Records::getAge() const
{
    DateTime born = CFunc::ObjToDateTime(birthday);
    DateTime today = Fun::GetServerDate();
    // The difference in years is one too high until this year's birthday has come. With a
    // difference of 18, the day before the birthday gives 17 and the day itself gives 18. A
    // birthday later than the server's date ends as 0, not as a negative age.
    int age = today.Year() - born.Year();
    if (today.Month() < born.Month() || (today.Month() == born.Month() && today.Day() < born.Day()))
        age -= 1;
    return age < 0 ? 0 : age;
}

// Reads a reply, strict about types but not about absence. A member of the wrong type makes the
// whole reply an error, while an absent or null one keeps its default, and so does an absent or
// null records object.
Result<UIAddictionPrevention::ResCode> UIAddictionPrevention::ResCode::Read(std::string_view text)
{
    auto parsed = engine::parse_json(text);
    if (parsed.is_error() || !parsed->is_object())
        return make_error("UIAddictionPrevention: the reply is not a JSON object");
    auto const& doc = *parsed;
    ResCode r;
    // True also when the member is missing or null, with out left untouched; false only when a
    // value is there and record_json::read refuses it.
    auto member = [](json const& obj, char const* key, auto& out) {
        auto it = obj.find(key);
        return it == obj.end() || it->is_null() || record_json::read(*it, out);
    };
    if (!member(doc, "code", r.code) || !member(doc, "msg", r.msg))
        return make_error("UIAddictionPrevention: code or msg does not fit");
    if (auto it = doc.find("records"); it != doc.end() && !it->is_null()) {
        if (!it->is_object() || !member(*it, "valid", r.records.valid) || !member(*it, "birthday", r.records.birthday)
            || !member(*it, "adult", r.records.adult))
            return make_error("UIAddictionPrevention: records do not fit");
    }
    return r;
}

// [SECTION] Settings and the request body

std::string UIAddictionPrevention::ServiceUrl() { return Settings::instance().get_string("fcm_server", ""); }

std::string UIAddictionPrevention::SignKey() { return Settings::instance().get_string("fcm_sign_key", ""); }

std::string UIAddictionPrevention::PackageName()
{
    return Settings::instance().get_string("package_name", "com.pimlocoverse.colorbynumber");
}

// Makes the JSON body of one check. The sign is an MD5 over key, package, name, card number and
// distinct id, joined in that order without separators. The receiver can match it only by joining
// the same values in the same way, so the order must not change on one side alone.
std::string UIAddictionPrevention::BuildBody(std::string const& name, std::string const& cardNo,
                                             std::string const& distinctId)
{
    // Read once, so that the body and the sign hold the same package name.
    std::string package = PackageName();
    json body = json::object();
    body["packageName"] = package;
    body["name"] = name;
    body["cardNo"] = cardNo;
    body["shushuDistinctId"] = distinctId;
    body["sign"] = CFunc::CommonMD5(SignKey() + package + name + cardNo + distinctId);
    // An indent of -1 gives one compact line. The replace handler puts a substitute character for
    // bytes that are not valid UTF-8, where the default handler would throw.
    return body.dump(-1, ' ', false, json::error_handler_t::replace);
}

// [SECTION] The form

UIAddictionPrevention* UIAddictionPrevention::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UIAddictionPrevention", parent);
    // The form stands in front of the app until the check passes: it takes every touch.
    root->add_component<ui::Image>()->set_color(UILook::Backdrop(0.6f));
    ui::Image* card = ui_rounded("bg", root, {{920, 1000}}, UILook::Page(), UILook::kCorner);
    GameObject* c = card->game_object();
    ui_text("Title", c, {{800, 80}, {0, 400}}, Language::GetLang(2440), UILook::kTitle, UILook::TextDark())
        ->set_font_style(FontStyle::Bold);
    Text* desc = ui_text("Desc", c, {{780, 160}, {0, 235}}, Language::GetLang(2441), 34, UILook::TextMuted(),
                         TextAnchor::UpperLeft);
    desc->set_line_spacing(1.15f);

    // The component comes before the inputs and the button, because their handles are stored in it
    // as they are made.
    auto* ui = root->add_component<UIAddictionPrevention>();
    ui->NameF = make_input("NameF", c, 60, 2442, 2443, InputField::ContentType::Standard, 30);
    // Alphanumeric accepts letters as well as digits, since a certificate number may hold a
    // letter.
    ui->CertificatesIF = make_input("CertificatesIF", c, -170, 2444, 2445, InputField::ContentType::Alphanumeric, 18);

    GameObject* commit = ui_rect("butcommit", c, {{760, UILook::kTouch}, {0, -380}});
    // The touch area belongs to the parent and has the height kTouch, apart from the drawn face
    // with its 110. Face and label therefore take no raycasts of their own.
    commit->add_component<RaycastArea>();
    ui::Image* face = ui_rounded("Face", commit, {{760, 110}}, UILook::Accent(), UILook::kCorner);
    face->set_raycast_target(false);
    ui_text("Text", commit, {{700, 100}}, Language::GetLang(2446), UILook::kBody, Color::white())
        ->set_raycast_target(false);
    ui->butcommit = commit->add_component<Button>();
    ui->butcommit->set_target_graphic(face);
    root->set_active(false);
    return ui;
}

void UIAddictionPrevention::OnShowUI()
{
    // The listener is bound on the first show only; later shows just empty the fields and activate
    // the form.
    if (!inited) {
        Handle<UIAddictionPrevention> self(this);
        if (auto* b = butcommit.get())
            b->on_click().set_listener([self] {
                if (auto* s = self.get())
                    s->onCommitEvent();
            });
        inited = true;
    }
    // Each show starts with blank fields, so an earlier name and number do not stay on screen.
    // Setting them without notification keeps change listeners from running.
    if (auto* f = NameF.get())
        f->set_text_without_notify("");
    if (auto* f = CertificatesIF.get())
        f->set_text_without_notify("");
    game_object()->set_active(true);
}

bool UIAddictionPrevention::Showing() const { return game_object() && game_object()->active_in_hierarchy(); }

void UIAddictionPrevention::Close() { game_object()->set_active(false); }

void UIAddictionPrevention::onCommitEvent()
{
    // A field that is gone counts as empty text.
    getfcmAPI(NameF ? NameF->text() : std::string(), CertificatesIF ? CertificatesIF->text() : std::string());
}

void UIAddictionPrevention::getfcmAPI(std::string const& uName, std::string const& nNo)
{
    std::string url = ServiceUrl();
    CWebRequest* web = CWebRequest::inst.get();
    if (url.empty() || SignKey().empty() || !web) {
        // Without the service there is nothing to send to; the form stays for a later try.
        engine::Log::error("UIAddictionPrevention: no identity-check service is configured (fcm_server, fcm_sign_key)");
        return;
    }
    // Read once: the same id goes in the body and in the signature.
    std::string distinct = RMSDK::Analytics::getThinkDataDistinctId();
    // The form may be destroyed before the reply comes; the callback then finds an empty handle
    // and does nothing.
    Handle<UIAddictionPrevention> self(this);
    auto done = [self](int64_t cid, std::string const& state, std::string const& msg, json const& data,
                       json const& param) {
        if (auto* s = self.get())
            s->fcmCheckCallback(cid, state, msg, data, param);
    };
    web->start_step(
        web->GetPost("fcm", BuildBody(uName, nNo, distinct), url + "/anti/identity/check", done, "POST", json()));
}

void UIAddictionPrevention::fcmCheckCallback(int64_t, std::string const&, std::string const& msg, json const&,
                                             json const&)
{
    // The reply carries the birthday: only its size is logged.
    Fun::Log("msg " + std::to_string(msg.size()) + " bytes");
    // A quick test before parsing: a text that nowhere contains "code" cannot carry a result code
    // and is dropped without a hint to the user.
    if (msg.find("code") == std::string::npos)
        return;
    auto read = ResCode::Read(msg);
    if (read.is_error()) {
        Fun::LogError(read.error().message);
        return;
    }
    ResCode const& res = read.value();
    // For any other code the service's own message is shown, and the form stays open for another
    // try.
    if (res.code != kChecked) {
        hint(res.msg);
        return;
    }
    // The code alone is not enough: records.valid must be 1 as well before the birthday is used.
    if (res.records.valid != 1) {
        hint("用户信息验证错误");
        return;
    }
    int age = res.records.getAge();
    // Only the storing depends on UserData. The analytics call and the choice below use the local
    // age, so they work without it.
    if (UserData* state = UserData::inst.get()) {
        state->fcmAge = age;
        Fun::Log("UserData.inst.fcmAge=" + std::to_string(state->fcmAge.get()) + "==age=" + std::to_string(age));
        state->birthday = res.records.birthday;
    }
    json props{{"userbirthday", res.records.birthday}, {"userage", age}};
    RMSDK::Analytics::SetThinkUser(props);
    // An age equal to fcm18 already passes and closes the form. Below it ShowFcmNew takes over,
    // and this form is not closed here.
    if (age < FCMState::fcm18) {
        if (UIMain::inst)
            UIMain::inst->ShowFcmNew();
    } else {
        Close();
    }
}
