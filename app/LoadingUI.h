#pragma once
// LoadingUI: the panel that covers the main interface during start-up, with a progress bar and
// one line of text. Driven from outside: the start-up loader moves it, the root object closes it
// when the main screen shows, the network-error window's retry opens it again.

#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class LoadingUI : public engine::Component {
public:
    engine::Handle<engine::ui::Slider> slider;
    engine::Handle<engine::ui::Text> txt;

    // Builds the panel (full screen) under `parent`, active, at progress 0.
    static LoadingUI* Create(engine::GameObject* parent);

    // Progress 0; the panel becomes active when it is not. The text stays.
    void InitLoadingUI();
    void SetText(std::string const& str);
    // Progress x; at 1 or more the panel closes.
    void SetSlider(float x);
    void OnClose();
};
