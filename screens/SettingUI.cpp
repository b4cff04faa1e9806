// SettingUI
//   [SECTION] Building
//   [SECTION] Opening and closing
//   [SECTION] Help bubble
//   [SECTION] Switches
//   [SECTION] Buttons and the feedback page

#include "screens/SettingUI.h"

#include "app/CFunc.h"
#include "app/CSoundManager.h"
#include "app/DragScrollView.h"
#include "app/EventTriggerListener.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "app/UIYesNo.h"
#include "app/globalData.h"
#include "data/DB.h"
#include "data/UserData.h"
#include "data/tbl_db.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/CommonUtils.h"
#include "screens/AgeAppropriateTips.h"
#include "screens/QQPortalAward.h"
#include "screens/SettingWidgets.h"
#include "screens/UIFeedBack.h"
#include "screens/UIMain.h"
#include "screens/UIMenu.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "screens/seams/DebugOverlay.h"
#include "screens/seams/RewardPanels.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kRowWidth = 984;
constexpr float kRowMargin = 48;
constexpr float kRowHeight = 128;
// Heights on the page are measured from its top edge and run downwards as negative numbers, so the
// first row starts 200 below the top.
constexpr float kFirstRow = -200;
constexpr float kTipWidth = 740;
// Has to match the row indices used in Create, 0 to 10. The page height and the place of the
// logout button are both worked out from it, so a new row needs this count raised.
constexpr int kRows = 11;
// The rows, the logout button under them and a margin.
constexpr float kPageHeight = -kFirstRow + kRowHeight * kRows + 40 + UILook::kTouch + 80;
// The language ids of the captions that have no id of their own in the page's list.
constexpr int kAgeNoticeText = 3563;
constexpr int kQQGroupText = 3564;
constexpr int kCdKeyText = 1701;

// The look of each block background style, as the painting shows its pieces.
Color piece_colour(int style) { return style == 2 ? Color(0.72f, 0.8f, 0.9f) : Color(0.78f, 0.78f, 0.82f); }

// Null while there is no user data; the handlers that change a setting test for it and leave the
// setting alone.
UserData* state() { return UserData::inst.get(); }

// A row of the page: a full-width strip with its caption on the left and a thin rule below.
GameObject* make_row(std::string const& name, GameObject* content, int index, Text*& caption)
{
    // Index 0 gives -200 and index 4 gives -200 - 128 * 4 = -712, the row's top edge.
    float y = kFirstRow - kRowHeight * float(index);
    // Rows span the page less a margin, so a tablet's wider page keeps them edge to edge.
    GameObject* row = ui_rect(name, content, {{kRowWidth, kRowHeight}, {0, y}, {0.5f, 1}, {0.5f, 1}});
    auto* rt = rect_of(row);
    // With anchors at both sides the width becomes an offset from the parent's width, so the 984
    // given above must be replaced: left in place it would mean 984 wider than the page. An offset
    // of -96 leaves 48 free on each side, and a page 1080 wide gets a row of 984.
    rt->set_anchors({0, 1}, {1, 1});
    rt->set_size_delta({-2 * kRowMargin, kRowHeight});
    ui::Image* rule = ui_image("Rule", row, {{kRowWidth, 2}, {}, {0.5f, 0}, {0.5f, 0}}, UILook::Soft());
    rule->set_raycast_target(false);
    rect_of(rule)->set_anchors({0, 0}, {1, 0});
    rect_of(rule)->set_size_delta({0, 2});
    // The caption starts empty; init fills it by language id through the handle that Create
    // stores.
    caption = ui_text("Text", row, {{640, kRowHeight}, {24, 0}, {0, 0.5f}, {0, 0.5f}}, "", UILook::kBody,
                      UILook::TextDark(), TextAnchor::MiddleLeft);
    return row;
}

// A row whose own strip is the button, with a chevron on the right.
Button* make_link_row(std::string const& name, GameObject* content, int index, Text*& caption)
{
    GameObject* row = make_row(name, content, index, caption);
    // The row draws nothing itself, so this area is what makes its whole strip respond to a tap.
    row->add_component<RaycastArea>();
    Text* chevron =
        ui_icon("Chevron", row, {{80, kRowHeight}, {-24, 0}, {1, 0.5f}, {1, 0.5f}}, 0xf105, 44, UILook::TextMuted());
    chevron->set_raycast_target(false);
    return row->add_component<Button>();
}

// A row with a switch on the right; the switch's touch area is the button and the row carries
// the fader that dims it under the help bubble.
Button* make_switch_row(std::string const& name, GameObject* content, int index, Text*& caption,
                        SettingWidgets::Switch& sw)
{
    GameObject* row = make_row(name + "Row", content, index, caption);
    // ShowAutoTip looks for the fader on the parent of the button's object. It must therefore sit
    // on the row, not on the touch area, or the row would not dim.
    row->add_component<CanvasGroup>();
    GameObject* area = ui_rect(name, row, {{240, kRowHeight}, {0, 0}, {1, 0.5f}, {1, 0.5f}});
    area->add_component<RaycastArea>();
    GameObject* holder = ui_rect("Holder", area, {{120, 72}, {-24, 0}, {1, 0.5f}, {1, 0.5f}});
    sw = SettingWidgets::MakeSwitch(holder);
    return area->add_component<Button>();
}

// Ties a tap on the target to a member function of the page. The callback holds a handle instead
// of a plain pointer, so a tap that arrives after the page is gone does nothing.
template<typename F>
void bind(Component* target, Handle<SettingUI> self, F handler)
{
    // A listener keeps every drag for itself; one on a row passes them to the rows' scroll view.
    GameObject* go = target ? target->game_object() : nullptr;
    // Run before the listener is fetched below, because an object that already has one is skipped.
    // setContent lies above the scroll view in the tree, so it gets no drag forwarding, while the
    // rows and the header buttons do.
    if (go && !go->get_component<EventTriggerListener>() && go->get_component_in_parent<ScrollRect>())
        go->add_component<DragScrollView>();
    if (auto* l = EventTriggerListener::Get(target))
        l->onClick = [self, handler](GameObject* obj) {
            if (auto* s = self.get())
                (s->*handler)(obj);
        };
}

void fade_to(CanvasGroup* group, float alpha)
{
    if (!group)
        return;
    // Ends a fade still under way, so that quick taps on the help icon do not leave two tweens
    // pulling the same alpha in opposite directions. The new fade starts from whatever alpha was
    // reached.
    TweenManager::kill(group);
    do_fade(*group, alpha, 0.3f);
}

} // namespace

// [SECTION] Building

SettingUI* SettingUI::Create(GameObject* parent)
{
    // Only builds the objects and stores their handles; the captions, the tap handlers and the
    // switch positions come with InitSettingUI. The help bubble is created after the rows because
    // later siblings are drawn over earlier ones.
    GameObject* root = ui_stretch("UISetting", parent);
    auto* ui = root->add_component<SettingUI>();

    GameObject* page = ui_stretch("setContent", root);
    page->add_component<ui::Image>()->set_color(UILook::Page());
    ui->setContent = rect_of(page);
    // The rows scroll when the screen is too short for all of them (a small phone).
    GameObject* view = ui_stretch("rowsView", page);
    view->add_component<RectMask>();
    // Gives the bare places between the controls something to touch, so that a drag can begin
    // there too.
    view->add_component<RaycastArea>();
    auto* scroll = view->add_component<ScrollRect>();
    scroll->set_horizontal(false);
    scroll->set_movement_type(MovementType::Elastic);
    GameObject* content = ui_rect("rows", view, {{kRowWidth, kPageHeight}, {}, {0.5f, 1}, {0.5f, 1}});
    rect_of(content)->set_anchors({0, 1}, {1, 1});
    // A width offset of 0 makes the content exactly as wide as the view. Its fixed height decides
    // how far the rows can scroll, and when the view is taller there is nothing to scroll.
    rect_of(content)->set_size_delta({0, kPageHeight});
    scroll->set_content(rect_of(content));
    scroll->set_viewport(rect_of(view));
    ui->rowsScroll = scroll;

    // Header: the close chevron, the title and the developers' frame-rate switch.
    GameObject* close = ui_rect("btnClose", content, {{120, 120}, {80, -90}, {0, 1}});
    // The header's parts are children of the scrolled content, so they move away with the rows.
    close->add_component<RaycastArea>();
    Text* close_icon = ui_icon("Icon", close, {{120, 120}}, 0xf107, 64, UILook::TextDark());
    close_icon->set_raycast_target(false);
    ui->btnClose = close->add_component<Button>();
    ui->txtTitle =
        ui_text("txtTitle", content, {{600, 120}, {0, -90}, {0.5f, 1}}, "", UILook::kTitle, UILook::TextDark());
    ui->txtTitle->set_font_style(FontStyle::Bold);
    GameObject* fps = ui_rect("btnFps", content, {{160, 120}, {-100, -90}, {1, 1}});
    fps->add_component<RaycastArea>();
    ui_text("Text", fps, {{160, 120}}, "FPS", 32, UILook::TextMuted());
    ui->btnFps = fps->add_component<Button>();

    // These two are reused for each row and overwritten by the next make call, so their values
    // must be copied into the members before another row is made.
    Text* caption = nullptr;
    SettingWidgets::Switch sw;
    ui->btnSound = make_switch_row("btnSound", content, 0, caption, sw);
    ui->txtSound = caption;
    ui->imgSound = sw.track;
    ui->ydSound = sw.knob;
    ui->btnVibrate = make_switch_row("btnVibrate", content, 1, caption, sw);
    ui->txtVibrate = caption;
    ui->imgVibrate = sw.track;
    ui->ydVibrate = sw.knob;
    ui->btnAutoBlock = make_switch_row("btnAutoBlock", content, 2, caption, sw);
    ui->txtAutoBlock = caption;
    ui->imgAutoBlock = sw.track;
    ui->ydAutoBlock = sw.knob;
    // The help icon sits at the end of the caption; its place follows the text once it is set.
    ui::Image* help_area =
        ui_image("imgAutoTip", caption->game_object(), {{100, 100}, {0, 0}, {0, 0.5f}, {0, 0.5f}}, Color::clear());
    ui_icon("Icon", help_area->game_object(), {{100, 100}}, 0xf059, 44, UILook::TextMuted())->set_raycast_target(false);
    ui->imgAutoTip = help_area;
    // From here on caption refers to this row, which is why the help icon above had to be attached
    // first.
    ui->btnOKFinish = make_switch_row("btnOKFinish", content, 3, caption, sw);
    ui->txtOkFinish = caption;
    ui->imgOkFinish = sw.track;
    ui->ydOkFinish = sw.knob;

    // The block background: a swatch of the style the pieces take while painting.
    GameObject* bg_row = make_row("btnBlockBgRow", content, 4, caption);
    // The row carries the fader, as the switch rows do, since the button below is its child.
    bg_row->add_component<CanvasGroup>();
    ui->txtBlockBg = caption;
    GameObject* bg_area = ui_rect("btnBlockBg", bg_row, {{240, kRowHeight}, {0, 0}, {1, 0.5f}, {1, 0.5f}});
    bg_area->add_component<RaycastArea>();
    // The look of style 1 is only a start; ShowBlockBg sets sprite and colour from the stored
    // style at each opening.
    ui::Image* swatch = ui_image("imgBlockBg", bg_area, {{88, 88}, {-40, 0}, {1, 0.5f}, {1, 0.5f}}, piece_colour(1),
                                 rounded_rect_sprite(20));
    swatch->set_type(ui::Image::Type::Sliced);
    swatch->set_raycast_target(false);
    ui->imgBlockBg = swatch;
    ui->btnBlockBg = bg_area->add_component<Button>();

    ui->btnFeedback = make_link_row("btnFeedback", content, 5, caption);
    // In a link row the row itself is the button, so the fader goes on the button's own object,
    // and ShowAutoTip reads it there instead of from the parent.
    ui->btnFeedback->game_object()->add_component<CanvasGroup>();
    ui->txtFeedback = caption;
    ui->btnTerms = make_link_row("btnTerms", content, 6, caption);
    ui->txtTerms = caption;
    ui->btnPolicy = make_link_row("btnPolicy", content, 7, caption);
    ui->txtPolicy = caption;
    ui->sybut = make_link_row("sybut", content, 8, caption);
    ui->txtShiLin = caption;
    ui->btnQQGroup = make_link_row("btnQQGroup", content, 9, caption);
    ui->txtQQGroup = caption;
    ui->btnCdKey = make_link_row("btnCdKey", content, 10, caption);
    ui->txtCdKey = caption;

    Text* exit_label = nullptr;
    // Just under the last row: -200 - 128 * 11 - 40 = -1648. The same terms appear in kPageHeight,
    // so change both together.
    float exit_y = kFirstRow - kRowHeight * kRows - 40;
    ui->btnExitLogin =
        SettingWidgets::MakeButton("btnExitLogin", content, {{640, UILook::kTouch}, {0, exit_y}, {0.5f, 1}, {0.5f, 1}},
                                   100, UILook::Soft(), hex_color("E5484D"), exit_label);
    ui->txtExitLogin = exit_label;

    // The help bubble lies over the rows below its own; it never takes a touch, so a tap on it
    // reaches what lies beneath and hides it there.
    ui::Image* tip_face =
        ui_rounded("autoTip", content, {{kTipWidth, 200}, {48, kFirstRow - kRowHeight * 3 + 8}, {0, 1}, {0, 1}},
                   UILook::TextDark(), UILook::kCorner);
    // The bubble's top lies at -200 - 128 * 3 + 8 = -576, while the auto-block row ends at -584,
    // so the bubble overlaps that row by 8 and covers the ones after it.
    tip_face->set_raycast_target(false);
    GameObject* tip = tip_face->game_object();
    auto* tip_group = tip->add_component<CanvasGroup>();
    // The bubble is hidden by alpha alone and its object stays active, so without the next line it
    // would block taps on the rows even while invisible.
    tip_group->set_alpha(0);
    tip_group->set_blocks_raycasts(false);
    ui->autoTip = tip_group;
    // The height of 10 is only a start; init measures the text and sizes both the text and the
    // bubble.
    ui->autoTipTxt = ui_text("autoTipTxt", tip, {{kTipWidth - 64, 10}, {0, -48}, {0.5f, 1}, {0.5f, 1}}, "", 36,
                             Color::white(), TextAnchor::UpperLeft);
    ui->autoTipTxt->set_line_spacing(1.15f);

    // The block-choice panel stays hidden.
    GameObject* choice = ui_rect("blockChs", content, {{kRowWidth, 400}, {0, -400}, {0.5f, 1}, {0.5f, 1}});
    ui->blockChs = choice;
    ui->blockCg = choice->add_component<CanvasGroup>();

    root->set_active(false);
    return ui;
}

// One-time setup, done at the first opening: it sets the captions and binds the taps. The captions
// are not fetched again at later openings, so they keep the language that was in force here.
void SettingUI::init()
{
    if (inited)
        return;
    inited = true;
    if (auto* cg = blockCg.get())
        cg->set_alpha(0);
    // Flattened to no height as well as made transparent.
    if (blockChs)
        blockChs->transform().set_local_scale({1, 0, 1});

    if (auto* t = txtTitle.get())
        t->set_text(Language::GetLang(1101));
    if (auto* t = autoTipTxt.get()) {
        t->set_text(Language::GetLang(1112));
        // The text must already be set, as its height is measured here. The bubble adds 48 above
        // the text and 24 below, so a text 120 high gives a bubble of 192. The text is 740 - 64 =
        // 676 wide, which leaves 32 at each side.
        if (auto* tip = rect_of(autoTip.get()))
            tip->set_size_delta({kTipWidth, t->preferred_height() + 48 + 24});
        rect_of(t)->set_size_delta({kTipWidth - 64, t->preferred_height()});
    }

    Handle<SettingUI> self(this);
    bind(btnFps.get(), self, &SettingUI::onbtnFps);
    bind(btnClose.get(), self, &SettingUI::onbtnClose);
    // A tap on the bare page has one effect, putting the help bubble away.
    bind(setContent.get(), self, &SettingUI::OnBgClick);
    bind(btnVibrate.get(), self, &SettingUI::onbtnVibrate);
    bind(btnSound.get(), self, &SettingUI::onbtnSound);
    bind(btnAutoBlock.get(), self, &SettingUI::onbtnAutoBlock);
    bind(btnTerms.get(), self, &SettingUI::onbtnTerms);
    bind(btnPolicy.get(), self, &SettingUI::onbtnPolicy);
    bind(btnBlockBg.get(), self, &SettingUI::onbtnBlockBg);
    bind(btnExitLogin.get(), self, &SettingUI::onbtnExitLgoin);
    bind(imgAutoTip.get(), self, &SettingUI::onAutoTip);
    bind(btnOKFinish.get(), self, &SettingUI::onOkFinish);
    bind(btnFeedback.get(), self, &SettingUI::onbtnFeedback);
    bind(sybut.get(), self, &SettingUI::onbtnShiLin);
    bind(btnQQGroup.get(), self, &SettingUI::onbtnQQGroup);
    bind(btnCdKey.get(), self, &SettingUI::onbtnCdKey);

    // Pairs a caption with its language id. It refers to the member handles without copying them,
    // so the list must not outlive this loop.
    struct Caption {
        Handle<Text> const& text;
        int id;
    };
    for (auto const& c :
         {Caption{txtVibrate, 1102}, Caption{txtAutoBlock, 1103}, Caption{txtTerms, 1107}, Caption{txtPolicy, 1108},
          Caption{txtExitLogin, 1110}, Caption{txtBlockBg, 1111}, Caption{txtSound, 1114}, Caption{txtFeedback, 3207},
          Caption{txtOkFinish, 3554}, Caption{txtShiLin, kAgeNoticeText}, Caption{txtQQGroup, kQQGroupText},
          Caption{txtCdKey, kCdKeyText}}) {
        if (auto* t = c.text.get())
            t->set_text(Language::GetLang(c.id));
    }
    // The help icon follows its caption's text.
    if (auto* t = txtAutoBlock.get(); t && imgAutoTip)
        rect_of(imgAutoTip.get())->set_anchored_x(std::min(t->preferred_width(), 540.0f) + 8);
}

// [SECTION] Opening and closing

void SettingUI::InitSettingUI()
{
    // Level 3 holds this page's name while it is open; onbtnClose empties it again.
    if (UIMain::inst)
        UIMain::inst->WindowType(3) = "UISetting";
    init();
    if (UserData* ud = state()) {
        // The switches are set from the stored values at each opening, so changes made while the
        // page was closed show up. On means exactly 1, and other values show as off.
        SettingWidgets::ShowSwitch(imgSound.get(), ydSound.get(), ud->setupSound.get() == 1, 0);
        SettingWidgets::ShowSwitch(imgVibrate.get(), ydVibrate.get(), ud->setupVibrate.get() == 1, 0);
        SettingWidgets::ShowSwitch(imgAutoBlock.get(), ydAutoBlock.get(), ud->setupPaintTool.get() == 1, 0);
        SettingWidgets::ShowSwitch(imgOkFinish.get(), ydOkFinish.get(), ud->SetupOkFinishShow == 1, 0);
    }
    ShowBlockBg();
    game_object()->set_active(true);
    if (auto* rows = rowsScroll.get()) {
        // A glide left over from the last visit is stopped first, or it could carry the rows away
        // from the top again. Position 1 is the top of the content.
        rows->stop_movement();
        rows->set_vertical_normalized_position(1);
    }
    if (btnExitLogin)
        btnExitLogin->game_object()->set_active(true);
    if (btnFeedback)
        btnFeedback->game_object()->set_active(true);
    if (auto* content = setContent.get()) {
        // If the page is reopened while it is still sliding out, this stops the closing tween,
        // whose end would otherwise hide the page just opened. The slide then starts one canvas
        // height below and reaches 0 in 0.2 seconds.
        TweenManager::kill(content);
        content->set_anchored_y(-SettingWidgets::CanvasHeight());
        do_anchor_pos_y(*content, 0, 0.2f).set_ease(Ease::Linear);
    }
}

// Closes without a tapped object, so an open help bubble does not hold the closing back.
void SettingUI::onbtnHome() { onbtnClose(nullptr); }

void SettingUI::onbtnClose(GameObject* obj)
{
    // A real tap brings its object, and with the bubble open that tap is spent on hiding it. Null
    // means a call from code, which closes in any case.
    if (obj && HideTipFirst())
        return;
    // The register is cleared and the root told at once, before the page has finished sliding out.
    if (UIMain::inst)
        UIMain::inst->WindowType(3) = "";
    if (UIMain* root = UIMain::inst.get())
        root->OnSettingClose();
    auto* content = setContent.get();
    // With nothing to slide, the page is hidden directly.
    if (!content) {
        game_object()->set_active(false);
        return;
    }
    TweenManager::kill(content);
    // The page may be destroyed during the slide, so the end of the tween checks a handle instead
    // of using this.
    Handle<GameObject> page(game_object());
    do_anchor_pos_y(*content, -SettingWidgets::CanvasHeight(), 0.2f).set_ease(Ease::Linear).on_complete([page] {
        if (auto* p = page.get())
            p->set_active(false);
    });
}

void SettingUI::OnBgClick(GameObject*) { HideTipFirst(); }

// [SECTION] Help bubble

bool SettingUI::HideTipFirst()
{
    // True means the tap has been used up by hiding the bubble, and the caller must return without
    // doing its own work. With the bubble open, a first tap on the sound switch therefore changes
    // nothing and a second one toggles it.
    if (!isAutoTip)
        return false;
    ShowAutoTip(false);
    return true;
}

void SettingUI::onAutoTip(GameObject*) { ShowAutoTip(!isAutoTip); }

void SettingUI::ShowAutoTip(bool show)
{
    // The flag changes at once, not at the end of the fade, so a tap within those 0.3 seconds
    // already acts on the new state.
    isAutoTip = show;
    float rows = show ? 0.5f : 1;
    // The fader is on the row, the parent of the button's object. The auto-block row has one too
    // but is not in this list, so it stays at full strength beside its own explanation.
    for (auto const* button : {&btnVibrate, &btnSound, &btnOKFinish, &btnBlockBg}) {
        if (auto* b = button->get(); b && b->game_object()->parent())
            fade_to(b->game_object()->parent()->get_component<CanvasGroup>(), rows);
    }
    // Here the button's object is the row, so the fader is taken from it directly.
    if (auto* b = btnFeedback.get())
        fade_to(b->game_object()->get_component<CanvasGroup>(), rows);
    fade_to(autoTip.get(), show ? 1 : 0);
}

// [SECTION] Switches

void SettingUI::onbtnSound(GameObject*)
{
    if (HideTipFirst())
        return;
    UserData* ud = state();
    if (!ud)
        return;
    // Any value other than 1 counts as off and becomes 1.
    ud->setupSound = ud->setupSound.get() == 1 ? 0 : 1;
    bool on = ud->setupSound.get() == 1;
    SettingWidgets::ShowSwitch(imgSound.get(), ydSound.get(), on, 0.3f);
    // The sound follows the switch at once. Without a sound manager the stored setting has still
    // changed.
    if (auto* sound = CSoundManager::Instance.get()) {
        if (on)
            sound->openSoundVol();
        else
            sound->closeSoundVol();
    }
}

void SettingUI::onbtnVibrate(GameObject*)
{
    if (HideTipFirst())
        return;
    UserData* ud = state();
    if (!ud)
        return;
    // Stored and shown only; nothing is called here to apply it, unlike the sound switch.
    ud->setupVibrate = ud->setupVibrate.get() == 1 ? 0 : 1;
    SettingWidgets::ShowSwitch(imgVibrate.get(), ydVibrate.get(), ud->setupVibrate.get() == 1, 0.3f);
}

void SettingUI::onbtnAutoBlock(GameObject*)
{
    if (HideTipFirst())
        return;
    UserData* ud = state();
    if (!ud)
        return;
    // This setting alternates between 1 for on and 2 for off, not 1 and 0 like the sound and
    // vibration settings, so code reading it must not test for zero.
    ud->setupPaintTool = ud->setupPaintTool.get() == 1 ? 2 : 1;
    SettingWidgets::ShowSwitch(imgAutoBlock.get(), ydAutoBlock.get(), ud->setupPaintTool.get() == 1, 0.3f);
}

void SettingUI::onOkFinish(GameObject*)
{
    if (HideTipFirst())
        return;
    UserData* ud = state();
    if (!ud)
        return;
    ud->SetupOkFinishShow = ud->SetupOkFinishShow == 1 ? 0 : 1;
    // Marked like the other switches, so the choice survives a restart without waiting for an
    // unrelated change to be saved.
    ud->needsave = true;
    SettingWidgets::ShowSwitch(imgOkFinish.get(), ydOkFinish.get(), ud->SetupOkFinishShow == 1, 0.3f);
    // The menu is refreshed at once, so it does not have to wait for the page to close.
    if (UIMain* root = UIMain::inst.get(); root && root->uiMenu)
        root->uiMenu->RefreshMainUI();
}

void SettingUI::onbtnBlockBg(GameObject*)
{
    if (HideTipFirst())
        return;
    UserData* ud = state();
    if (!ud)
        return;
    // Style 2 goes back to 1 only through the last branch, so any stored value other than 1 also
    // ends at 1.
    ud->setupPaintBack = ud->setupPaintBack.get() == 1 ? 2 : 1;
    ShowBlockBg();
}

void SettingUI::ShowBlockBg()
{
    auto* img = imgBlockBg.get();
    if (!img)
        return;
    // Without user data the swatch shows style 1, as it does when first built.
    int style = state() ? state()->setupPaintBack.get() : 1;
    // The sprite numbers run opposite to the styles: style 2 takes set_sekuai_1 and any other
    // style takes set_sekuai_2. The colour below is chosen by the style itself.
    img->set_sprite(SettingWidgets::NamedSprite(style == 2 ? "set_sekuai_1" : "set_sekuai_2"));
    img->set_type(ui::Image::Type::Sliced);
    img->set_color(piece_colour(style));
}

// [SECTION] Buttons and the feedback page

void SettingUI::onbtnFps(GameObject*)
{
    // Flips the overlay's own state, so no flag is kept here that could fall out of step. Without
    // an installed overlay the button does nothing.
    if (DebugOverlay* overlay = engine::seam<DebugOverlay>())
        overlay->set_shown(!overlay->shown());
}

void SettingUI::onbtnShiLin(GameObject*)
{
    Log::info("打开适龄提示界面");
    // The root and the window are both tested, since either may be absent when the row is tapped.
    if (UIMain* root = UIMain::inst.get(); root && root->ageTips)
        root->ageTips->OnShowWin();
}

void SettingUI::onbtnFeedback(GameObject*)
{
    if (HideTipFirst())
        return;
    if (UIMain* root = UIMain::inst.get(); root && root->uiFeedBack)
        root->uiFeedBack->OnShowUI();
}

void SettingUI::onbtnTerms(GameObject*)
{
    if (HideTipFirst())
        return;
    SettingWidgets::OpenURL(globalData::Termurl());
}

void SettingUI::onbtnPolicy(GameObject*)
{
    if (HideTipFirst())
        return;
    SettingWidgets::OpenURL(globalData::Policyurl());
}

void SettingUI::onbtnQQGroup(GameObject*)
{
    if (HideTipFirst())
        return;
    if (UIMain* root = UIMain::inst.get(); root && root->uiPortalAward)
        root->uiPortalAward->ShowQQPortal();
}

void SettingUI::onbtnCdKey(GameObject*)
{
    if (HideTipFirst())
        return;
    // The code panel is reached through a seam, so this page needs no knowledge of the class
    // behind it. With none installed the tap has no effect.
    if (auto* rewards = engine::seam<RewardPanels>())
        rewards->OpenCdKey();
}

void SettingUI::onbtnExitLgoin(GameObject*)
{
    if (HideTipFirst())
        return;
    UIMain* root = UIMain::inst.get();
    // Without the yes/no window there is no way to confirm, so the logout is not started at all.
    if (!root || !root->uiYN)
        return;
    // The answer comes later, when this page may already be gone, so the callback holds a handle.
    // Its std::any argument is not used.
    Handle<SettingUI> self(this);
    root->uiYN->ShowYesNo(Language::GetLang(1125), Language::GetLang(1126), Language::GetLang(1127),
                          Language::GetLang(1012), [self](std::any) {
                              if (auto* s = self.get())
                                  s->ExitConfirm();
                          });
}

void SettingUI::ExitConfirm()
{
    // The identity held in memory is cleared first, then the stored records are deleted, and last
    // the app is asked to quit. A failed deletion is logged and the quit follows all the same.
    if (DB::inst && DB::inst->user) {
        DB::inst->user->uid = "";
        DB::inst->user->cid = 0;
    }
    if (auto deleted = tbl_db::DelectDir(); deleted.is_error())
        Log::error("SettingUI: logging out left records behind: " + deleted.error().message);
    Engine::instance().request_quit();
}

std::string SettingUI::FeedBackUrl()
{
    // Fields whose source is absent keep their defaults, so an address is built even with no user
    // loaded. The ids come from the database's user, the login type and openid from the user data.
    CFunc::FeedBackUser user;
    if (DB::inst && DB::inst->user) {
        user.cid = DB::inst->user->cid.get();
        user.uid = DB::inst->user->uid;
    }
    if (UserData* ud = state()) {
        user.loginType = ud->OpenDB->loginType;
        user.openid = ud->OpenDB->openid;
    }
    user.verName = RMSDK::CommonUtils::GetVerName();
    return CFunc::GetFeedBackUrl(CFunc::FeedBackRoot(), globalData::webUrl(), user);
}

void SettingUI::OpenFeedBackUrl()
{
    std::string url = FeedBackUrl();
    // Without the bridge to the platform the address is built but nothing opens.
    if (auto* bridge = CVornel::inst.get())
        bridge->StartWeb(url, "feedback");
}
