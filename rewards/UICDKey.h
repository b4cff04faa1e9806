#pragma once
// UICDKey: the gift-code window. The user types a code and confirms; the code goes to the game
// server as a signed "docdkey" request, and a good reply's grant list is granted with the
// reason "cdkey" (pictures through the achievement manager's award intake, everything else
// through the item manager), each grant announced by the reward notice in turn. A refused code
// keeps the window open with a tip. A hidden panel of the main interface (UIMain::inst->uiCdKey);
// it holds "UICDKey" in level 4 of the window-type register while it is open. The code is the
// user's secret: it is never logged.

#include "screens/BackKeyWindow.h"

#include "engine/tween/Tween.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <string>

namespace engine {
class GameObject;
}
namespace engine::ui {
class Button;
class Image;
class InputField;
class RectTransform;
class Text;
} // namespace engine::ui

class UICDKey : public BackKeyWindow {
public:
    using json = nlohmann::ordered_json;

    // Anchored height of the panel while the keyboard is up.
    static constexpr float kRaisedY = 200;

    engine::Handle<engine::ui::Image> backBg;
    engine::Handle<engine::ui::RectTransform> contentRect;
    engine::Handle<engine::ui::Text> txtTitle;
    engine::Handle<engine::ui::InputField> cdKey;
    engine::Handle<engine::ui::Text> txtTip;
    engine::Handle<engine::ui::Text> txtBtn;
    engine::Handle<engine::ui::Button> btnYes;
    engine::Handle<engine::ui::Button> clsBtn;
    bool inited = false;
    bool ismove = false;

    // Builds the window (hidden) under `parent`, covering it.
    static UICDKey* Create(engine::GameObject* parent);

    void init();
    // Opens the window with an empty input. The control that offers gift codes calls it.
    void ShowCdKey();
    void Open() { ShowCdKey(); }
    void Close();
    void OnBackKey() override { Close(); }
    void OnClose(engine::GameObject* obj);
    void OnYesBtn(engine::GameObject* obj);
    // The reply of the "docdkey" request.
    void ReadCDKeyOK(int64_t cid, std::string const& state, std::string const& msg, json const& data,
                     json const& customParam);
    void OnChangeInput(std::string const& text);
    void OnEndInput(std::string const& text);

    // Grants the decoded grant list of a good reply; false when the text is no grant list.
    static bool GrantList(std::string const& text);

protected:
    void update() override;

private:
    void SetTip(std::string const& text);

    engine::Tween m_move;
};
