#pragma once
// The root component of the main scene, and the one place that knows every manager. It fixes the
// frame rate, language and main camera, adds the app's managers in their fixed order, is called
// back by the start-up loader, runs the periodic autosave and the upload after it, and handles
// focus loss, pause and resume. The managers it adds are reached through their own `inst`; the
// root answers the lower libraries' questions about itself through their seams.

#include "content/seams/LoaderHost.h"
#include "painting/seams/PaintingRoot.h"
#include "platform/seams/PlatformRoot.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <string>

namespace engine {
class Camera;
}
class FPS;

class gameRoot : public engine::Component, public LoaderHost, public PlatformRoot, public PaintingRoot {
public:
    static inline engine::Handle<gameRoot> inst;

    engine::Handle<engine::GameObject> soundContainer;
    engine::Handle<engine::GameObject> effectContainer;

    // Supplied by the main scene.
    engine::Handle<engine::Camera> uiCamera;
    engine::Handle<FPS> fps;

    float pauseBeginTime = 0;
    float pauseLongTime = 0;
    std::string googleId;
    float onlineTime = 0;
    float onlineBegin = 0;
    float saveTimeout = 0;
    bool firstUpdateTime = false;
    float AutoTime = 10;

    void setCamera();
    void GetGoogleId(std::string const& id);
    void InitUIRes() override;
    void initPlayerData() override;
    void xmlFinish() override;
    void showMainUI();
    void saveData(bool isQuit);
    void setOnlineTime(bool must) override;
    void weChatLogin(std::string const& code);

    float PauseLongTime() const override { return pauseLongTime; }
    void ClearPauseLongTime() override { pauseLongTime = 0; }

protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_destroy() override;
    void on_application_focus(bool focused) override;
    void on_application_pause(bool paused) override;

private:
    void AddManagers();
    float AutoSaveInterval() const;
};
