#pragma once
// CVornel: the app's entry to the Android side. It lives on the launch scene's object
// "AdsManager" for the whole run and is reached as CVornel::inst. It creates the record store,
// calls the activity's methods for the screens (web view, store, QQ group, deep link, gallery,
// settings page, notifications), receives the Android side's messages (the web-view bridge
// among them), runs the storage-permission flow of the gallery saves, sends the attribution
// milestones once per install and logs the advertisement wrapper's states.

#include "engine/android/Android.h"
#include "engine/core/Component.h"
#include "platform/RMSDK/AndroidManager.h"
#include "platform/RMSDK/Event.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

// One message of the community web view.
struct JsBridgeData {
    std::string action;
    nlohmann::ordered_json data;
};

class CVornel : public engine::Component {
public:
    static constexpr char const* kObjectName = "AdsManager";
    static constexpr char const* kStoragePermission = "android.permission.WRITE_EXTERNAL_STORAGE";

    static inline engine::Handle<CVornel> inst;

    engine::android::AndroidObject AndroidMain;
    int nStorageStep = 0; // 0 never asked, 1 waiting for the answer, 2 granted, 3 denied
    int nStorageType = 0; // the save to resume: 2 replay video, 3 completion picture, 4 and 5 info screen
    std::string _GetChannelName;

    // Calls to the activity.
    void SaveMedia(std::string const& gameObjectName, std::string const& gameFuncName, std::string const& filePath,
                   RMSDK::MediaType mediaType);
    void StartWeb(std::string const& url, std::string const& args);
    bool startShop(std::string const& shopPckName);
    std::string checkStore(std::string const& fixShops);
    bool showStore();
    void showIOSStore() {}
    void joinQQGroup();
    std::string deepLink();
    void doAppSetting();
    void SchedulePush(std::string const& str);
    std::string GetChannelName();
    bool CheckStoragePermission(int ntype);

    // Messages of the Android side.
    void SaveMediaOK();
    void LoginSucceeded(std::string const& data);
    void LoginFailed(std::string const& st);
    void ReceiveMsg(std::string const& value);
    void ReachabilityCallback(std::string const& st);
    void OnkeyEventTextChange(std::string const& text);

    // Advertisements: only the launch splash is ever shown.
    void OnShowBanner() {}
    void OnHideBanner();
    bool OnShowInterstitial(int fromtype) { return false; }
    void LoadSplash();

    // Attribution milestones, once per install.
    void Day2Retention();
    void firstEnterMb();
    void firstOverMb();
    void firstShowUIMain();

    // The text of a JSON token as the JSON model writes its value: a string without quotes, a
    // number in digits, true and false as "True" and "False", null as "".
    static std::string TokenText(nlohmann::ordered_json const& token);
    static std::optional<JsBridgeData> ReadBridgeMessage(std::string const& value);

protected:
    void awake() override;
    void start() override;
    void on_destroy() override;
    void on_application_focus(bool focused) override;

private:
    void ResumeStorage();
    void Attribution(int key, char const* name, char const* token, char const* event);

    std::vector<std::pair<RMSDK::Event<>*, RMSDK::Event<>::Id>> m_adHandlers;
};
