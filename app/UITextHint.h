#pragma once
// UITextHint: the toast. A one-line text fades in over 0.3 s, stays 2 s and fades out over 0.3 s;
// a strip at the top of the screen while a picture is being painted, a box in the centre
// otherwise. A new text while it shows replaces the text and restarts the 2 s.
// tipState: 0 hidden, 1 fading in, 2 shown, 3 fading out.

#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>

class UITextHint : public engine::Component {
public:
    engine::Handle<engine::ui::CanvasGroup> cvsGroup;
    engine::Handle<engine::ui::RectTransform> topHint;
    engine::Handle<engine::ui::Text> topTxt;
    engine::Handle<engine::ui::RectTransform> centerHint;
    engine::Handle<engine::ui::Text> centerTxt;
    int32_t tipState = 0;

    // Builds the toast (hidden) under `parent`, covering it; it never takes touches.
    static UITextHint* Create(engine::GameObject* parent);

    void ShowHint(std::string const& txt);
    void CloseTip();

private:
    void FitCenterBox();
    void ScheduleClose();
};
