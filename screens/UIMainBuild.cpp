// UIMain, building the interfaces that the bundles "ui/uimain.ui" and "ui/uishare.ui" name: the
// main canvas with its pages, tab bar, gear, hint, dialogs, loading screen and busy overlay, in
// drawing order (later siblings in front).

#include "screens/UIMain.h"

#include "app/Fun.h"
#include "app/Language.h"
#include "app/LoadingUI.h"
#include "app/PhoneSetTip.h"
#include "app/UILook.h"
#include "app/UISoftboot.h"
#include "app/UITextHint.h"
#include "app/UITishi.h"
#include "app/UIYesNo.h"
#include "content/WWWRoot.h"
#include "data/UINetErr.h"
#include "painting/SvgLoadUI.h"
#include "painting/UIGame.h"
#include "platform/AdUnlock.h"
#include "screens/AchievePage.h"
#include "screens/AgeAppropriateTips.h"
#include "screens/BackKeyWindow.h"
#include "screens/HomeUICon.h"
#include "screens/MyListScrollView.h"
#include "screens/QQPortalAward.h"
#include "screens/SettingUI.h"
#include "screens/ThemeDetailUI.h"
#include "screens/UIAddictionPrevention.h"
#include "screens/UIFeedBack.h"
#include "screens/UIPingJia.h"
#include "screens/UIFinish.h"
#include "screens/UILogin.h"
#include "screens/UIMenu.h"
#include "screens/UISvgInfo.h"
#include "screens/UIUpdate.h"
#include "screens/UIWenJuan.h"
#include "screens/seams/ComicScreens.h"
#include "screens/seams/ComicStory.h"
#include "screens/seams/RewardPanels.h"

#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuild.h"

using namespace engine;
using namespace engine::ui;

namespace {

constexpr int kUiLayer = 5;

GameObject* root_canvas(std::string const& name, Handle<Component> camera, int order)
{
    GameObject* root = GameObject::create<RectTransform>(name);
    root->set_layer(kUiLayer);
    auto* canvas = root->add_component<Canvas>();
    if (camera)
        canvas->set_world_camera(camera);
    canvas->set_sorting_order(order);
    auto* scaler = root->add_component<CanvasScaler>();
    scaler->set_scale_mode(ScaleMode::ScaleWithScreenSize);
    scaler->set_reference_resolution({float(UIMain::defaultUIWidth), float(UIMain::defaultUIHeight)});
    scaler->set_match_width_or_height(0);
    return root;
}

GameObject* build_main(Handle<Component> camera)
{
    GameObject* root = root_canvas("UIMain", camera, 0);
    auto* ui = root->add_component<UIMain>();
    ui->cScaler = root->get_component<CanvasScaler>();
    ui->fitRect = rect_of(ui_stretch("fitRect", root));

    ui->mainScrollView = HomeUICon::Build(root);
    ComicScreens* comics = comic_screens();
    if (comics)
        comics->CreateComicTab(*ui, root);
    ui->myScrollView = MyListScrollView::Build(root);
    // The painting screen lies over the pictures and under the tab bar's place; it shows alone.
    ui->themeDetailUI = ThemeDetailUI::Create(root);
    if (comics)
        comics->CreateComicDetail(*ui, root);
    // The achievement page is a page like the theme page, under the dialogs.
    if (auto* rewards = engine::seam<RewardPanels>())
        ui->uiAchieve = rewards->CreateAchieve(root);
    ui->uiGame = UIGame::Create(root);
    // The zoom into painting lies over the painting screen, which prepares behind it.
    if (comics)
        comics->CreateTransition(*ui, root);
    ui->uiSvgLoad = SvgLoadUI::Create(root);
    ui->uiFinish = UIFinish::Create(root);
    ui->uiMenu = UIMenu::Build(root);
    ui->uiAdUnlock = AdUnlock::Create(root);
    ui->uiSvgInfo = UISvgInfo::Create(root);
    ui->menuRect = rect_of(ui->uiMenu.get());
    ui->uiLogin = UILogin::Create(root);
    ui->ageTips = AgeAppropriateTips::Create(root);
    UISoftboot::Create(root);

    // The gear of the my-works page, top right.
    ui::Image* gear_face = ui_image("btnSetup", root, {{120, 120}, {-80, -90}, {1, 1}}, Color::clear());
    Text* gear_icon = ui_icon("Icon", gear_face->game_object(), {{120, 120}}, 0xf013, 64, UILook::TextDark());
    gear_icon->set_raycast_target(false);
    auto* gear = gear_face->game_object()->add_component<Button>();
    gear->set_target_graphic(gear_icon);
    ui->btnSetup = gear;
    gear_face->game_object()->set_active(false);
    ui::Image* tip = ui_rounded("setTipBg", root, {{375, 80}, {-60, -180}, {1, 1}, {1, 1}}, UILook::TextDark(), 16);
    Text* tip_text = ui_text("setTipTxt", tip->game_object(), {{351, 60}}, "", 32, Color::white());
    ui->setTipBg = tip;
    ui->setTipTxt = tip_text;

    // The tap-a-picture hint: a hand over the home grid; it never takes touches.
    GameObject* guide = ui_stretch("oGuideCanves", root);
    Text* hand = ui_icon("oGuideItem", guide, {{140, 140}}, 0xf25a, 110, UILook::Accent());
    hand->set_raycast_target(false);
    rect_of(hand)->set_pivot({0.3f, 0.9f});
    ui->oGuideCanves = guide;
    ui->oGuideItem = rect_of(hand);
    guide->set_active(false);

    ui->uiSetting = SettingUI::Create(root);
    ui->uiFeedBack = UIFeedBack::Create(root);
    ui->uipingjia = UIPingJia::Create(root);
    ui->uiWenJuan = UIWenJuan::Create(root);
    ui->uiPortalAward = QQPortalAward::Create(root);
    if (comics)
        comics->CreateCommentPanel(*ui, root);

    ui->uiTishi = UITishi::Create(root);
    ui->uiLoading = LoadingUI::Create(root);
    ui->uiNetErr = UINetErr::Create(root);
    ui->uiUpdate = UIUpdate::Create(root);
    // The minors' notice lies over the real-name form.
    ui->uiaddPrevent = UIAddictionPrevention::Create(root);
    ui->uiYN = UIYesNo::Create(root);
    ui->phoneSet = PhoneSetTip::Create(root);
    if (auto* rewards = engine::seam<RewardPanels>()) {
        ui->uiSignIn = rewards->CreateSignIn(root);
        ui->uiCdKey = rewards->CreateCdKey(root);
        ui->uiAwardTip = rewards->CreateAwardTip(root);
    }

    // The story players lie over every page and dialog above; the busy cover over them.
    if (auto* story = engine::seam<ComicStory>())
        story->CreateStoryPlayers(*ui, root);

    // The busy overlay: a dim cover with a turning ring that takes every touch.
    GameObject* busy = ui_stretch("loadUI", root);
    busy->add_component<ui::Image>()->set_color(UILook::Backdrop(0.35f));
    Text* ring = ui_icon("loadIcon", busy, {{160, 160}}, 0xf1ce, 110, Color::white());
    ring->set_raycast_target(false);
    ui->loadUI = busy;
    ui->loadIcon = rect_of(ring);
    busy->set_active(false);

    ui->uiTextHint = UITextHint::Create(root);
    return root;
}

} // namespace

GameObject* UIMain::Instantiate(std::string const& asset, Handle<Component> camera)
{
    if (asset == "UIMain")
        return build_main(camera);
    if (asset == "UIShare")
        return root_canvas("UIShare", camera, 1);
    Log::error("UIMain: no interface named \"" + asset + "\"");
    return nullptr;
}

namespace {

// The interface a bundle names, built and named; null (with `error` logged) without a bundle.
GameObject* build_bundle(std::string const& url, std::string const& name, char const* error, Handle<Component> camera)
{
    auto www = WWWRoot::inst ? WWWRoot::inst->Get(url) : nullptr;
    if (!www || www->failed() || !www->assetBundle || www->assetBundle->GetAllAssetNames().empty()) {
        Log::error(error);
        return nullptr;
    }
    GameObject* object = UIMain::Instantiate(www->assetBundle->GetAllAssetNames().front(), camera);
    if (object)
        object->set_name(name);
    return object;
}

} // namespace

bool UIMain::InitUIRes(Handle<Component> camera)
{
    GameObject* main = build_bundle("ui/uimain.ui", "UIMain", "uimain init failed ! (uimain加载失败了!)", camera);
    if (main && main->get_component<UIMain>())
        inst = main->get_component<UIMain>();
    build_bundle("ui/uishare.ui", "UIShare", "uishare init failed ! (uishare加载失败了!)", camera);
    if (!inst)
        return false;
    inst->InitFirstUI();
    return true;
}

void UIMain::OnAppResume()
{
    if (auto* login = uiLogin.get(); login && login->qqdata.empty())
        ShowLoadUI(false);
    initDeepLink();
}
