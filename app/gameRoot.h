#pragma once
// The root component of the main scene. It fixes the frame rate, language and main camera, adds
// the app's managers in their fixed order, is called back by the start-up loader, runs the
// periodic autosave and the upload after it, and handles focus loss, pause and resume.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <memory>
#include <string>

namespace engine {
class Camera;
}
class CAnalytics;
class CWebRequest;
class InputRoot;
class NetLiving;
class CSaveImage;
class FPS;

class gameRoot : public engine::Component {
public:
    static inline engine::Handle<gameRoot> inst;

    engine::Handle<CAnalytics> analytic;
    engine::Handle<engine::GameObject> soundContainer;
    engine::Handle<engine::GameObject> effectContainer;
    engine::Handle<CWebRequest> webRequest;
    engine::Handle<InputRoot> inputRoot;
    std::shared_ptr<NetLiving> HeroPlayer;

    float widthHeightRateMin = 0.75f;
    float widthHeightRateMax = 0.46182266f;
    static constexpr float cameraFieldMin = 58.0f;
    static constexpr float cameraFieldMax = 38.0f;

    // Supplied by the main scene.
    engine::Handle<engine::Camera> mainCamera;
    engine::Handle<engine::Camera> uiCamera;
    engine::Handle<engine::Camera> saveCamera;
    engine::Handle<CSaveImage> camersSaveImage;
    engine::Handle<engine::Component> finger;
    engine::Handle<FPS> fps;

    bool haveRelink = false;
    float pauseBeginTime = 0;
    float pauseLongTime = 0;
    std::string googleId;
    float onlineTime = 0;
    float onlineBegin = 0;
    float saveTimeout = 0;
    bool firstUpdateTime = false;
    float AutoTime = 10;

    // The field of view for a screen of w by h pixels.
    static float FieldOfViewFor(int w, int h);

    void setCamera();
    void GetGoogleId(std::string const& id);
    void InitUIRes();
    void initPlayerData();
    void xmlFinish();
    void showMainUI();
    void saveData(bool isQuit);
    void setOnlineTime(bool must);
    void weChatLogin(std::string const& code);

protected:
    void awake() override;
    void start() override;
    void update() override;
    void on_application_focus(bool focused) override;
    void on_application_pause(bool paused) override;

private:
    void AddManagers();
    float AutoSaveInterval() const;
};
