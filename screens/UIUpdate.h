#pragma once
// UIUpdate: the prompt that asks the player to update the app. Start-up hands it the store
// package it picked (or "") once the remote configuration is applied; the prompt opens when the
// configured app version is newer than the installed one, or when a store was named, and shows
// the content server's update announcement. Confirming opens a store page or has the Android
// side download the new package. A newer major version hides the close button.

#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/core/Step.h"

#include <map>
#include <string>
#include <string_view>

namespace engine::ui {
class Button;
class ScrollRect;
class Text;
} // namespace engine::ui

// The record of "update.json".
struct UpdateAnnouncement {
    std::string state;
    std::string update;
    std::map<std::string, std::string> content;

    // An error for text that is not a JSON object or whose fields have the wrong kinds.
    static engine::Result<UpdateAnnouncement> FromText(std::string_view text);
};

class UIUpdate : public engine::Component {
public:
    engine::Handle<engine::ui::Text> txtTitle;
    engine::Handle<engine::ui::Text> txtDesc;
    engine::Handle<engine::ui::Text> txtBtnOk;
    engine::Handle<engine::ui::Text> txtBtnNo;
    engine::Handle<engine::ui::ScrollRect> contentSR;
    engine::Handle<engine::ui::Button> btnOk;
    engine::Handle<engine::ui::Button> btnClose;

    bool inited = false;
    std::string ttupdate;

    // Builds the prompt (hidden) under `parent`, covering it.
    static UIUpdate* Create(engine::GameObject* parent);

    // How a configured version compares with the installed one.
    struct VersionTest {
        bool due = false;
        // 1 show the close button, 0 hide it, -1 leave it as it is.
        int closeButton = -1;
    };
    // Both versions as three dot-separated numbers (a part that is no number counts 0); any
    // other form is never due.
    static VersionTest CompareVersions(std::string const& installed, std::string const& apkver);

    void InitUpdate(std::string const& store);
    void InitUpdateAnnouncement();
    void onbtnOk();
    void onbtnNo();
    void Close();

private:
    void Setup();
    void Show();
    engine::Step startLoadUpdate();
    // Shows an announcement body that reads; any other body leaves the text as it is.
    void ApplyAnnouncement(std::string const& body);
};
