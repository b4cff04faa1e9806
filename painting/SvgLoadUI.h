#pragma once
// SvgLoadUI: the picture-loading overlay, shown over the painting screen while a picture file is
// fetched and built, with a spinning mark and one random tip of the remote configuration's
// "tips". It leaves the top row free, so the painting screen's back button can be seen and
// pressed during a long load. The user-interface root owns it (UIMain.inst.uiSvgLoad); the
// painting engine reaches it as SvgLoadUI::inst.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine::ui {
class RectTransform;
class Text;
} // namespace engine::ui

class SvgLoadUI : public engine::Component {
public:
    // The overlay made last, while it exists.
    static inline engine::Handle<SvgLoadUI> inst;

    engine::Handle<engine::ui::RectTransform> tipsRect;
    engine::Handle<engine::ui::Text> tipsTxt;
    engine::Handle<engine::ui::RectTransform> spinner;

    // Builds the overlay over `parent`, hidden.
    static SvgLoadUI* Create(engine::GameObject* parent);

    void initUI() {}
    void loadSVGProg(float) {}
    void showLoadingSVG();
    void hideLoadingSVG();

protected:
    void update() override;
    void on_destroy() override;
};
