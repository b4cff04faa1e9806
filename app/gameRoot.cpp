#include "app/gameRoot.h"

#include "app/FunManager.h"
#include "app/globalData.h"
#include "content/LoadRoot.h"
#include "content/WWWRoot.h"
#include "content/XMLRoot.h"
#include "content/seams/StartupEventsSeam.h"
#include "painting/CGameMain.h"
#include "painting/InputRoot.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

#include <algorithm>

void gameRoot::awake()
{
    inst = this;
    engine::Time::set_target_frame_rate(60);
    pauseBeginTime = engine::Time::realtime_since_startup();
    engine::Log::info("游戏开始初始化");
}

void gameRoot::start()
{
    mainCamera = engine::Camera::main();
    globalData::lang = "zh";
    setCamera();
    soundContainer = engine::GameObject::create("_soundContainer");
    effectContainer = engine::GameObject::create("_effectContainer");
    // FIXME: subscribe GetGoogleId to the ad manager's advertising-id event (platform bridge).
    AddManagers();
}

void gameRoot::AddManagers()
{
    // The fixed order; each manager is added before the next.
    game_object()->add_component<WWWRoot>();
    game_object()->add_component<FunManager>();
    // FIXME: CEffectPools, CAnalytics (+ InitAnalytic), CWebRequest come here as their subsystems land.
    game_object()->add_component<XMLRoot>()->InitXml();
    game_object()->add_component<LoadRoot>();
    // FIXME: PlotManager follows.
}

float gameRoot::FieldOfViewFor(int w, int h)
{
    if (h <= 0)
        return cameraFieldMax;
    float a = float(w) / float(h);
    float t = std::clamp((0.75f - a) / (0.75f - 0.46182266f), 0.0f, 1.0f);
    return cameraFieldMax + (cameraFieldMin - cameraFieldMax) * t;
}

void gameRoot::setCamera()
{
    auto& e = engine::Engine::instance();
    engine::Camera* camera = mainCamera.get();
    if (!camera)
        return;
    camera->set_field_of_view(FieldOfViewFor(e.screen_width(), e.screen_height()));
    camera->transform().set_local_position({0, -0.9f, -10});
}

void gameRoot::GetGoogleId(std::string const& id)
{
    googleId = id;
    engine::Log::info("AccountId:" + id);
    // FIXME: HeroPlayer->SetAccountId(id) once the player object exists.
}

void gameRoot::InitUIRes()
{
    // FIXME: build "ui/uimain.ui" and "ui/uishare.ui" and UIMain.InitFirstUI before the fetch.
    if (XMLRoot::inst)
        XMLRoot::inst->LoadCdnVer();
}

void gameRoot::initPlayerData()
{
    // FIXME: HeroPlayer = a new NetLiving; NetLiving.InitNet(this).
}

void gameRoot::xmlFinish()
{
    StartupEventsSeam::AppStartEvent("load_cdn_pkg");
    // FIXME: UserData.checkLevel(0).
    showMainUI();
}

void gameRoot::showMainUI()
{
    // FIXME: loading panel close, "show_uimain", SendUserDay, firstShowUIMain.
    if (!game_object()->get_component<CGameMain>())
        game_object()->add_component<CGameMain>()->InitGame();
    if (!inputRoot) {
        auto* input = engine::GameObject::create("InputRoot", game_object());
        inputRoot = input->add_component<InputRoot>();
        inputRoot->InitInputRoot();
    }
}

float gameRoot::AutoSaveInterval() const
{
    // FIXME: configJson.gAutoSaveTime once the remote configuration record exists.
    return 60.0f;
}

void gameRoot::update()
{
    AutoTime = firstUpdateTime ? AutoSaveInterval() : 10.0f;
    float now = engine::Time::time();
    if (!(now > saveTimeout + AutoTime))
        return;
    firstUpdateTime = true;
    saveTimeout = now;
    saveData(false);
    // FIXME: start DB.saveToWeb() on this component when DB.inst exists.
}

void gameRoot::saveData(bool isQuit)
{
    if (!HeroPlayer)
        return;
    // FIXME: UserData.needsave, DB.saveUser/saveHlist/saveHistory, NetLiving and UserData saves,
    // CAnalytics.SendUserAtSave.
}

void gameRoot::setOnlineTime(bool must)
{
    float now = engine::Time::time();
    onlineTime += now - onlineBegin;
    onlineBegin = now;
    if (!HeroPlayer)
        return;
    // FIXME: UserData.inst.onlineSec = int(onlineTime); when must, NetLiving.onLineTime().
}

void gameRoot::weChatLogin(std::string const& code)
{
    engine::Log::info("wx login code=   " + code);
    // FIXME: UIMain.inst.uiLogin.wxLogin(code).
}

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
    onlineBegin = engine::Time::time();
    // FIXME: the login wait cover and the pending deep link, once UIMain exists.
}
