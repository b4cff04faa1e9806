/*
 * Builds a hidden card with one text input, sends what was typed to the game server and hands out
 * the grants that come back. Create only makes the objects and fills the handles; the first
 * ShowCdKey runs init, which sets the texts and the listeners. A press on the button goes through
 * OnYesBtn to the request, whose reply enters ReadCDKeyOK and, when it carries grants, GrantList.
 * The tip line is shared by refusals, typing and opening, while ismove and m_move belong to the
 * slide that update drives from the input's focus.
 */
#include "rewards/UICDKey.h"

#include "app/CFunc.h"
#include "app/EventTriggerListener.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "data/CWebRequest.h"
#include "data/DB.h"
#include "rewards/AchieveManager.h"
#include "rewards/ItemManager.h"
#include "screens/DialogMotion.h"
#include "screens/UIMain.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/UiBuild.h"

#include <charconv>

using namespace engine;
using namespace engine::ui;

// [SECTION] Building      [SECTION] Opening and closing      [SECTION] Redeeming

namespace {

constexpr float kCardWidth = 880;
constexpr float kCardHeight = 660;
constexpr float kFieldWidth = 760;
constexpr float kButtonWidth = 640;
constexpr char const* kReason = "cdkey";

void set_window_type4(std::string const& name)
{
    if (UIMain::inst)
        UIMain::inst->nowWindowType4 = name;
}

// A whole decimal number, white space around it allowed; the text without that white space.
bool whole_number(std::string const& text, std::string& trimmed)
{
    // Callers may use `trimmed` only after a true result: blank text leaves it alone, but a later
    // parse failure has already written it. A leading plus is kept, so " +12 " gives "+12".
    size_t b = text.find_first_not_of(" \t\r\n");
    size_t e = text.find_last_not_of(" \t\r\n");
    if (b == std::string::npos)
        return false;
    trimmed = text.substr(b, e - b + 1);
    char const* first = trimmed.data();
    char const* last = first + trimmed.size();
    // std::from_chars reads a minus sign but rejects a plus.
    if (first != last && *first == '+')
        ++first;
    int value = 0;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // Both tests are needed: "12a" reads as 12 without an error but stops before the "a", and
    // "99999999999" is all digits but does not fit an int.
    return ec == std::errc() && ptr == last;
}

} // namespace

// [SECTION] Building ------------------------------------------------------------------------------

UICDKey* UICDKey::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UICDKey", parent);
    DialogMotion::Card made = DialogMotion::MakeCard(root, {kCardWidth, kCardHeight}, "txtTitle");
    GameObject* c = made.card->game_object();

    ui::Image* field_face =
        ui_rounded("cdKey", c, {{kFieldWidth, UILook::kTouch}, {0, -260}, {0.5f, 1}}, UILook::Soft(), UILook::kCorner);
    GameObject* f = field_face->game_object();
    Text* typed =
        ui_text("Text", f, {{kFieldWidth - 60, 100}}, "", UILook::kBody, UILook::TextDark(), TextAnchor::MiddleLeft);
    typed->set_raycast_target(false);
    Text* placeholder = ui_text("Placeholder", f, {{kFieldWidth - 60, 100}}, "", UILook::kBody, UILook::TextMuted(),
                                TextAnchor::MiddleLeft);
    placeholder->set_raycast_target(false);
    auto* field = f->add_component<InputField>();
    field->set_text_component(typed);
    field->set_placeholder(placeholder);

    Text* tip = ui_text("txtTip", c, {{kFieldWidth, 60}, {0, -370}, {0.5f, 1}}, "", 36, hex_color("E5484D"));
    tip->set_raycast_target(false);

    GameObject* yes = ui_rect("btnYes", c, {{kButtonWidth, UILook::kTouch}, {0, -520}, {0.5f, 1}});
    // The touch area is the whole btnYes rectangle, kTouch high. The face and the label take no
    // raycasts and only draw, so a press reaches the object that holds the Button.
    yes->add_component<RaycastArea>();
    ui::Image* face = ui_rounded("Face", yes, {{kButtonWidth, 100}}, UILook::Accent(), UILook::kCorner);
    face->set_raycast_target(false);
    Text* label = ui_text("txtBtn", yes, {{kButtonWidth - 40, 100}}, "", UILook::kBody, Color::white());
    label->set_raycast_target(false);
    auto* yes_button = yes->add_component<Button>();
    yes_button->set_target_graphic(face);

    Button* close_button = DialogMotion::CloseButton(c);

    auto* window = root->add_component<UICDKey>();
    window->backBg = made.backdrop;
    window->contentRect = rect_of(made.card);
    window->txtTitle = made.title;
    window->cdKey = field;
    window->txtTip = tip;
    window->txtBtn = label;
    window->btnYes = yes_button;
    window->clsBtn = close_button;
    root->set_active(false);
    return window;
}

// [SECTION] Opening and closing --------------------------------------------------------------------

void UICDKey::init()
{
    if (inited)
        return;
    inited = true;
    if (auto* t = txtTitle.get())
        t->set_text(Language::GetLang(1701));
    InputField* field = cdKey.get();
    if (field) {
        if (auto* p = dynamic_cast<Text*>(field->placeholder()))
            p->set_text(Language::GetLang(1706));
        field->set_text_without_notify("");
    }
    if (auto* t = txtBtn.get())
        t->set_text(Language::GetLang(1702));
    SetTip("");

    // The listeners keep a handle and ask it on each call, so one that fires after the window is
    // gone does nothing.
    Handle<UICDKey> self(this);
    if (auto* l = EventTriggerListener::Get(clsBtn.get()))
        l->onClick = [self](GameObject* obj) {
            if (auto* s = self.get())
                s->OnClose(obj);
        };
    if (auto* l = EventTriggerListener::Get(btnYes.get()))
        l->onClick = [self](GameObject* obj) {
            if (auto* s = self.get())
                s->OnYesBtn(obj);
        };
    if (field) {
        field->on_end_edit().set_listener([self](std::string const& text) {
            if (auto* s = self.get())
                s->OnEndInput(text);
        });
        field->on_value_changed().set_listener([self](std::string const& text) {
            if (auto* s = self.get())
                s->OnChangeInput(text);
        });
    }
}

void UICDKey::ShowCdKey()
{
    init();
    set_window_type4("UICDKey");
    game_object()->set_active(true);
    // Cleared without notifying, so OnChangeInput does not run; the tip has its own reset below.
    if (auto* field = cdKey.get())
        field->set_text_without_notify("");
    SetTip("");

    // Close stops the slide but resets neither the height nor ismove. Without this, a window
    // closed with the panel raised would come back at that height and be slid down by update while
    // it opens.
    RectTransform* panel = contentRect.get();
    if (panel) {
        m_move.kill();
        ismove = false;
        panel->set_anchored_y(0);
    }
    DialogMotion::PopIn(backBg.get(), panel);
}

void UICDKey::Close()
{
    set_window_type4("");
    m_move.kill();
    DialogMotion::PopOut(*this, backBg.get(), contentRect.get());
}

void UICDKey::OnClose(GameObject*) { Close(); }

void UICDKey::OnChangeInput(std::string const&) { SetTip(""); }

// Leaving the input sends nothing; the code goes out with btnYes.
void UICDKey::OnEndInput(std::string const&) {}

void UICDKey::SetTip(std::string const& text)
{
    if (auto* t = txtTip.get())
        t->set_text(text);
}

// Polls the input's focus; ismove remembers the focus last acted on, so a tween starts on a change
// and not on each frame. Gaining focus sets ismove and slides the panel to 200, the following
// frames return early, and losing focus slides it back to 0.
void UICDKey::update()
{
    InputField* field = cdKey.get();
    RectTransform* panel = contentRect.get();
    if (!field || !panel)
        return;
    bool focused = field->is_focused();
    if (focused == ismove)
        return;
    ismove = focused;
    // A quick change of focus can come within the 0.3 seconds of the last slide; two tweens must
    // not drive the same height.
    m_move.kill();
    m_move = do_anchor_pos_y(*panel, focused ? kRaisedY : 0.0f, 0.3f);
}

// [SECTION] Redeeming --------------------------------------------------------------------------------

void UICDKey::OnYesBtn(GameObject*)
{
    std::string code = cdKey ? cdKey->text() : std::string();
    if (code.empty()) {
        SetTip(Language::GetLang(1704));
        return;
    }
    // DB::webRequest is a callable that may be unset, and it may also return null; both end in the
    // general failure tip.
    CWebRequest* web = DB::webRequest ? DB::webRequest() : nullptr;
    if (!web) {
        engine::Log::error("UICDKey: no game server client to redeem the gift code with");
        SetTip(Language::GetLang(1703));
        return;
    }
    // The sync layer carries the code in the request's Base64 "data"; it is not logged here.
    // The request runs on the sync component, not on this window: a code the server accepts is
    // used up, so its grants must arrive even when the window was closed meanwhile.
    Handle<UICDKey> self(this);
    web->start_step(web->saveQueue(
        "docdkey", code,
        [self](int64_t cid, std::string const& state, std::string const& msg, json const& data, json const& param) {
            if (auto* s = self.get())
                s->ReadCDKeyOK(cid, state, msg, data, param);
        },
        nullptr));
}

// `decoded` is filled only by state "ok" with string data, so the one emptiness test below
// separates a reply with grants from a refusal, from data of another type and from text that
// decodes to nothing.
void UICDKey::ReadCDKeyOK(int64_t, std::string const& state, std::string const& msg, json const& data, json const&)
{
    std::string decoded;
    if (state == "ok" && data.is_string())
        decoded = CFunc::DecodeBase64(data.get<std::string>());
    if (!decoded.empty()) {
        // The reply may come after the user closed the window. Closing again would clear level 4
        // of the register, which another window may hold by then.
        if (game_object()->active_self())
            Close();
        if (!GrantList(decoded))
            engine::Log::error("UICDKey: the gift-code reply holds no grant list");
        return;
    }
    if (state == "ok")
        engine::Log::error("UICDKey: the gift-code reply has no grants");
    // An "ok" without grants lands here too, so the user sees a failure and not a silent window.
    SetTip(Language::GetLang(msg == "used" ? 1705 : 1703));
}

// Expects an array of objects with "pkey" and "pvalue". A bad entry is skipped and the others are
// still granted, so true means that the text was an array, even an empty one, and not that
// something was granted.
bool UICDKey::GrantList(std::string const& text)
{
    auto parsed = engine::parse_json(text);
    if (parsed.is_error() || !parsed->is_array())
        return false;
    json const& list = *parsed;
    for (auto const& entry : list) {
        if (!entry.is_object()) {
            engine::Log::error("UICDKey: a gift-code grant that is no object is skipped");
            continue;
        }
        // A missing key is passed on as a null JSON value, because indexing a const object with an
        // absent key is undefined in nlohmann::json.
        std::string pkey = CFunc::ObjToStr(entry.contains("pkey") ? entry["pkey"] : json());
        std::string pvalue = CFunc::ObjToStr(entry.contains("pvalue") ? entry["pvalue"] : json());
        Fun::Log(pkey + " ==  " + pvalue);
        if (pkey.empty()) {
            engine::Log::error("UICDKey: a gift-code grant without an item key is skipped");
            continue;
        }
        if (pkey == Item::MOBAN) {
            std::vector<std::string> ids;
            size_t start = 0;
            // Here pvalue is a comma-separated list of ids: "12, x,7" gives "12" and "7". The `<=`
            // allows one last empty part after a trailing comma, which whole_number turns down.
            while (start <= pvalue.size()) {
                size_t comma = pvalue.find(',', start);
                std::string part = pvalue.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
                std::string id;
                if (whole_number(part, id))
                    ids.push_back(id);
                if (comma == std::string::npos)
                    break;
                start = comma + 1;
            }
            if (ids.empty())
                continue;
            AchieveManager::inst().AddAwardMoBan(ids, kReason);
            continue;
        }
        std::string count;
        // Tested before the conversion, so an empty, fractional or too large count skips the
        // entry.
        if (!whole_number(pvalue, count))
            continue;
        ItemManager::inst().AddItem(pkey, CFunc::ObjToInt32(count), kReason, {});
    }
    return true;
}
