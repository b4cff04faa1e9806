#pragma once
// SelectOne: one swatch of the palette bar: the colour's number, a disc of the colour, a ring
// that fills with the colour's progress, the flower-shaped frame that takes the colour while the
// swatch is selected, the finished mark and the story-line icon. A swatch view belongs to the
// palette's list view, which reuses it for other colours; a flying copy (isFly) belongs to the
// bar's own object and destroys itself. The selection (lastOne, lastOneId) is shared by the
// whole painting screen.

#include "app/EventTriggerListener.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Step.h"

#include <string>

namespace engine::ui {
class Graphic;
class Image;
class RawImage;
class RectTransform;
class Text;
class Toggle;
} // namespace engine::ui

class SelectUI;

class SelectOne : public engine::Component {
public:
    // The selected swatch, or none; the selected colour's groupId, -1 when none.
    static inline engine::Handle<SelectOne> lastOne;
    static inline int lastOneId = -1;
    // The width of one swatch cell in the bar's units.
    static constexpr float szone = 180;

    int no = -1;
    std::string strColor;
    engine::Handle<engine::ui::Text> txtNo;
    engine::Handle<engine::ui::Toggle> toggle;
    engine::Handle<engine::ui::Image> imgBg;
    engine::Handle<engine::ui::Image> imgColor;
    engine::Handle<engine::ui::Image> imgProg;
    engine::Handle<engine::ui::Image> imgProgBack;
    engine::Handle<engine::ui::Image> imgFlowerBg;
    engine::Handle<engine::ui::Image> imgFlowerBorder;
    engine::Handle<engine::ui::Graphic> overImg;
    engine::Handle<engine::ui::RectTransform> sizeTrans;
    bool isFly = false;
    engine::Handle<engine::ui::RectTransform> myRectTransform;
    engine::Handle<engine::ui::RectTransform> parentTransform;
    engine::Handle<engine::ui::Image> plotBgImg;
    engine::Handle<engine::ui::RawImage> plotIcon;
    // Every unfinished swatch's progress, selected or not: a thin arc around the disc over its
    // track. The ring above shows only on the selected swatch.
    engine::Handle<engine::ui::Image> progArc;
    engine::Handle<engine::ui::Image> progTrack;
    // A soft shadow under the frame, so a white swatch keeps its shape.
    engine::Handle<engine::ui::Image> imgShadow;
    // The bar this swatch belongs to.
    engine::Handle<SelectUI> bar;

    // Builds a swatch view (the template "ToggleDefault") under `parent`.
    static SelectOne* Create(engine::GameObject* parent, SelectUI* bar);

    // type: 1 tap, 2 and 4 view binding without selection, 3 view binding of the selected
    // swatch (no scrolling), 5 rebuild, 6 SelectToggle.
    void OnValueChange(bool isOn, int type);
    void display();
    void disable();
    void Hide();
    // The finished mark in the colour, shown.
    void ShowFinishedMark(engine::Color c);
    // Ring fill = min / max.
    void updateValue(int min, int max);
    void updateValue(float fraction);
    void OnPointerClick(engine::GameObject* go);
    engine::Step flying(engine::Handle<SelectOne> hideOne);
    engine::Step flying2(engine::Handle<SelectOne> addOne);
    void Destroy();

    // The look of `from`, for a flying copy.
    void CopyLook(SelectOne const& from);
    // The thin progress arc of every unfinished swatch.
    void SetProgress(float fraction);

protected:
    void on_disable() override;

private:
    void SetAlpha(engine::ui::Graphic* g, float a);
};

// The swatch's tap listener. Drags are passed on to the list behind the swatch, so the bar
// scrolls from wherever a drag starts.
class SwatchTrigger : public EventTriggerListener {
public:
    void on_initialize_potential_drag(engine::ui::PointerEventData& e) override;
    void on_begin_drag(engine::ui::PointerEventData& e) override;
    void on_drag(engine::ui::PointerEventData& e) override;
    void on_end_drag(engine::ui::PointerEventData& e) override;
    void on_scroll(engine::ui::PointerEventData& e) override;
};
