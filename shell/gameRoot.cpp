/*
 * Drives the app's life from the root object: start-up, periodic saving, and focus and pause
 * changes. awake() publishes the root through its handle and seams, start() prepares the camera
 * and containers and then adds the managers, and the loader later calls back through InitUIRes,
 * initPlayerData and xmlFinish, the last of which brings up the painting component and main
 * interface. From then on update() saves on a timer, while focus loss forces a fuller save. Most
 * steps check that the manager they need exists, because callbacks and saves can come before it
 * does.
 */
#include "shell/gameRoot.h"

#include "comics/PlotManager.h"

#include "app/CEffectPools.h"
#include "app/CPlayerSound.h"
#include "app/CameraFit.h"
#include "app/FunManager.h"
#include "app/LoadingUI.h"
#include "app/globalData.h"
#include "content/LoadRoot.h"
#include "content/WWWRoot.h"
#include "content/XMLRoot.h"
#include "content/configJson.h"
#include "data/CWebRequest.h"
#include "data/DB.h"
#include "data/NetLiving.h"
#include "data/UserData.h"
#include "data/tbl_db.h"
#include "painting/CGameMain.h"
#include "painting/InputRoot.h"
#include "platform/CAnalytics.h"
#include "platform/CVornel.h"
#include "platform/RMSDK/AdsManager.h"
#include "rewards/AchieveManager.h"
#include "screens/UILogin.h"
#include "screens/UIMain.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Seam.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>

void gameRoot::awake()
{
    inst = this;
    engine::install_seam<LoaderHost>(this);
    engine::install_seam<PlatformRoot>(this);
    engine::install_seam<PaintingRoot>(this);
    engine::Time::set_target_frame_rate(60);
    // Gives on_application_pause a starting point in case a resume arrives with no pause before
    // it.
    pauseBeginTime = engine::Time::realtime_since_startup();
    engine::Log::info("游戏开始初始化");
    // The Android side delivers the WeChat login answer to this object by name.
    register_message("weChatLogin", [this](std::string const& code) { weChatLogin(code); });
}

void gameRoot::on_destroy()
{
    engine::uninstall_seam<LoaderHost>(this);
    engine::uninstall_seam<PlatformRoot>(this);
    engine::uninstall_seam<PaintingRoot>(this);
    AchieveManager::Destroy();
}

void gameRoot::start()
{
    globalData::lang = "zh";
    setCamera();
    soundContainer = engine::GameObject::create("_soundContainer");
    effectContainer = engine::GameObject::create("_effectContainer");
    // Handed over before AddManagers runs, so the managers find the sound container in place.
    CPlayerSound::soundContainer = soundContainer;
    // The bridge assigns its own handler; the root adds beside it, so neither replaces the other.
    engine::Handle<gameRoot> self(this);
    RMSDK::AdsManager::onGetAdvertismentID.add([self](std::string const& id) {
        if (gameRoot* root = self.get())
            root->GetGoogleId(id);
    });
    AddManagers();
}

void gameRoot::AddManagers()
{
    // The fixed order; each manager is added before the next.
    game_object()->add_component<WWWRoot>();
    game_object()->add_component<FunManager>();
    game_object()->add_component<CEffectPools>();
    game_object()->add_component<CAnalytics>()->InitAnalytic();
    game_object()->add_component<CWebRequest>();
    game_object()->add_component<XMLRoot>()->InitXml();
    game_object()->add_component<LoadRoot>();
    game_object()->add_component<PlotManager>();
}

// Fits the field of view to the window's size at the time of the call. start() calls it once, and
// without a main camera it changes nothing.
void gameRoot::setCamera()
{
    auto& e = engine::Engine::instance();
    engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return;
    camera->set_field_of_view(CameraFit::FieldOfViewFor(e.screen_width(), e.screen_height()));
    camera->transform().set_local_position({0, -0.9f, -10});
}

// The id can arrive before or after the player data exists. It is kept in googleId for
// initPlayerData to pass on, and is also given to NetLiving directly when that is already there.
void gameRoot::GetGoogleId(std::string const& id)
{
    googleId = id;
    engine::Log::info("AccountId:" + id);
    if (NetLiving::inst)
        NetLiving::inst->SetAccountId(id);
}

void gameRoot::InitUIRes()
{
    // Before the content package is read: it hands the achievement entry over.
    AchieveManager::inst();
    UIMain::InitUIRes(uiCamera);
    if (XMLRoot::inst)
        XMLRoot::inst->LoadCdnVer();
}

void gameRoot::initPlayerData()
{
    NetLiving::inst = std::make_shared<NetLiving>();
    NetLiving::inst->InitNet(googleId);
}

void gameRoot::xmlFinish()
{
    if (CAnalytics* analytics = CAnalytics::inst.get())
        analytics->AppStartEvent("load_cdn_pkg");
    if (UserData::inst)
        UserData::inst->checkLevel(false);
    showMainUI();
}

// Can be called again: the painting component and the input root are each created only if they are
// not there yet.
void gameRoot::showMainUI()
{
    if (!game_object()->get_component<CGameMain>())
        game_object()->add_component<CGameMain>()->InitGame();
    if (UIMain::inst && UIMain::inst->uiLoading) {
        UIMain::inst->uiLoading->SetText("");
        UIMain::inst->uiLoading->SetSlider(1);
    }
    if (CAnalytics* a = CAnalytics::inst.get())
        a->AppStartEvent("show_uimain");
    if (!InputRoot::inst) {
        auto* input = engine::GameObject::create("InputRoot", game_object());
        input->add_component<InputRoot>()->InitInputRoot();
    }
    if (CAnalytics* a = CAnalytics::inst.get())
        a->SendUserDay();
    if (CVornel* bridge = CVornel::inst.get())
        bridge->firstShowUIMain();
}

float gameRoot::AutoSaveInterval() const { return float(configJson::gAutoSaveTime); }

// The first save waits 10 seconds of game time, and later ones use the configured interval, which
// is read again each frame. With an interval of 60, a first save at 10.02 puts the next one just
// after 70.02.
void gameRoot::update()
{
    AutoTime = firstUpdateTime ? AutoSaveInterval() : 10.0f;
    float now = engine::Time::time();
    if (!(now > saveTimeout + AutoTime))
        return;
    firstUpdateTime = true;
    // Set before saving, so the next interval counts from the start of this save.
    saveTimeout = now;
    saveData(false);
    // The upload comes after saveData, so it follows the local save of the same round.
    if (DB::inst)
        start_step(DB::inst->saveToWeb());
}

// Writes nothing until initPlayerData has created NetLiving.
void gameRoot::saveData(bool isQuit)
{
    if (!NetLiving::inst)
        return;
    // Must come before the save calls below, so that they already see the flag on a quit save.
    if (isQuit && UserData::inst)
        UserData::inst->needsave = true;
    if (DB::inst) {
        DB::inst->saveUser("update", true);
        DB::inst->saveHlist();
        DB::inst->saveHistory(isQuit);
    }
    NetLiving::inst->saveuserData("update");
    UserData::saveuserData("update");
    // Record files are written in the background; a quit save must be on disk before the app can
    // be killed.
    if (isQuit)
        tbl_db::FlushWrites();
    if (CAnalytics* a = CAnalytics::inst.get())
        a->SendUserAtSave();
}

// Adds the time since the last mark and moves the mark, so repeated calls never count a stretch
// twice: with the mark at 100, a call at 130 adds 30 and one at 135 adds 5. The total grows even
// without player data; must decides only whether it is reported at once.
void gameRoot::setOnlineTime(bool must)
{
    float now = engine::Time::time();
    onlineTime += now - onlineBegin;
    onlineBegin = now;
    if (!NetLiving::inst)
        return;
    if (UserData::inst)
        UserData::inst->onlineSec = int(onlineTime);
    if (must)
        NetLiving::inst->onLineTime();
}

void gameRoot::weChatLogin(std::string const& code)
{
    // The answer carries a login code, a credential: only its size is logged.
    engine::Log::info("wx login answer (" + std::to_string(code.size()) + " bytes)");
    if (UIMain::inst && UIMain::inst->uiLogin)
        UIMain::inst->uiLogin->wxLogin(code);
}

// Losing focus is treated as a possible quit, since the app may not get another chance to save.
// Regaining it needs no work here.
void gameRoot::on_application_focus(bool focused)
{
    if (!focused)
        saveData(true);
}

void gameRoot::on_application_pause(bool paused)
{
    if (paused) {
        engine::Log::info("游戏暂停 一切停止");
        pauseBeginTime = engine::Time::realtime_since_startup();
        setOnlineTime(true);
        return;
    }
    engine::Log::info("游戏开始  万物生机");
    pauseLongTime = engine::Time::realtime_since_startup() - pauseBeginTime;
    // Moves the mark to the moment of resuming, so time spent paused is not added to onlineTime.
    onlineBegin = engine::Time::time();
    if (UIMain::inst)
        UIMain::inst->OnAppResume();
}
