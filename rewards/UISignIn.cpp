/*
 * Runs a daily sign-in window with two timed slots, each claimable once a day inside its hours or,
 * for a while after them, as a make-up claim. Open must go through Init before OnShowUI: Init
 * reads the configuration and the user's day record into szXml and szCount, with the hours turned
 * into seconds counted from that moment. CheckGetBtn then compares those seconds with the engine
 * clock every second and passes each slot's state to ShowSlot. A tap goes from OnGetBtn to
 * OnSignInAward, which grants the item, marks the slot in szCount and writes the record back to
 * the user.
 */
#include "rewards/UISignIn.h"

#include "app/CFunc.h"
#include "app/EventTriggerListener.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "app/UITextHint.h"
#include "content/XMLRoot.h"
#include "data/DB.h"
#include "rewards/ItemManager.h"
#include "screens/DialogMotion.h"
#include "screens/UIMain.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiBuild.h"

#include <cmath>

using namespace engine;
using namespace engine::ui;

// [SECTION] Building      [SECTION] Day record      [SECTION] Opening and refreshing
// [SECTION] Claiming      [SECTION] Closing

namespace {

constexpr float kCardWidth = 880;
constexpr float kCardHeight = 1040;
constexpr float kRowWidth = 800;
constexpr float kRowHeight = 360;
constexpr float kButtonWidth = 260;
constexpr float kButtonFace = 100;
constexpr char const* kRefresh = "CheckGetBtn";
constexpr char const* kWindowName = "SignIn";

// Acts only on a difference, so the refresh every second does not set an unchanged object again.
void show(Component* c, bool on)
{
    if (c && c->game_object() && c->game_object()->active_self() != on)
        c->game_object()->set_active(on);
}

void set_window_type3(std::string const& name)
{
    if (UIMain::inst)
        UIMain::inst->nowWindowType3 = name;
}

// Expects a valid code point and does not check for one. The glyphs used here take the three-byte
// branch: 0xF06B becomes EF 81 AB.
std::string utf8(char32_t cp)
{
    std::string s;
    if (cp < 0x80) {
        s += char(cp);
    } else if (cp < 0x800) {
        s += char(0xC0 | (cp >> 6));
        s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s += char(0xE0 | (cp >> 12));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    } else {
        s += char(0xF0 | (cp >> 18));
        s += char(0x80 | ((cp >> 12) & 0x3F));
        s += char(0x80 | ((cp >> 6) & 0x3F));
        s += char(0x80 | (cp & 0x3F));
    }
    return s;
}

// The reward's glyph and colour by item key.
void show_reward_icon(Text* icon, std::string const& key)
{
    if (!icon)
        return;
    char32_t glyph = 0xf06b; // a gift, for keys without an icon of their own
    Color color = UILook::Accent();
    if (key == Item::DENGPAO) {
        glyph = 0xf0eb;
    } else if (key == Item::MOFABI) {
        glyph = 0xf0d0;
        color = hex_color("8E6CEF");
    } else if (key == Item::ADFREE) {
        glyph = 0xf05e;
        color = hex_color("34B27B");
    }
    icon->set_text(utf8(glyph));
    icon->set_color(color);
}

// The button sprite from the main atlas; without it a rounded face carrying the same name.
std::shared_ptr<Sprite> button_sprite(std::string const& name)
{
    if (XMLRoot* root = XMLRoot::inst.get()) {
        if (auto sprite = root->GetAtlasSprite(name))
            return sprite;
    }
    // A copy, so that the name goes on this face's own sprite and not on the one
    // rounded_rect_sprite returned. ShowSlot compares that name to tell whether the face must
    // change.
    auto sprite = std::make_shared<Sprite>(*rounded_rect_sprite(UILook::kCorner));
    sprite->name = name;
    return sprite;
}

// Gives an empty text for a slot that is no object or lacks the key, so a malformed configuration
// shows blanks; indexing a const JSON object with an absent key would be undefined.
std::string field(nlohmann::ordered_json const& slot, char const* key)
{
    if (!slot.is_object() || !slot.contains(key))
        return "";
    return CFunc::ObjToStr(slot[key]);
}

// Today's date-time at a slot's time of day; `now` when the time does not read (a missing one
// included: today's date alone would read as midnight).
DateTime slot_time(std::string const& today, std::string const& time, DateTime now)
{
    if (time.empty())
        return now;
    return CFunc::ObjToDateTime(today + " " + time);
}

// Empty parts are dropped, so an empty record gives an empty list and "D,1,0" gives "D", "1", "0".
std::vector<std::string> split_record(std::string const& text)
{
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!part.empty())
            parts.push_back(part);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return parts;
}

struct SlotViews {
    Text* label = nullptr;
    Text* icon = nullptr;
    Text* time = nullptr;
    Text* num = nullptr;
    Button* button = nullptr;
    Text* mark = nullptr;
    Text* caption = nullptr;
    Text* timer = nullptr;
};

// `k` counts from 1 and only goes into the object names; `y` is the row's top edge, measured from
// the top of the card.
SlotViews make_slot(int k, GameObject* card, float y)
{
    std::string n = std::to_string(k);
    SlotViews v;
    ui::Image* row = ui_rounded("slot" + n, card, {{kRowWidth, kRowHeight}, {0, y}, {0.5f, 1}, {0.5f, 1}},
                                UILook::Soft(), UILook::kCorner);
    row->set_raycast_target(false);
    GameObject* r = row->game_object();

    v.label = ui_text("text" + n, r, {{kRowWidth - 80, 70}, {40, -30}, {0, 1}, {0, 1}}, "", UILook::kBody,
                      UILook::TextDark(), TextAnchor::MiddleLeft);
    v.label->set_font_style(FontStyle::Bold);
    v.label->set_raycast_target(false);
    v.time = ui_text("timeTxt" + n, r, {{kRowWidth - 80, 56}, {40, -100}, {0, 1}, {0, 1}}, "", 36, UILook::TextMuted(),
                     TextAnchor::MiddleLeft);
    v.time->set_raycast_target(false);

    ui::Image* disc = ui_rounded("disc", r, {{170, 170}, {40, -170}, {0, 1}, {0, 1}}, UILook::Page(), 85);
    disc->set_raycast_target(false);
    v.icon = ui_icon("iconImg" + n, disc->game_object(), {{170, 170}}, 0xf06b, 100, UILook::Accent());
    v.icon->set_raycast_target(false);
    // Centred on the disc beside it: the disc spans 170 down from -170, so its middle is at -255,
    // and its right edge at 40 + 170 = 210 leaves a gap of 20.
    v.num = ui_text("numTxt" + n, r, {{160, 80}, {230, -255}, {0, 1}, {0, 0.5f}}, "", UILook::kTitle,
                    UILook::TextDark(), TextAnchor::MiddleLeft);
    v.num->set_font_style(FontStyle::Bold);
    v.num->set_raycast_target(false);

    GameObject* btn = ui_rect("getBtn" + n, r, {{kButtonWidth, UILook::kTouch}, {-40, -230}, {1, 1}, {1, 0.5f}});
    // The press is taken by btn's own rectangle, kTouch high; the face, mark and caption inside it
    // take no raycasts.
    btn->add_component<RaycastArea>();
    ui::Image* face =
        ui_image("Face", btn, {{kButtonWidth, kButtonFace}}, UILook::Accent(), button_sprite("signin_btn1"));
    face->set_type(ui::Image::Type::Sliced);
    face->set_raycast_target(false);
    v.mark = ui_icon("btnIcon" + n, btn, {{60, 60}, {36, 0}, {0, 0.5f}}, 0xf03d, 34, Color::white());
    v.mark->set_raycast_target(false);
    v.caption = ui_text("btnTxt" + n, btn, {{kButtonWidth - 40, kButtonFace}}, "", UILook::kBody, Color::white());
    v.caption->set_raycast_target(false);
    v.button = btn->add_component<Button>();
    v.button->set_target_graphic(face);

    v.timer = ui_text("timerTxt" + n, r, {{kButtonWidth + 120, 50}, {-40, -315}, {1, 1}, {1, 0.5f}}, "", 30,
                      UILook::Accent(), TextAnchor::MiddleRight);
    v.timer->set_raycast_target(false);
    return v;
}

} // namespace

// [SECTION] Building ------------------------------------------------------------------------------

UISignIn* UISignIn::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UISignIn", parent);
    DialogMotion::Card made = DialogMotion::MakeCard(root, {kCardWidth, kCardHeight}, "titleTxt");
    GameObject* c = made.card->game_object();

    SlotViews one = make_slot(1, c, -200);
    // The second row starts at -600, 40 below the end of the first, and ends at -960, inside the
    // card's 1040. A taller row needs a taller card.
    SlotViews two = make_slot(2, c, -200 - kRowHeight - 40);

    Button* close_button = DialogMotion::CloseButton(c, "closeBtn");

    auto* w = root->add_component<UISignIn>();
    w->backBg = made.backdrop;
    w->titleTxt = made.title;
    w->contentRect = rect_of(made.card);
    w->closeBtn = close_button;
    w->text1 = one.label;
    w->text2 = two.label;
    w->iconImg1 = one.icon;
    w->iconImg2 = two.icon;
    w->timeTxt1 = one.time;
    w->timeTxt2 = two.time;
    w->numTxt1 = one.num;
    w->numTxt2 = two.num;
    w->getBtn1 = one.button;
    w->getBtn2 = two.button;
    w->btnIcon1 = one.mark;
    w->btnIcon2 = two.mark;
    w->btnTxt1 = one.caption;
    w->btnTxt2 = two.caption;
    w->timerTxt1 = one.timer;
    w->timerTxt2 = two.timer;
    root->set_active(false);
    return w;
}

// [SECTION] Day record ----------------------------------------------------------------------------

std::vector<std::string> UISignIn::DayFlags(std::string const& record, std::string const& today, size_t slots)
{
    // The flags count only when the record's date is today, which is how claims expire overnight.
    // For two slots, "D,1" gives {"1", "0"} on day D and {"0", "0"} on another day.
    std::vector<std::string> parts = split_record(record);
    std::vector<std::string> flags;
    if (!parts.empty() && parts.front() == today)
        flags.assign(parts.begin() + 1, parts.end());
    // A flag the record lacks counts as not claimed; flags beyond the configured slots stay.
    if (flags.size() < slots)
        flags.resize(slots, "0");
    return flags;
}

// Writes the form DayFlags reads, the date and then one flag a slot, as in "D,1,0", and replaces
// the whole record.
void UISignIn::WriteRecord(std::vector<std::string> const& flags, std::string const& today)
{
    if (!DB::inst || !DB::inst->user) {
        Log::error("UISignIn: no user record to keep the day's claims in");
        return;
    }
    std::string text = today;
    for (auto const& f : flags)
        text += "," + f;
    DB::inst->user->signindata = text;
}

// szCount holds three numbers a slot: the state, then the seconds to its start and to its end.
// Slot 1 uses 3 to 5, so the test asks for 5 < size. `slot` counts from 0, unlike awardIdx.
int UISignIn::State(int slot) const
{
    if (slot < 0 || size_t(slot) * 3 + 2 >= szCount.size())
        return -1;
    return szCount[size_t(slot) * 3];
}

// [SECTION] Opening and refreshing ----------------------------------------------------------------

void UISignIn::Init()
{
    szCount.clear();
    szXml.clear();
    // The engine time and the server time are read together because they are taken as the same
    // moment: all offsets below are seconds from `now` and are later added to initTime.
    initTime = Time::time();
    DateTime now = Fun::GetServerDate();
    m_today = now.ToString("yyyy-MM-dd");
    // Seconds left until midnight; at 20:00:00 this is 14400.
    endDay = int((now.Date().AddDays(1) - now).TotalSeconds());

    json slots = XMLRoot::inst ? XMLRoot::inst->Config().signin : json::array();
    if (!slots.is_array()) {
        Log::error("UISignIn: the configuration's \"signin\" is not an array");
        slots = json::array();
    }
    std::string record = DB::inst && DB::inst->user ? DB::inst->user->signindata.get() : std::string();
    // DayFlags returns at least slots.size() flags, so flags[k] is in range throughout the loop.
    std::vector<std::string> flags = DayFlags(record, m_today, slots.size());

    for (size_t k = 0; k < slots.size(); ++k) {
        json const& slot = slots[k];
        szXml.push_back(slot);
        // Offsets are not needed for the state of a claimed slot. Slot 1 still reads slot 2's
        // start, and a 0 there means it has been reached, so slot 1 is then not offered as a
        // make-up claim.
        if (flags[k] == "1") {
            szCount.insert(szCount.end(), {kClaimed, 0, 0});
            continue;
        }
        // Turns whatever else the record held for this slot into "0", so the record written below
        // has only "1" or "0" for the configured slots.
        flags[k] = "0";
        DateTime start = slot_time(m_today, field(slot, "starttime"), now);
        DateTime end = slot_time(m_today, field(slot, "endtime"), now);
        // Negative means already past: at 10:00, hours from 08:00 to 12:00 give -7200 and 7200.
        // kOutside is just a start value, which CheckGetBtn replaces before the slot is drawn.
        szCount.insert(szCount.end(), {kOutside, int((start - now).TotalSeconds()), int((end - now).TotalSeconds())});
    }
    // Saved on opening too, so a record from another day is replaced even if nothing is claimed.
    WriteRecord(flags, m_today);
}

// Init runs on each opening, so a new day or a changed configuration is picked up; a window left
// open keeps the day it was opened on.
void UISignIn::Open()
{
    Init();
    OnShowUI();
}

void UISignIn::OnInit()
{
    inited = true;
    Handle<UISignIn> self(this);
    if (auto* l = EventTriggerListener::Get(closeBtn.get()))
        l->onClick = [self](GameObject*) {
            if (auto* s = self.get())
                s->OnClose();
        };
    // Both buttons share one handler, which tells them apart by the object it is given.
    for (Button* b : {getBtn1.get(), getBtn2.get()}) {
        if (auto* l = EventTriggerListener::Get(b))
            l->onClick = [self](GameObject* obj) {
                if (auto* s = self.get())
                    s->OnGetBtn(obj);
            };
    }
    if (auto* t = titleTxt.get())
        t->set_text(Language::GetLang(2001));
    if (auto* t = text1.get())
        t->set_text(Language::GetLang(2002));
    if (auto* t = text2.get())
        t->set_text(Language::GetLang(2005));
    for (Text* t : {btnTxt1.get(), btnTxt2.get()})
        if (t)
            t->set_text(Language::GetLang(2004));
}

void UISignIn::SetSlotTexts()
{
    // Every opening: a configuration fetched again since the first opening shows its own hours.
    Text* times[] = {timeTxt1.get(), timeTxt2.get()};
    Text* nums[] = {numTxt1.get(), numTxt2.get()};
    Text* icons[] = {iconImg1.get(), iconImg2.get()};
    // The window has views for two slots. Further configured slots keep their flags in the record
    // but are not shown.
    for (size_t i = 0; i < 2 && i < szXml.size(); ++i) {
        json const& slot = szXml[i];
        if (times[i])
            times[i]->set_text(Language::GetLang(2003, field(slot, "starttime"), field(slot, "endtime")));
        if (nums[i])
            nums[i]->set_text("+" + field(slot, "num"));
        show_reward_icon(icons[i], field(slot, "awardtype"));
    }
}

void UISignIn::OnShowUI()
{
    // Returns before anything is shown or registered, so the window stays hidden. Two slots also
    // guarantee the six numbers in szCount that CheckGetBtn needs.
    if (szXml.size() < 2) {
        Log::error("UISignIn: the sign-in needs two slots in the configuration, it has "
                   + std::to_string(szXml.size()));
        return;
    }
    if (!inited)
        OnInit();
    SetSlotTexts();
    set_window_type3(kWindowName);
    game_object()->set_active(true);

    DialogMotion::PopIn(backBg.get(), contentRect.get());
    // Sets captions and colours at once, so the card does not open with those of an earlier
    // opening.
    CheckGetBtn();
    cancel_invoke(kRefresh);
    Handle<UISignIn> self(this);
    invoke(
        kRefresh, 0,
        [self] {
            if (auto* s = self.get())
                s->CheckGetBtn();
        },
        1.0f);
}

// Slot 1 can be made up from its end until slot 2 starts, slot 2 from its end until midnight.
// Opened at 10:00 with initTime 100, hours of 08:00 to 09:00 and a second start at 18:00 give s1 =
// -7100, e1 = -3500 and s2 = 28900; at t = 100 slot 1 is kMakeUp with 28800 seconds left.
void UISignIn::CheckGetBtn()
{
    if (szCount.size() < 6)
        return;
    float t = Time::time();
    float s1 = initTime + float(szCount[1]);
    float e1 = initTime + float(szCount[2]);
    float s2 = initTime + float(szCount[4]);
    float e2 = initTime + float(szCount[5]);
    float midnight = initTime + float(endDay);

    // A claimed slot stays claimed; other states are worked out anew on each call. The last branch
    // covers both the time before the hours and the time after the make-up period.
    if (szCount[0] != kClaimed) {
        if (s1 <= t && t <= e1)
            szCount[0] = kClaimable;
        else if (e1 < t && t < s2)
            szCount[0] = kMakeUp;
        else
            szCount[0] = kOutside;
    }
    if (szCount[3] != kClaimed) {
        if (s2 <= t && t <= e2)
            szCount[3] = kClaimable;
        else if (e2 < t && t < midnight)
            szCount[3] = kMakeUp;
        else
            szCount[3] = kOutside;
    }
    // The third argument is the time left for a make-up claim; ShowSlot uses it in that state
    // alone.
    ShowSlot(0, szCount[0], s2 - t);
    ShowSlot(1, szCount[3], midnight - t);
}

void UISignIn::ShowSlot(int slot, int state, float left)
{
    Text* caption = slot == 0 ? btnTxt1.get() : btnTxt2.get();
    Text* mark = slot == 0 ? btnIcon1.get() : btnIcon2.get();
    Text* timer = slot == 0 ? timerTxt1.get() : timerTxt2.get();
    Button* button = slot == 0 ? getBtn1.get() : getBtn2.get();

    // Indexed by the state itself, so the states must run from 0 to 3 in this order, and a new one
    // needs an entry here.
    static constexpr int kLabel[] = {2010, 2004, 2008, 2009};
    if (caption)
        caption->set_text(Language::GetLang(kLabel[state]));
    show(mark, state == kMakeUp);
    if (timer) {
        int secs = std::max(0, int(left));
        timer->set_text(state == kMakeUp ? Language::GetLang(2011, Fun::showHMS(secs)) : std::string());
    }
    // An unlit button is only drawn grey and still takes taps, so that OnGetBtn can answer them
    // with a tip.
    bool lit = state == kClaimable || state == kMakeUp;
    if (auto* face = button ? dynamic_cast<ui::Image*>(button->target_graphic()) : nullptr) {
        std::string name = lit ? "signin_btn1" : "signin_btn";
        // Swapped only when the name differs; otherwise the refresh would ask for a sprite every
        // second.
        if (!face->sprite() || face->sprite()->name != name)
            face->set_sprite(button_sprite(name));
        face->set_color(lit ? UILook::Accent() : UILook::TextMuted());
    }
}

// [SECTION] Claiming ------------------------------------------------------------------------------

void UISignIn::OnGetBtn(GameObject* obj)
{
    // awardIdx is 1 or 2 while a tap is handled and 0 otherwise; any object other than the first
    // button counts as the second.
    awardIdx = getBtn1 && obj == getBtn1->game_object() ? 1 : 2;
    // The states as of this moment, not of the last once-a-second refresh: a tap just after a
    // window closed is a make-up claim.
    CheckGetBtn();
    int state = State(awardIdx - 1);
    if (state == kClaimable) {
        OnSignInAward();
    } else if (state == kMakeUp) {
        PlayAd();
    } else {
        ShowTip(awardIdx, state);
        awardIdx = 0;
    }
}

void UISignIn::PlayAd() { OnSignInAward(); }

void UISignIn::OnSignInAward()
{
    int slot = awardIdx - 1;
    // awardIdx 0 gives slot -1, so a call without a chosen slot ends here with nothing granted.
    if (slot < 0 || size_t(slot) >= szXml.size() || size_t(slot) * 3 + 2 >= szCount.size()) {
        awardIdx = 0;
        return;
    }
    int state = szCount[size_t(slot) * 3];
    if (state == kClaimed) {
        // A claim is granted once a day.
        awardIdx = 0;
        return;
    }
    // Read again rather than kept from Init, so the write below changes one flag and keeps the
    // others as they stand in the record now. Passing szXml.size() makes sure that flags[slot]
    // exists.
    std::string record = DB::inst && DB::inst->user ? DB::inst->user->signindata.get() : std::string();
    std::vector<std::string> flags = DayFlags(record, m_today, szXml.size());

    json const& conf = szXml[size_t(slot)];
    std::string key = field(conf, "awardtype");
    int num = CFunc::ObjToInt32(conf.contains("num") ? conf["num"] : json());
    if (key == Item::MOBAN)
        Log::error("UISignIn: a sign-in slot cannot grant pictures; nothing is granted");
    else
        ItemManager::inst().AddItem(key, num, state == kMakeUp ? "buqian" : "signin", {});

    // Marked here as well as in the record: CheckGetBtn and the next tap look at szCount, while
    // the next Init looks at the record. The button itself changes with the next refresh, within
    // about a second.
    szCount[size_t(slot) * 3] = kClaimed;
    szCount[size_t(slot) * 3 + 1] = 0;
    szCount[size_t(slot) * 3 + 2] = 0;
    flags[size_t(slot)] = "1";
    awardIdx = 0;
    WriteRecord(flags, m_today);
}

// `idx` counts from 1. A slot outside its times gets a tip with its hours; anything else, such as
// a claimed slot, gets the general text.
void UISignIn::ShowTip(int idx, int nstate)
{
    std::string text;
    if (nstate == kOutside && idx >= 1 && size_t(idx) <= szXml.size()) {
        json const& slot = szXml[size_t(idx - 1)];
        text = Language::GetLang(2006, field(slot, "starttime"), field(slot, "endtime"));
    } else {
        text = Language::GetLang(2007);
    }
    if (UIMain::inst && UIMain::inst->uiTextHint)
        UIMain::inst->uiTextHint->ShowHint(text);
}

// [SECTION] Closing -------------------------------------------------------------------------------

void UISignIn::OnClose()
{
    awardIdx = 0;
    // Stops the refresh that OnShowUI started, so it does not go on behind a closed window.
    cancel_invoke(kRefresh);
    // Only its own name: a stray close must not clear another window's level.
    if (UIMain::inst && UIMain::inst->nowWindowType3 == kWindowName)
        set_window_type3("");
    DialogMotion::PopOut(*this, backBg.get(), contentRect.get());
}
