/*
 * Builds and runs a rating pop-up with two windows under one root, one for the stars and one for
 * the thanks. Create assembles the tree and leaves it hidden; OnShowUI runs the one-time setup,
 * resets the choice and fades the pop-up in. A tapped star goes through OnSelectStar into
 * nSelectStar, which onbtnYes reports before a delayed Close, while onbtnNo closes at once. Close
 * resets the choice, drops the pending delayed calls and fades out before deactivating the root.
 */
#include "comics/UICommentPanel.h"

#include "comics/ComicDetailUI.h"
#include "comics/FourFrameJson.h"

#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/LoadRoot.h"
#include "content/XMLRoot.h"
#include "platform/CAnalytics.h"
#include "screens/UIMain.h"

#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Keys of the two delayed calls: cancel_invoke needs the same string that was given to invoke.
constexpr char const* kHideTip = "DelayCloseTipMsg";
constexpr char const* kClose = "Close";

void show(GameObject* o, bool on)
{
    if (o && o->active_self() != on)
        o->set_active(on);
}

// The label comes back through the reference with empty text, which init fills later. Its raycast
// is off so that a tap lands on the rounded image, the button's target.
Button* make_button(char const* name, GameObject* parent, Vec2 at, Color face, Color ink, Text*& label)
{
    ui::Image* img = ui_rounded(name, parent, {{300, 120}, at}, face, 60);
    label = ui_text("Text", img->game_object(), {{280, 100}}, "", 42, ink);
    label->set_raycast_target(false);
    auto* b = img->game_object()->add_component<Button>();
    b->set_target_graphic(img);
    return b;
}

} // namespace

UICommentPanel* UICommentPanel::Create(GameObject* parent)
{
    GameObject* root = ui_stretch("UICommentPanel", parent);
    auto* body = root->add_component<CanvasGroup>();
    root->add_component<ui::Image>()->set_color(UILook::Backdrop(0.5f));

    // The star window.
    GameObject* win = ui_stretch("pingfenwin", root);
    auto* winGroup = win->add_component<CanvasGroup>();
    ui::Image* card = ui_rounded("bg", win, {{880, 1080}}, UILook::Page(), UILook::kCorner);
    GameObject* c = card->game_object();
    GameObject* frame = ui_rect("imgFrame", c, {{800, 400}, {0, -40}, {0.5f, 1}, {0.5f, 1}});
    frame->add_component<ui::Image>()->set_color(UILook::Soft());
    auto* raw = ui_stretch("rawImage", frame)->add_component<RawImage>();
    raw->set_raycast_target(false);
    Text* title =
        ui_text("txtTitle", c, {{800, 80}, {0, -500}, {0.5f, 1}, {0.5f, 1}}, "", UILook::kTitle, UILook::TextDark());
    title->set_font_style(FontStyle::Bold);
    Text* desc = ui_text("txtDesc", c, {{780, 130}, {0, -610}, {0.5f, 1}, {0.5f, 1}}, "", 38, UILook::TextMuted());
    desc->set_line_spacing(1.15f);
    GameObject* stars = ui_rect("oStarList", c, {{700, 120}, {0, -760}, {0.5f, 1}, {0.5f, 1}});
    // The names "1" to "5" carry the rating: OnSelectStar and OnUpdateStar read them back as
    // numbers, so renaming a star changes its value. The centres are 140 apart: star 1 at -280,
    // star 3 at 0, star 5 at 280.
    for (int i = 1; i <= 5; ++i) {
        ui::Image* star =
            ui_image(std::to_string(i), stars, {{120, 120}, {-280.0f + 140.0f * float(i - 1), 0}}, UILook::Accent());
        star->set_preserve_aspect(true);
        star->game_object()->add_component<Button>()->set_target_graphic(star);
    }
    GameObject* tip = ui_rect("oTip", c, {{780, 60}, {0, -850}, {0.5f, 1}, {0.5f, 1}});
    Text* tipText = ui_text("txttip", tip, {{780, 60}}, "", 34, hex_color("FF4D5E"));
    Text* yesLabel = nullptr;
    Text* noLabel = nullptr;
    Button* no = make_button("btnNo", c, {-170, -440}, UILook::Soft(), UILook::TextDark(), noLabel);
    Button* yes = make_button("btnYes", c, {170, -440}, UILook::Accent(), Color::white(), yesLabel);

    // The thank-you window.
    GameObject* msg = ui_stretch("pingmsgwin", root);
    auto* msgGroup = msg->add_component<CanvasGroup>();
    ui::Image* msgCard = ui_rounded("bg", msg, {{760, 360}}, UILook::Page(), UILook::kCorner);
    ui_icon("Icon", msgCard->game_object(), {{120, 120}, {0, 70}}, 0xf118, 100, UILook::Accent())
        ->set_raycast_target(false);
    Text* msgText = ui_text("pingmsgtxt", msgCard->game_object(), {{700, 80}, {0, -70}}, "", 44, UILook::TextDark());

    auto* p = root->add_component<UICommentPanel>();
    p->rawImage = raw;
    p->txtTitle = title;
    p->txtDesc = desc;
    p->txtYes = yesLabel;
    p->txtNo = noLabel;
    p->txttip = tipText;
    p->pingmsgtxt = msgText;
    p->btnYes = yes;
    p->btnNo = no;
    p->oStarList = stars;
    p->oTip = tip;
    p->pingfenwin = win;
    p->pingmsgwin = msg;
    p->pingjiawin_CanvasGroup = winGroup;
    p->pjbody_CanvasGroup = body;
    p->ani_BG_pingjiawin = rect_of(card);
    p->pjmsgwin_CanvasGroup = msgGroup;
    p->ani_BG_pingjiamsgwin = rect_of(msgCard);
    root->set_active(false);
    return p;
}

// Runs its body on the first opening; later calls return at once, so the listeners are set up a
// single time.
void UICommentPanel::init()
{
    if (inited)
        return;
    inited = true;
    if (auto* t = txtTitle.get())
        t->set_text(Language::GetLang(3200));
    if (auto* t = txttip.get())
        t->set_text(Language::GetLang(3202));
    if (auto* t = txtYes.get())
        t->set_text(Language::GetLang(3203));
    if (auto* t = txtNo.get())
        t->set_text(Language::GetLang(3204));
    if (auto* t = pingmsgtxt.get())
        t->set_text(Language::GetLang(3205));
    show(pingfenwin.get(), false);
    show(pingmsgwin.get(), false);
    show(oTip.get(), false);
    // The callbacks hold a handle instead of this, so a click that arrives after the panel is
    // destroyed finds null and does nothing.
    Handle<UICommentPanel> self(this);
    if (auto* list = oStarList.get())
        for (auto const& child : list->children()) {
            std::string name = child->name();
            if (auto* b = child->get_component<Button>())
                b->on_click().set_listener([self, name] {
                    if (auto* s = self.get())
                        s->OnSelectStar(name);
                });
        }
    if (auto* b = btnYes.get())
        EventTriggerListener::Get(b->game_object())->onClick = [self](GameObject*) {
            if (auto* s = self.get())
                s->onbtnYes();
        };
    if (auto* b = btnNo.get())
        EventTriggerListener::Get(b->game_object())->onClick = [self](GameObject*) {
            if (auto* s = self.get())
                s->onbtnNo();
        };
}

void UICommentPanel::OnShowUI(std::string const& info, std::string const& imageUrl)
{
    showInfo = info;
    init();
    if (LoadRoot::inst && rawImage)
        LoadRoot::inst->cdnLoad(imageUrl, Handle<Component>(rawImage.get()), true);
    if (UIMain::inst)
        UIMain::inst->nowWindowType4 = "UICommentPanel";
    game_object()->set_active(true);
    // Last among its siblings, so the pop-up draws over the rest of the canvas.
    game_object()->set_sibling_index(game_object()->parent()->child_count() - 1);
    if (auto* t = txtDesc.get())
        t->set_text(info);
    // An earlier rating must not carry over: no star is lit, and yes stays disabled until
    // OnSelectStar enables it.
    nSelectStar = 0;
    OnUpdateStar(0);
    if (auto* b = btnYes.get())
        b->set_interactable(false);
    show(pingmsgwin.get(), false);

    show(pingfenwin.get(), true);
    // The start values have to be set on each opening, because an earlier FadeOut leaves the
    // window at alpha 0 and its card at scale 0.85.
    if (auto* g = pingjiawin_CanvasGroup.get()) {
        g->set_alpha(0);
        do_fade(*g, 1, 0.4f).set_target(g);
    }
    if (auto* g = pjbody_CanvasGroup.get()) {
        g->set_alpha(0);
        do_fade(*g, 1, 0.4f).set_target(g);
    }
    if (auto* bg = ani_BG_pingjiawin.get()) {
        bg->transform().set_local_scale({1.2f, 1.2f, 1});
        do_scale(bg->transform(), 1.0f, 0.4f).set_target(bg);
    }
}

// Turns the star's name into the rating: "3" sets nSelectStar to 3, lights stars 1 to 3 and
// enables yes.
void UICommentPanel::OnSelectStar(std::string const& sName)
{
    if (sName.empty())
        return;
    nSelectStar = std::atoi(sName.c_str());
    OnUpdateStar(nSelectStar);
    if (auto* b = btnYes.get())
        b->set_interactable(true);
}

// Lights the stars whose number is at most nStarNum; 0 lights none, as the names start at 1.
// Without XMLRoot there is no atlas to read, and the stars keep their sprites.
void UICommentPanel::OnUpdateStar(int nStarNum)
{
    GameObject* list = oStarList.get();
    if (!list)
        return;
    XMLRoot const* root = XMLRoot::inst.get();
    for (auto const& child : list->children()) {
        std::string const& name = child->name();
        if (name.empty())
            continue;
        auto* img = child->get_component<ui::Image>();
        if (!img)
            continue;
        bool on = std::atoi(name.c_str()) <= nStarNum;
        char const* sprite = on ? "card_icon_star_sel" : "card_icon_star_nor";
        if (root)
            img->set_sprite(root->GetAtlasSprite(sprite));
    }
}

// An inactive window is skipped, which lets Close call this for both windows even when one is
// hidden. The window stays active during the 0.3 s fade and goes inactive when it completes;
// without a group it goes at once.
void UICommentPanel::FadeOut(GameObject* window, RectTransform* back, CanvasGroup* group)
{
    if (!window || !window->active_self())
        return;
    Handle<GameObject> w(window);
    if (back)
        do_scale(back->transform(), 0.85f, 0.3f).set_target(back);
    if (group)
        do_fade(*group, 0, 0.3f).set_target(group).on_complete([w] {
            if (auto* o = w.get())
                o->set_active(false);
        });
    else
        window->set_active(false);
}

namespace {

// 1-based: storyIndex 0 gives 1, and 0 means there is no detail screen.
int episode_number() { return ComicDetailUI::Instance ? ComicDetailUI::Instance->storyIndex + 1 : 0; }

std::string comic_theme()
{
    FourFrameItem const* comic = ComicDetailUI::Instance ? ComicAt(ComicDetailUI::Instance->chapterIndex) : nullptr;
    return comic ? comic->TopicName : "";
}

} // namespace

void UICommentPanel::onbtnYes()
{
    if (nSelectStar <= 0) {
        show(oTip.get(), true);
        Handle<UICommentPanel> self(this);
        // Restarts the three seconds: with calls at 0 s and 2 s the tip goes at 5 s, since the one
        // due at 3 s is dropped.
        cancel_invoke(kHideTip);
        invoke(kHideTip, 3, [self] {
            if (auto* s = self.get())
                s->DelayCloseTipMsg();
        });
        return;
    }
    if (auto* b = btnYes.get())
        b->set_interactable(false);
    FadeOut(pingfenwin.get(), ani_BG_pingjiawin.get(), pingjiawin_CanvasGroup.get());
    show(pingmsgwin.get(), true);
    if (auto* g = pjmsgwin_CanvasGroup.get()) {
        g->set_alpha(0);
        do_fade(*g, 1, 0.4f).set_target(g);
    }
    if (auto* bg = ani_BG_pingjiamsgwin.get()) {
        bg->transform().set_local_scale({1.2f, 1.2f, 1});
        do_scale(bg->transform(), 1.0f, 0.4f).set_target(bg);
    }
    // The report goes out before the delayed Close sets nSelectStar back to 0. The first argument
    // is 2 for yes and 1 for no.
    if (CAnalytics::inst)
        CAnalytics::inst->OnMangaScoring(2, nSelectStar, episode_number(), comic_theme());
    // The thanks stay readable before the pop-up goes.
    Handle<UICommentPanel> self(this);
    invoke(kClose, kThanksSeconds, [self] {
        if (auto* s = self.get())
            s->Close();
    });
}

// Closing first loses nothing for the report: it sends 0 stars and takes episode and theme from
// ComicDetailUI, not from the state Close resets.
void UICommentPanel::onbtnNo()
{
    Close();
    if (CAnalytics::inst)
        CAnalytics::inst->OnMangaScoring(1, 0, episode_number(), comic_theme());
}

void UICommentPanel::Close()
{
    if (UIMain::inst)
        UIMain::inst->nowWindowType4.clear();
    nSelectStar = 0;
    OnUpdateStar(0);
    show(oTip.get(), false);
    // Both delayed calls must go: a Close left pending from yes would shut a pop-up opened again
    // in the meantime.
    cancel_invoke(kHideTip);
    cancel_invoke(kClose);
    FadeOut(pingfenwin.get(), ani_BG_pingjiawin.get(), pingjiawin_CanvasGroup.get());
    FadeOut(pingmsgwin.get(), ani_BG_pingjiamsgwin.get(), pjmsgwin_CanvasGroup.get());
    // The root goes inactive after its own fade, taking the backdrop with it. The handle covers a
    // root destroyed before the fade ends.
    Handle<GameObject> self(game_object());
    if (auto* g = pjbody_CanvasGroup.get())
        do_fade(*g, 0, 0.3f).set_target(g).on_complete([self] {
            if (auto* o = self.get())
                o->set_active(false);
        });
    else
        game_object()->set_active(false);
}

void UICommentPanel::DelayCloseTipMsg()
{
    cancel_invoke(kHideTip);
    show(oTip.get(), false);
}
