#pragma once
// UIAdIcon: sits on a button that stands for a rewarded video and follows whether the
// aggregator has one: while none is there the button is disabled and a spinner turns with a
// ten-second countdown, checked once a second; as soon as one is there the button is enabled
// and the spinner hidden. (Every such button grants its reward at once, video or not.)

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class UIAdIcon : public engine::Component {
public:
    static constexpr float maxIconTime = 10.0f;

    engine::Handle<engine::ui::Button> btnAd;
    engine::Handle<engine::ui::Image> rotImage;
    engine::Handle<engine::ui::Text> txtRot;
    bool AdReady = false;
    float beginIconTime = 0;
    int lastT = 0;
    engine::Vec3 rot;
    float rotSpeed = 250;
    bool fresh = false;

    void checkAd();

protected:
    void on_enable() override;
    void update() override;
};
