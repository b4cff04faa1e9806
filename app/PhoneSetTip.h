#pragma once
// PhoneSetTip: the settings tip. A panel slides up over a dimmed backdrop with two texts; tapping
// the panel opens the app's system settings page and leaves the tip up, tapping the backdrop
// slides it away.

#include "engine/core/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

class PhoneSetTip : public engine::Component {
public:
    engine::Handle<engine::ui::Button> bgRect;
    engine::Handle<engine::ui::Button> txtTip;
    engine::Handle<engine::ui::Text> txt1;
    engine::Handle<engine::ui::Text> txt2;

    // Builds the tip (hidden) under `parent`, covering it, with its two taps attached.
    static PhoneSetTip* Create(engine::GameObject* parent);

    void OnShow(std::string const& str1, std::string const& str2);
    void OnClose();
    void Close();
    void OnTipBtn();

private:
    void StopTweens();
    void Attach();
};
