#include "screens/UIMain.h"

#include "app/DragScrollView.h"
#include "app/Fun.h"
#include "app/Language.h"
#include "app/LoadingUI.h"
#include "app/PhoneSetTip.h"
#include "app/SwiperGrid.h"
#include "app/UITextHint.h"
#include "app/UITishi.h"
#include "app/UIYesNo.h"
#include "content/LoadRoot.h"
#include "data/ABData.h"
#include "data/DB.h"
#include "data/NetLiving.h"
#include "data/UINetErr.h"
#include "data/UserData.h"
#include "painting/CGameMain.h"
#include "painting/SvgLoadUI.h"
#include "painting/UIGame.h"
#include "platform/AdUnlock.h"
#include "platform/CAnalytics.h"
#include "screens/AchievePage.h"
#include "screens/BackKeyWindow.h"
#include "screens/HomeUICon.h"
#include "screens/MyListScrollView.h"
#include "screens/QQPortalAward.h"
#include "screens/SettingUI.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIAddictionPrevention.h"
#include "screens/UIFeedBack.h"
#include "screens/UIFinish.h"
#include "screens/UILogin.h"
#include "screens/UIMenu.h"
#include "screens/UIPingJia.h"
#include "screens/UISvgInfo.h"
#include "screens/UIUpdate.h"
#include "screens/UIWenJuan.h"
#include "screens/seams/AchieveRewards.h"
#include "screens/seams/ComicScreens.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <array>

using engine::Handle;

namespace {

void show(engine::GameObject* object, bool on)
{
    if (object && object->active_self() != on)
        object->set_active(on);
}

template<typename T>
void hide(Handle<T> const& panel)
{
    if (auto* p = panel.get())
        show(p->game_object(), false);
}

bool in_guide_bucket() { return ABData::getAB(ABKeys::GuideEffect) == 0; }

} // namespace

// [SECTION] Set-up and canvas

void UIMain::awake()
{
    inst = this;
}

void UIMain::on_destroy()
{
    if (inst.get() == this)
        inst.reset();
}

void UIMain::start()
{
    hide(uiGame);
    hide(uiMenu);
    hide(uiSvgInfo);
    hide(uiFinish);
    hide(uiSetting);
    hide(uipingjia);
    hide(uiTishi);
    show(loadUI.get(), false);
    hide(themeDetailUI);
    hide(uiAdUnlock);
    if (auto* yn = uiYN.get(); yn && !yn->inited)
        show(yn->game_object(), false);
    if (auto* txt = setTipTxt.get()) {
        txt->set_text(Language::GetLang(1113));
        if (auto* bg = setTipBg.get())
            engine::ui::rect_of(bg)->set_size_delta({375, txt->preferred_height() + 24});
    }
    if (auto* bg = setTipBg.get())
        show(bg->game_object(), false);
}

bool UIMain::IsPadScreen(int w, int h) { return h > 0 && float(w) / float(h) > pad_rate; }

int UIMain::UIHeight() const
{
    auto& e = engine::Engine::instance();
    int w = e.screen_width();
    if (w == 0)
        return 0;
    return e.screen_height() * UIWidth() / w;
}

void UIMain::FitCanvas()
{
    auto& e = engine::Engine::instance();
    auto* scaler = cScaler.get();
    if (scaler)
        scaler->set_enabled(false);
    w_h_rate = e.screen_height() > 0 ? float(e.screen_width()) / float(e.screen_height()) : 0;
    isPad = w_h_rate > pad_rate;
    if (scaler) {
        scaler->set_reference_resolution(isPad ? engine::Vec2(padUIWidth, padUIHeight)
                                               : engine::Vec2(defaultUIWidth, defaultUIHeight));
        scaler->set_enabled(true);
    }
}

void UIMain::InitFirstUI()
{
    if (auto* loading = uiLoading.get())
        loading->InitLoadingUI();
}

void UIMain::init()
{
    if (inited)
        return;
    FitCanvas();
    if (auto* gear = btnSetup.get()) {
        Handle<UIMain> self(this);
        gear->on_click().set_listener([self] {
            if (auto* root = self.get())
                root->onbtnSetup(root->btnSetup ? root->btnSetup->game_object() : nullptr);
        });
    }
    if (auto* p = uiGame.get())
        p->InitUIGame();
    if (auto* p = themeDetailUI.get())
        p->InitData();
    if (auto* p = mainScrollView.get())
        p->InitScrollMain();
    if (auto* p = myScrollView.get())
        p->InitMyScrollMain();
    if (auto* comics = comic_screens())
        comics->InitScrollMain();
    if (auto* p = uiSvgLoad.get())
        p->initUI();
    if (CGameMain::inst)
        CGameMain::inst->CloseMagicPaint();
    RefreshUserInfo();
    inited = true;
    if (auto* menu = uiMenu.get())
        menu->InitMenu();
    StartNetLoad();
    if (auto* gear = btnSetup.get())
        show(gear->game_object(), false);
}

void UIMain::ShowLoadUI(bool on) { show(loadUI.get(), on); }

void UIMain::update()
{
    checkKeyCode();
    if (loadUI && loadUI->active_in_hierarchy()) {
        if (auto* icon = loadIcon.get()) {
            engine::Vec3 e = icon->local_euler_angles();
            icon->set_local_euler_angles({e.x, e.y, e.z - 3});
        }
    }
}

// [SECTION] Window register

std::string& UIMain::WindowType(int level)
{
    switch (level) {
    case 1:
        return nowWindowType1;
    case 2:
        return nowWindowType2;
    case 3:
        return nowWindowType3;
    default:
        return nowWindowType4;
    }
}

std::span<UIMain::BackKeyRow const> UIMain::BackKeyTable()
{
    // A window without an action of its own is closed like a dialog, so that the next press
    // does not act on what lies beneath a window still on screen.
    static std::array<BackKeyRow, 17> const rows{{
        {4, "UIYesNo",
         [](UIMain& m) {
             if (m.uiYN)
                 m.uiYN->Close();
         }},
        {4, "AwardTip",
         [](UIMain& m) {
             if (m.uiAwardTip)
                 m.uiAwardTip->OnBackKey();
         }},
        {4, "UIPingJia",
         [](UIMain& m) {
             if (m.uipingjia)
                 m.uipingjia->Close();
         }},
        {4, "UICDKey",
         [](UIMain& m) {
             if (m.uiCdKey)
                 m.uiCdKey->OnBackKey();
         }},
        {4, "UIFeedBack",
         [](UIMain& m) {
             if (m.uiFeedBack)
                 m.uiFeedBack->Close();
         }},
        {4, "UIWenJuan",
         [](UIMain& m) {
             if (m.uiWenJuan)
                 m.uiWenJuan->Close();
         }},
        {4, "UICommentPanel",
         [](UIMain& m) {
             if (auto* comics = comic_screens())
                 comics->CloseCommentPanel();
         }},
        {4, "QQPortalAward",
         [](UIMain& m) {
             if (m.uiPortalAward)
                 m.uiPortalAward->Close();
         }},
        {3, "SVGWrapper",
         [](UIMain& m) {
             // Leaving through the painting screen when it is there, else through the engine.
             if (m.uiGame)
                 m.uiGame->OnBack("keyback");
             else if (CGameMain::inst)
                 CGameMain::inst->OnBackWithoutScreen("keyback");
             if (m.uiFinish)
                 m.uiFinish->Close();
         }},
        {3, "UISetting",
         [](UIMain& m) {
             if (m.uiSetting)
                 m.uiSetting->onbtnHome();
         }},
        {3, "UISvgInfo",
         [](UIMain& m) {
             if (m.uiSvgInfo)
                 m.uiSvgInfo->onbtnClose(nullptr);
         }},
        {3, "AdUnlock",
         [](UIMain& m) {
             if (m.uiAdUnlock)
                 m.uiAdUnlock->Close();
         }},
        {3, "SignIn",
         [](UIMain& m) {
             if (m.uiSignIn)
                 m.uiSignIn->OnBackKey();
         }},
        {3, "AchieveAward",
         [](UIMain& m) {
             if (m.uiAchieve)
                 m.uiAchieve->OnCloseAward();
         }},
        {2, "ThemeDetailUI",
         [](UIMain& m) {
             if (m.themeDetailUI)
                 m.themeDetailUI->OnClickBack();
         }},
        {2, "ComicDetailUI",
         [](UIMain& m) {
             if (auto* comics = comic_screens())
                 comics->OnClickBackBtn();
         }},
        {2, "AchieveUI",
         [](UIMain& m) {
             if (m.uiAchieve)
                 m.uiAchieve->OnClickBack();
         }},
    }};
    return rows;
}

void UIMain::checkKeyCode()
{
    if (!engine::Input::back_pressed())
        return;
    if (t && t->active_in_hierarchy())
        return;
    if (auto* comics = comic_screens(); comics && comics->TransitionShown())
        return;
    for (int level = 4; level >= 1; --level) {
        std::string& slot = WindowType(level);
        if (slot.empty())
            continue;
        std::string name = slot;
        slot.clear();
        for (auto const& row : BackKeyTable()) {
            if (name == row.name) {
                if (row.action)
                    row.action(*this);
                break;
            }
        }
        return;
    }
    engine::Log::info("UIMain: back key on the main screen, quitting");
    engine::Engine::instance().request_quit();
}

// [SECTION] Gear, hint, rating

void UIMain::TurnGear(float z)
{
    auto* gear = btnSetup.get();
    if (!gear)
        return;
    engine::Transform& tr = gear->transform();
    engine::TweenManager::kill(&tr);
    engine::Vec3 e = tr.local_euler_angles();
    engine::do_local_rotate(tr, {e.x, e.y, z}, 0.3f);
}

void UIMain::onbtnSetup(engine::GameObject*)
{
    if (auto* setting = uiSetting.get())
        setting->InitSettingUI();
    if (CAnalytics::inst)
        CAnalytics::inst->OnMenuClick(5);
    TurnGear(180);
}

void UIMain::OnSettingClose() { TurnGear(0); }

void UIMain::SetBtnSetup()
{
    if (auto* gear = btnSetup.get()) {
        bool works = myScrollView && myScrollView->game_object()->active_in_hierarchy();
        show(gear->game_object(), works);
    }
}

void UIMain::SetSetupBtnColor(float r, float g, float b)
{
    if (auto* gear = btnSetup.get()) {
        // The gear's face is clear: the tint belongs to its icon.
        if (auto* icon = gear->target_graphic())
            icon->set_color({r, g, b, 1});
    }
}

void UIMain::CheckMyBtnTip()
{
    if (auto* menu = uiMenu.get(); menu && menu->menu4 && menu->menu4->tipIcon)
        show(menu->menu4->tipIcon.get(), false);
}

void UIMain::RefreshUserInfo()
{
    CheckMyBtnTip();
    if (auto* works = myScrollView.get(); works && works->userInfo)
        works->userInfo->RefreshUserInfo();
}

void UIMain::InitDelayTime()
{
    if (in_guide_bucket())
        lastVisitDelaytime = engine::Time::time() + delay_time;
}

void UIMain::CheckPlayGuideEffect()
{
    if (!aGuideList)
        return;
    if (aGuideList->empty()) {
        aGuideList.reset();
        show(oGuideCanves.get(), false);
        return;
    }
    if (auto* form = uiaddPrevent.get(); form && form->Showing())
        return;
    GuideStep step = aGuideList->front();
    aGuideList->erase(aGuideList->begin());
    bool shown = oGuideCanves && oGuideCanves->active_in_hierarchy();
    PlayGuideStep(step, shown);
}

void UIMain::PlayGuideStep(GuideStep const& step, bool jump)
{
    Handle<UIMain> self(this);
    Handle<engine::ui::RectTransform> cell = step.cell;
    auto bump = [self, cell] {
        auto* rt = cell.get();
        if (!rt)
            return;
        engine::PunchSettings punch;
        punch.vibrato = 1;
        punch.elasticity = 1;
        auto reset = [cell] {
            if (auto* c = cell.get())
                c->set_local_scale(engine::Vec3::one());
        };
        engine::do_punch_scale(*rt, {-0.2f, -0.2f, -0.2f}, 0.2f, punch)
            .on_complete([self, reset] {
                reset();
                if (auto* root = self.get())
                    root->CheckPlayGuideEffect();
            })
            .on_kill(reset);
    };
    auto* hand = oGuideItem.get();
    if (jump && hand) {
        engine::do_local_jump(*hand, {step.position.x, step.position.y, 0}, 150, 1, 0.6f).on_complete(bump);
        return;
    }
    if (hand)
        hand->set_local_position({step.position.x, step.position.y, hand->local_position().z});
    show(oGuideCanves.get(), true);
    bump();
}

void UIMain::StopGuideEffect()
{
    if (!in_guide_bucket())
        return;
    if (aGuideList) {
        for (auto const& step : *aGuideList)
            engine::TweenManager::kill(step.cell);
        aGuideList.reset();
        show(oGuideCanves.get(), false);
        if (auto* hand = oGuideItem.get())
            engine::TweenManager::kill(hand);
    }
    InitDelayTime();
}

bool UIMain::CheckOpenPingJia(int nType)
{
    UserData* user = UserData::inst.get();
    if (!user)
        return false;
    int asked = user->nIsPingJia;
    if (asked == 1)
        return false;
    if (nType == 0) {
        Fun::Log("nIsPingJia:" + std::to_string(asked)
                 + "==完成模板大于3张======IOS和安卓都弹出=finishNum=" + std::to_string(int(user->finishNum)));
    }
    bool due = asked == 0 || (asked == -1 && Fun::GetServerDate() > user->PingJiaCloseTime.get());
    if (!due || !uipingjia)
        return false;
    uipingjia->OnShowUI(nType);
    return true;
}

// [SECTION] Login sync

void UIMain::StartNetLoad()
{
    UserData* user = UserData::inst.get();
    NetLiving* hero = NetLiving::inst.get();
    if (!user || !hero || !DB::inst) {
        RefreshUI();
        return;
    }
    auto& up = user->Local2Www.ref();
    auto& down = user->Www2Local.ref();
    if (hero->na == 0)
        hero->na = int(up.size() + down.size());
    MyUserInfo* header = myScrollView ? myScrollView->userInfo.get() : nullptr;
    if (!up.empty() || !down.empty()) {
        bool upload = !up.empty();
        auto& list = upload ? up : down;
        ++hero->nn;
        if (header)
            header->ShowLoginBar();
        int id = list.front();
        list.erase(list.begin());
        start_step(upload ? DB::inst->saveOneHis(id) : DB::inst->readOneHis(id));
        return;
    }
    RefreshUI();
}

void UIMain::NetLoadError(int iwhere, int mbid)
{
    if (UserData* user = UserData::inst.get()) {
        auto& list = iwhere == 1 ? user->Local2Www.ref() : user->Www2Local.ref();
        if (std::find(list.begin(), list.end(), mbid) == list.end())
            list.push_back(mbid);
    }
    RefreshUI();
    if (auto* header = myScrollView ? myScrollView->userInfo.get() : nullptr)
        header->ShowLoginError(Language::GetLang(1133));
}

void UIMain::RefreshUI()
{
    if (NetLiving::inst)
        NetLiving::inst->ResetFinishNum();
    auto* works = myScrollView.get();
    if (works && works->userInfo) {
        if (auto* achievements = engine::seam<AchieveRewards>())
            achievements->InitAchieveXML();
    }
    if (works) {
        works->NeedReloadData();
        if (works->game_object()->active_in_hierarchy() && uiMenu)
            uiMenu->RefreshMyUI();
    }
}
