#pragma once
// AchieveUI: the achievement screen with its award preview ("AchieveAward"). Stand-in until it
// is built.
// FIXME: replaced by the achievement screen.

#include "screens/StandInPanel.h"

class AchieveUI : public engine::Component {
public:
    engine::Handle<engine::GameObject> awardPreview;

    void Close() { stand_in_panel::show(this, false); }
    void CloseAward()
    {
        if (auto* preview = awardPreview.get())
            preview->set_active(false);
    }
};
