#pragma once
// UIMenuOne: one tab of the bottom tab bar: a toggle of the bar's group, a caption and an icon
// whose two animations are "kai" (on) and "guan" (off).

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventHandlers.h"

#include <string>

namespace engine::anim {
class SkeletonAnimation;
}

namespace engine::ui {
class RectTransform;
class Text;
class Toggle;
} // namespace engine::ui

class UIMenuOne : public engine::Component, public engine::ui::IPointerClickHandler {
public:
    engine::Handle<engine::ui::Toggle> menuToggle;
    engine::Handle<engine::ui::Text> txtName;
    // The tab's icon skeleton.
    engine::Handle<engine::anim::SkeletonAnimation> lineImage;
    engine::Handle<engine::GameObject> tipIcon;
    int menuNo = 0;
    float fDelay = 0;
    engine::Handle<engine::ui::RectTransform> targetRectTransform;

    void InitMenuOne(int no, std::string const& name, engine::ui::RectTransform* r);
    // The toggle's value-changed handler; ignored while the app has no input focus.
    void OnValueChange(bool isOn);
    // Turns the tab on or off as a tap does, focus or not.
    void ApplyValue(bool isOn);
    void DoAnimation(int trackIndex, std::string const& animName, bool loop, float delay);

    // The animation queued last ("" before any).
    std::string const& animation() const { return m_animation; }

    // A tap on the tab that is already on: the toggle refuses to switch itself off and tells
    // nobody, so the tab reports the value again as a tap on a current tab does.
    void on_pointer_click(engine::ui::PointerEventData& e) override;

protected:
    void start() override;

private:
    void FitCaption();
    std::string m_animation;
    uint64_t m_changedFrame = 0;
};
