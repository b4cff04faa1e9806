/*
 * Builds the star-rating prompt, opens it in a reset state and turns a tap on its buttons into a
 * store visit, the feedback page, a refusal or a short tip. Create makes the hidden object tree;
 * OnShowUI then runs init, which fills captions and wires clicks on the first opening only. The
 * stars' object names are their numbers, and nSelectStar keeps the one picked last, which onbtnYes
 * reads to choose its branch. Leaving goes through Close, which fades the body, and then
 * OnBeforeBack, which hides the object and releases the window-type slot.
 */
#include "screens/UIPingJia.h"

#include "app/EventTriggerListener.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "data/UserData.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "screens/DialogMotion.h"
#include "screens/SettingUI.h"
#include "screens/SettingWidgets.h"
#include "screens/UIMain.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextLayout.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kCardWidth = 880;
constexpr float kButtonWidth = 640;
constexpr int kStars = 5;
constexpr float kStarStep = 150;
constexpr char32_t kEmptyStar = 0xf006;
constexpr char32_t kChosenStar = 0xf005;
// How long the "choose a star first" line stays.
constexpr float kTipSeconds = 3;

// The submit button's two faces.
Color canSubmit() { return UILook::Accent(); }
Color cannotSubmit() { return hex_color("D8D8E0"); }

void stop(Object const* target)
{
    if (target)
        TweenManager::kill(target);
}

// Finds a star's glyph by the child name "Icon" that Create gives it. A missing star or child
// gives null, and ShowStars then leaves that star as it is.
Text* star_face(GameObject* star)
{
    GameObject* icon = star ? star->find("Icon") : nullptr;
    return icon ? icon->get_component<Text>() : nullptr;
}

} // namespace

UIPingJia* UIPingJia::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UIPingJia", parent);
    root->add_component<ui::Image>()->set_color(UILook::Backdrop(0.5f));
    auto* ui = root->add_component<UIPingJia>();

    GameObject* win = ui_stretch("pingjiawin", root);
    ui->pingjiawin_CanvasGroup = win->add_component<CanvasGroup>();
    ui::Image* card = ui_rounded("ani_BG_pingjiawin", win, {{kCardWidth, 820}}, UILook::Page(), UILook::kCorner);
    ui->ani_BG_pingjiawin = rect_of(card);
    GameObject* body = ui_stretch("pjbody", card->game_object());
    ui->pjbody_CanvasGroup = body->add_component<CanvasGroup>();

    GameObject* first = ui_stretch("oFristBody", body);
    ui->oFristBody = first;
    Place const top{{760, 80}, {0, -90}, {0.5f, 1}, {0.5f, 1}};
    ui->txtTitle = ui_text("txtTitle", first, top, "", UILook::kTitle, UILook::TextDark());
    ui->txtTitle->set_font_style(FontStyle::Bold);
    // The tip: one line in `layout2` when it fits, else wrapped in the measuring text.
    ui->txttip2 = ui_text("txttip2", first, {{760, 110}, {0, -200}, {0.5f, 1}, {0.5f, 1}}, "", UILook::kBody,
                          UILook::TextMuted(), TextAnchor::UpperCenter);
    GameObject* line = ui_rect("layout2", first, {{kOneLineTipWidth, 60}, {0, -200}, {0.5f, 1}, {0.5f, 1}});
    ui->layout2 = line;
    ui->txttip = ui_text("txttip", line, {{kOneLineTipWidth, 60}}, "", UILook::kBody, UILook::TextMuted());

    GameObject* stars = ui_rect("oStarList", first, {{kStarStep * kStars, 140}, {0, -290}, {0.5f, 1}, {0.5f, 1}});
    ui->oStarList = stars;
    // Star i sits at 150 * (i - 3), so the five stand at -300, -150, 0, 150 and 300; the 3 is the
    // middle of kStars and must change with it. The object name has to stay a plain number,
    // because ShowStars and OnSelectStar parse it. The clear image is the tap area, and the glyph
    // lets touches through to it.
    for (int i = 1; i <= kStars; ++i) {
        Place place{{140, 140}, {kStarStep * (i - 3), 0}};
        ui::Image* hit = ui_image(std::to_string(i), stars, place, Color::clear());
        hit->game_object()->add_component<Button>();
        ui_icon("Icon", hit->game_object(), {{140, 140}}, kEmptyStar, 110, UILook::Accent())->set_raycast_target(false);
    }
    GameObject* tip = ui_rect("oTip", first, {{760, 60}, {0, -440}, {0.5f, 1}, {0.5f, 1}});
    ui_text("txt", tip, {{760, 60}}, Language::GetLang(3210), 36, UILook::Accent());
    ui->oTip = tip;

    // MakeButton hands out each button's caption through this one variable, so it has to be stored
    // in its field before the next call overwrites it.
    Text* label = nullptr;
    ui->btnYes = SettingWidgets::MakeButton("btnYes", first, {{kButtonWidth, UILook::kTouch}, {0, -580}, {0.5f, 1}},
                                            100, cannotSubmit(), Color::white(), label);
    ui->txtYes = label;
    // The cast gives null if the button's graphic is not an Image; the code that recolours
    // submitBtn checks for that.
    ui->submitBtn = dynamic_cast<ui::Image*>(ui->btnYes->target_graphic());
    ui->btnNo = SettingWidgets::MakeButton("btnNo", first, {{kButtonWidth, UILook::kTouch}, {0, -710}, {0.5f, 1}}, 100,
                                           Color::clear(), UILook::TextMuted(), label);
    ui->txtNo = label;

    // The second body is kept hidden; only its decline button is wired.
    GameObject* other = ui_stretch("oTherBody", body);
    ui->oTherBody = other;
    ui->bXhBut = SettingWidgets::MakeButton("bXhBut", other, {{kButtonWidth, UILook::kTouch}, {0, -420}, {0.5f, 1}},
                                            100, UILook::Accent(), Color::white(), label);
    ui->tXhTxt = label;
    ui->bOtherBut =
        SettingWidgets::MakeButton("bOtherBut", other, {{kButtonWidth, UILook::kTouch}, {0, -560}, {0.5f, 1}}, 100,
                                   UILook::Soft(), UILook::TextDark(), label);
    ui->tOtherTxt = label;
    other->set_active(false);

    GameObject* thanks = ui_stretch("pingfenwin", root);
    ui->pingfenwin = thanks;
    thanks->set_active(false);
    root->set_active(false);
    return ui;
}

void UIPingJia::init()
{
    if (inited)
        return;
    inited = true;
    // Holds a reference to the field's handle, not a copy; the list lives only for the loop below,
    // so the fields outlast it.
    struct Caption {
        Handle<Text> const& text;
        int id;
    };
    for (auto const& c : {Caption{txtTitle, 3200}, Caption{txttip, 3202}, Caption{txtYes, 3203}, Caption{txtNo, 3204},
                          Caption{tXhTxt, 3208}, Caption{tOtherTxt, 3209}}) {
        if (auto* t = c.text.get())
            t->set_text(Language::GetLang(c.id));
    }
    if (auto* w = pingfenwin.get())
        w->set_active(false);
    if (auto* t = oTip.get())
        t->set_active(false);
    // The click handlers capture this handle instead of `this`, so a click that arrives after the
    // prompt is destroyed finds null and does nothing.
    Handle<UIPingJia> self(this);
    if (GameObject* stars = oStarList.get()) {
        for (auto const& star : stars->children()) {
            std::string name = star->name();
            if (auto* l = EventTriggerListener::Get(star.get()))
                l->onClick = [self, name](GameObject*) {
                    if (auto* s = self.get())
                        s->OnSelectStar(name);
                };
        }
    }
    // Pointer clicks, so a tap on the disabled submit button still answers with the tip.
    auto bind = [self](Component* target, void (UIPingJia::*handler)(GameObject*)) {
        if (auto* l = EventTriggerListener::Get(target))
            l->onClick = [self, handler](GameObject* obj) {
                if (auto* s = self.get())
                    (s->*handler)(obj);
            };
    };
    bind(btnYes.get(), &UIPingJia::onbtnYes);
    bind(btnNo.get(), &UIPingJia::onbtnNo);
    bind(bOtherBut.get(), &UIPingJia::onbtnNo);
}

// Everything a former opening may have changed is reset here: the pick, the star glyphs, the
// submit button and the visible body. nType is kept only to be passed on to the analytics calls.
void UIPingJia::OnShowUI(int nType)
{
    nEnterType = nType;
    init();
    game_object()->set_active(true);
    if (UIMain::inst)
        UIMain::inst->WindowType(4) = "UIPingJia";
    nSelectStar = 0;
    ShowStars(0);
    if (auto* b = btnYes.get())
        b->set_enabled(false);
    if (auto* img = submitBtn.get())
        img->set_color(cannotSubmit());
    if (auto* o = oTherBody.get())
        o->set_active(false);
    if (auto* f = oFristBody.get())
        f->set_active(true);

    // A close still running must not hide the prompt once it has opened again.
    DialogMotion::WindowIn(pjbody_CanvasGroup.get(), pingjiawin_CanvasGroup.get(), ani_BG_pingjiawin.get());

    // The tip is measured in txttip2 first. Wider than 592, it stays there and wraps while the
    // one-line layout is hidden; at 592 or less it moves to txttip and the measuring text is
    // emptied, so the tip is not drawn twice.
    Text* measure = txttip2.get();
    Text* line = txttip.get();
    GameObject* layout = layout2.get();
    if (measure && line && layout) {
        std::string tip = Language::GetLang(3202);
        measure->set_text(tip);
        if (measure->preferred_width() > kOneLineTipWidth) {
            layout->set_active(false);
        } else {
            layout->set_active(true);
            line->set_text(tip);
            measure->set_text("");
        }
    }
}

// Redraws the whole row from one number: with 3 selected, stars 1 to 3 get the chosen glyph and 4
// and 5 the empty one; with 0 all five are empty.
void UIPingJia::ShowStars(int selected)
{
    GameObject* stars = oStarList.get();
    if (!stars)
        return;
    for (auto const& star : stars->children()) {
        std::string const& name = star->name();
        if (name.empty())
            continue;
        int number = std::atoi(name.c_str());
        if (Text* face = star_face(star.get()))
            face->set_text(
                encode_utf8(std::u32string(1, StarSprite(number, selected) == "star" ? kEmptyStar : kChosenStar)));
    }
}

// A non-empty name enables the submit button, even the "0" that OnBeforeBack passes, which is why
// OnShowUI disables it again at each opening.
void UIPingJia::OnSelectStar(std::string const& sName)
{
    if (sName.empty())
        return;
    nSelectStar = std::atoi(sName.c_str());
    ShowStars(nSelectStar);
    if (auto* b = btnYes.get())
        b->set_enabled(true);
    if (auto* img = submitBtn.get())
        img->set_color(canSubmit());
}

void UIPingJia::DelayCloseTipMsg()
{
    // Restarts the countdown, so the tip stays for three seconds after the last tap: taps at 0 and
    // 2 seconds hide it at 5, not at 3.
    cancel_invoke("DelayCloseTipMsg");
    Handle<GameObject> tip(oTip.get());
    invoke("DelayCloseTipMsg", kTipSeconds, [tip] {
        if (auto* t = tip.get())
            t->set_active(false);
    });
}

// Stores the server's date plus seven days, so a refusal on the 3rd gives the 10th. Without user
// data nothing is remembered.
void UIPingJia::AskAgainInAWeek()
{
    if (UserData* user = UserData::inst.get()) {
        user->PingJiaCloseTime = Fun::GetServerDate().Date().AddDays(7);
        user->nIsPingJia = -1;
    }
}

// Five stars go to the store, 1 to 4 to the feedback page, and 0 shows the tip and leaves the
// prompt open. Analytics is told before Close in both closing branches, because without a body to
// fade Close runs OnBeforeBack at once, and that clears nSelectStar and nEnterType.
void UIPingJia::onbtnYes(GameObject*)
{
    if (nSelectStar == 5) {
        if (auto* bridge = CVornel::inst.get())
            bridge->showStore();
        if (UserData::inst)
            UserData::inst->nIsPingJia = 1;
        if (CAnalytics::inst)
            CAnalytics::inst->PingFen(2, 5, nEnterType);
        Close();
    } else if (nSelectStar <= 0) {
        if (auto* t = oTip.get())
            t->set_active(true);
        DelayCloseTipMsg();
    } else {
        SettingUI::OpenFeedBackUrl();
        if (CAnalytics::inst)
            CAnalytics::inst->PingFen(3, nSelectStar, nEnterType);
        AskAgainInAWeek();
        Close();
    }
}

void UIPingJia::onbtnNo(GameObject*)
{
    AskAgainInAWeek();
    // A refusal has no rating, so -1 stands in the place of the star count.
    if (CAnalytics::inst)
        CAnalytics::inst->PingFen(1, -1, nEnterType);
    Close();
}

void UIPingJia::Close()
{
    // Ends a fade already running on the body before a new one starts, so two tweens do not drive
    // the same alpha.
    stop(pjbody_CanvasGroup.get());
    auto* body = pjbody_CanvasGroup.get();
    // With nothing to fade, the closing steps run directly; otherwise they wait 0.3 seconds for
    // the tween to complete.
    if (!body) {
        OnBeforeBack();
        return;
    }
    Handle<UIPingJia> self(this);
    do_fade(*body, 0, 0.3f).on_complete([self] {
        if (auto* s = self.get())
            s->OnBeforeBack();
    });
}

void UIPingJia::OnBeforeBack()
{
    nSelectStar = 0;
    nEnterType = 0;
    OnSelectStar("0");
    if (auto* t = oTip.get())
        t->set_active(false);
    // Drops the pending tip timer along with any other delayed call of this component. The tip was
    // hidden by hand just above, so it cannot be left showing for the next opening.
    cancel_invoke();
    DialogMotion::WindowOut(pingfenwin.get(), pingjiawin_CanvasGroup.get(), ani_BG_pingjiawin.get());
    game_object()->set_active(false);
    if (UIMain::inst)
        UIMain::inst->WindowType(4) = "";
}
