#pragma once
// UIFourFrameTransition: the zoom from an episode cell into painting. Stand-in until it is
// built; while its backdrop `bg` shows, the back key does nothing.
// FIXME: replaced by the zoom transition.

#include "app/Fun.h"
#include "screens/StandInPanel.h"

#include "engine/ui/RawImage.h"

#include <functional>
#include <string>

class levelXML;

class UIFourFrameTransition : public engine::Component {
public:
    engine::Handle<engine::GameObject> bg;
    std::function<void(int, std::string const&, bool, std::string const&)> readyBegin;
    BeginParameter parameter;

    void LoadRawImage(levelXML const& xml) {}
    void InItTransition(engine::ui::RawImage* raw, engine::Transform* trans, BeginParameter const& param)
    {
        parameter = param;
        if (readyBegin)
            readyBegin(param.lv, param.srea, param.issave, param.mbkind);
    }
    bool BackgroundShown() const { return bg && bg->active_in_hierarchy(); }
};
