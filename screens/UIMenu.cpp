/*
 * Runs the bottom tab bar: three toggles in one group, each tied to a page by its number 1, 2 or
 * 4. A toggle change goes to its UIMenuOne, which restyles the tab; the one turned on then calls
 * UIMenu::SelectOne, which shows its page and has the old one hidden through the page move's
 * callback. nowOne records the current tab, and showing, closing and refreshing all go by it.
 * InitMenu must follow Build before the bar is used, since it assigns the numbers and sets nowOne.
 */
#include "screens/UIMenu.h"

#include "app/AnimAssets.h"
#include "app/CFunc.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/UILook.h"
#include "content/XMLRoot.h"
#include "platform/CAnalytics.h"
#include "screens/HomeUICon.h"
#include "screens/MyListScrollView.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIMain.h"
#include "screens/seams/ComicScreens.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr char const* kOnColor = "323232";
constexpr char const* kOffColor = "B9B9CB";

// The width in canvas units, not pixels. InitMenu uses it to park a page one screen to the side;
// without a scaler it is 1080.
float reference_width()
{
    if (UIMain::inst && UIMain::inst->cScaler)
        return UIMain::inst->cScaler->reference_resolution().x;
    return float(UIMain::defaultUIWidth);
}

UIMenuOne* make_tab(GameObject* bar, char const* name, float x, char const* icon, ToggleGroup* group, bool on)
{
    GameObject* go = ui_rect(name, bar, {{360, float(Fun::MenuHeight)}, {x, 0}, {0.5f, 0.5f}});
    go->add_component<RaycastArea>();
    auto* glyph = AnimAssets::CreateSkeleton("lineImage", go, {{100, 100}, {0, 28}}, icon);
    Text* caption = ui_text("txtName", go, {{300, 50}, {0, -46}}, "", 34, UILook::TextMuted());
    caption->set_horizontal_wrap(HorizontalWrap::Overflow);
    ui::Image* dot = ui_image("tipIcon", go, {{22, 22}, {40, 58}}, hex_color("FF4D5E"), circle_sprite(22));
    dot->game_object()->set_active(false);

    // The toggle is added before UIMenuOne because on_pointer_click counts on the toggle having
    // handled the tap first.
    auto* toggle = go->add_component<Toggle>();
    toggle->set_tint_enabled(false);
    // The starting state is set silently and before the listener exists, so building the bar
    // selects no page.
    toggle->set_is_on_without_notify(on);
    toggle->set_group(group);
    auto* one = go->add_component<UIMenuOne>();
    one->menuToggle = toggle;
    one->txtName = caption;
    one->lineImage = glyph;
    one->tipIcon = dot->game_object();
    Handle<UIMenuOne> self(one);
    toggle->on_value_changed().add_listener([self](bool isOn) {
        if (auto* tab = self.get())
            tab->OnValueChange(isOn);
    });
    return one;
}

} // namespace

// [UIMenuOne]

void UIMenuOne::InitMenuOne(int no, std::string const& name, RectTransform* r)
{
    menuNo = no;
    if (auto* t = txtName.get())
        t->set_text(name);
    targetRectTransform = r;
    // The tab may already be on from Build, so the icon follows the toggle instead of assuming
    // off.
    bool on = menuToggle && menuToggle->is_on();
    DoAnimation(0, on ? "kai" : "guan", false, 0);
    FitCaption();
}

void UIMenuOne::start()
{
    bool on = menuToggle && menuToggle->is_on();
    DoAnimation(0, on ? "kai" : "guan", false, 0);
    if (auto* t = txtName.get())
        t->set_color(hex_color(on ? kOnColor : kOffColor));
    FitCaption();
}

// Sets the caption's width to that of its text and keeps its height. It has to run again after the
// text changes, as InitMenuOne does.
void UIMenuOne::FitCaption()
{
    if (auto* t = txtName.get())
        rect_of(t)->set_size_delta({t->preferred_width(), rect_of(t)->size_delta().y});
}

void UIMenuOne::OnValueChange(bool isOn)
{
    // Recorded even without focus, so the click handler can tell that this frame's tap caused the
    // change. An unfocused change leaves the toggle switched but the page as it was.
    m_changedFrame = Time::frame_count();
    if (!Engine::instance().focused())
        return;
    ApplyValue(isOn);
}

// Handles a tap on a tab that is already on. If a tap turns the tab on in frame 100, the frames
// match and nothing more happens; a second tap in frame 160 calls OnValueChange(true), and
// SelectOne then scrolls to the top.
void UIMenuOne::on_pointer_click(PointerEventData& e)
{
    // The toggle, an earlier component of this object, has handled the tap already.
    Toggle* toggle = menuToggle.get();
    if (e.button != PointerButton::Left || !toggle || !toggle->is_on() || m_changedFrame == Time::frame_count())
        return;
    OnValueChange(true);
}

void UIMenuOne::ApplyValue(bool isOn)
{
    DoAnimation(0, isOn ? "kai" : "guan", false, 0);
    if (auto* t = txtName.get())
        t->set_color(hex_color(isOn ? kOnColor : kOffColor));
    // Both the tab going off and the one coming on get here; only the latter selects, so one
    // switch moves the pages once.
    if (isOn && UIMain::inst && UIMain::inst->uiMenu)
        UIMain::inst->uiMenu->SelectOne(this);
    FitCaption();
}

void UIMenuOne::DoAnimation(int trackIndex, std::string const& animName, bool loop, float delay)
{
    // The name is kept even when there is no skeleton to play it.
    m_animation = animName;
    auto* icon = lineImage.get();
    if (!icon || !icon->has_skeleton())
        return;
    icon->skeleton()->set_to_setup_pose();
    // add_animation queues behind whatever is on the track, so the tracks are cleared first to let
    // the new animation start at once.
    icon->state()->clear_tracks();
    icon->invalidate();
    icon->state()->add_animation(trackIndex, animName, loop, delay);
}

// [UIMenu]

UIMenu* UIMenu::Build(GameObject* parent)
{
    GameObject* bar = create_ui_object("UIMenu", parent);
    RectTransform* rt = rect_of(bar);
    rt->set_anchors({0, 0}, {1, 0});
    rt->set_pivot({0.5f, 0});
    rt->set_size_delta({0, float(Fun::MenuHeight)});
    rt->set_anchored_position({0, 0});
    ui::Image* bg = bar->add_component<ui::Image>();
    bg->set_color(UILook::Page());
    ui::Image* line = ui_image("Line", bar, {{0, 2}, {0, 0}, {0.5f, 1}, {0.5f, 1}}, hex_color("E8E8EE"));
    rect_of(line)->set_anchors({0, 1}, {1, 1});

    auto* group = bar->add_component<ToggleGroup>();
    group->set_allow_switch_off(false);
    auto* menu = bar->add_component<UIMenu>();
    menu->tgroup = group;
    menu->menu1 = make_tab(bar, "menu1", -360, "tab_comic", group, false);
    // The home tab is built on, matching the nowOne that InitMenu sets.
    menu->menu2 = make_tab(bar, "menu2", 0, "tab_home", group, true);
    menu->menu4 = make_tab(bar, "menu4", 360, "tab_mine", group, false);
    bar->set_active(false);
    return menu;
}

// Null for an unknown number, including the 0 that SelectOne uses for no previous tab, and for a
// page that does not exist yet.
RectTransform* UIMenu::PageOf(int menuNo)
{
    switch (menuNo) {
    case 1:
        return comic_screens() ? comic_screens()->ComicTabRect() : nullptr;
    case 2:
        return HomeUICon::inst ? HomeUICon::inst->theRectTransform.get() : nullptr;
    case 4:
        return MyListScrollView::inst ? MyListScrollView::inst->theRectTransform.get() : nullptr;
    default:
        return nullptr;
    }
}

void UIMenu::ShowPage(int menuNo)
{
    switch (menuNo) {
    case 1:
        if (auto* comics = comic_screens())
            comics->MenuShowMain();
        break;
    case 2:
        if (HomeUICon::inst)
            HomeUICon::inst->MenuShowMain();
        break;
    case 4:
        if (MyListScrollView::inst)
            MyListScrollView::inst->MenuShowMain();
        break;
    default:
        break;
    }
}

void UIMenu::HidePage(int menuNo)
{
    switch (menuNo) {
    case 1:
        if (auto* comics = comic_screens())
            comics->CloseUI();
        break;
    case 2:
        if (HomeUICon::inst)
            HomeUICon::inst->CloseUI();
        break;
    case 4:
        if (MyListScrollView::inst)
            MyListScrollView::inst->Close();
        break;
    default:
        break;
    }
}

void UIMenu::InitMenu()
{
    theRectTransform = rect_of(game_object());
    if (menu1)
        menu1->InitMenuOne(1, Language::GetLang(1219), PageOf(1));
    if (menu2)
        menu2->InitMenuOne(2, Language::GetLang(1210), PageOf(2));
    if (menu4)
        menu4->InitMenuOne(4, Language::GetLang(1213), PageOf(4));
    // Set before any toggle is switched, so that opening on tab 1 runs through SelectOne as a move
    // from tab 2.
    nowOne = menu2;
    lastOne = menu2;
    // Page 4 waits one reference width to the right, at x = 1080 on the default canvas; its y is
    // kept.
    if (auto* works = PageOf(4))
        works->set_anchored_position({reference_width(), works->anchored_position().y});
    game_object()->set_active(true);
    if (auto* group = tgroup.get()) {
        group->set_allow_switch_off(false);
        tgroupBg = group->game_object()->get_component<ui::Image>();
    }
    int open = XMLRoot::inst ? XMLRoot::inst->Config().default_open : configJson().default_open;
    if (open == 0) {
        if (auto* comics = menu1.get()) {
            comics->menuToggle->set_is_on(true);
            // Without focus the toggle's handler did nothing; switch anyway so that the bar and
            // the page shown agree.
            if (nowOne.get() != comics)
                comics->ApplyValue(true);
        }
        ShowPage(1);
    } else if (open == 1) {
        // This tab is on since Build, so the page is shown directly below and does not wait for a
        // toggle change.
        if (menu2)
            menu2->menuToggle->set_is_on(true);
        ShowPage(2);
    } else {
        // Other values open no page here; the bar is visible and nowOne stays on the home tab.
        return;
    }
    newRectTransform = nowOne ? PageOf(nowOne->menuNo) : nullptr;
}

void UIMenu::SelectOne(UIMenuOne* one)
{
    if (!one)
        return;
    // Choosing the current tab again moves no page. Both the home and the comic lists are asked to
    // scroll up, whichever tab is current.
    if (one == nowOne.get()) {
        if (HomeUICon::inst)
            HomeUICon::inst->SmoothToTop();
        if (auto* comics = comic_screens())
            comics->SmoothToTop();
        return;
    }
    if (UIMain::inst) {
        UIMain::inst->StopGuideEffect();
        if (UIMain::inst->themeDetailUI)
            UIMain::inst->themeDetailUI->Close();
    }
    UIMenuOne* old = nowOne.get();
    int oldNo = old ? old->menuNo : 0;
    oldRectTransform = PageOf(oldNo);
    // The gear belongs to page 4 and is hidden on leaving it.
    if (oldNo == 4 && UIMain::inst && UIMain::inst->btnSetup)
        UIMain::inst->btnSetup->game_object()->set_active(false);
    lastOne = old;
    nowOne = one;
    ShowPage(one->menuNo);
    newRectTransform = PageOf(one->menuNo);
    if (CAnalytics::inst)
        CAnalytics::inst->OnMenuClick(one->menuNo);
    // The flag tells whether the new number is higher: true from 2 to 4, false from 4 to 1. The
    // callback copies oldNo because nowOne already names the new tab.
    CFunc::UIPageMove(oldRectTransform, newRectTransform, oldNo < one->menuNo, [oldNo] { HidePage(oldNo); });
}

// Before InitMenu there is no current tab, so only the bar appears. Afterwards the page that was
// current when Close ran comes back.
void UIMenu::ShowMain()
{
    game_object()->set_active(true);
    if (nowOne)
        ShowPage(nowOne->menuNo);
    if (UIMain::inst) {
        UIMain::inst->CheckMyBtnTip();
        UIMain::inst->SetBtnSetup();
    }
}

// nowOne is left alone so that ShowMain can restore the same tab.
void UIMenu::Close()
{
    if (nowOne)
        HidePage(nowOne->menuNo);
    game_object()->set_active(false);
}

// Refreshes by showing the page again, and only while tab 4 is current; otherwise SelectOne shows
// it when the tab is next chosen.
void UIMenu::RefreshMyUI()
{
    if (nowOne && nowOne->menuNo == 4)
        ShowPage(4);
}

void UIMenu::RefreshMainUI()
{
    if (nowOne && nowOne->menuNo == 2)
        ShowPage(2);
}
