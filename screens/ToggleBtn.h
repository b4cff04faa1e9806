#pragma once
// ToggleBtn: a small on/off button whose state lives in the preference store under
// "<object name>_<sid>", so it survives restarts. A one-way toggle only ever turns on; a
// two-way toggle flips. Taps closer than 0.5 s to the last accepted one are ignored. The state
// shows through the animator parameters "toselected", "selected", "tonormal" and "normal";
// until the engine has an animator, the button's own graphic shows it (accent when selected).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace engine::ui {
class Button;
} // namespace engine::ui

class ToggleBtn : public engine::Component {
public:
    std::string sid;
    bool oneWayToggle = false;
    engine::Handle<engine::ui::Button> btn;
    std::string keyName;
    std::function<void(bool)> onClickCallback;
    float lastClickTime = -1;
    // The animator parameter last set to 1.
    std::string animState;

    void InitBtn();
    void RefreshState();
    bool IsChecked() const;
    void SetCheck(bool checkState, bool animating);
    void OnClickToggleBtn();

private:
    bool m_clickBound = false;
};
