#pragma once
// The page slide between the comic tab and the episode screen: the old page leaves by one
// reference width and the new page comes in from the other side, 0.3 s each at constant speed;
// isLeft moves both to the left. A running slide of either page stops first; a page that is not
// there has its callback run at once.
// FIXME: use CFunc::UIPageMove once it moves the pages (it does nothing yet).

#include "screens/UIMain.h"

#include "engine/tween/TweenManager.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/RectTransform.h"

#include <functional>

inline void comic_page_move(engine::Handle<engine::ui::RectTransform> oldRect,
                            engine::Handle<engine::ui::RectTransform> newRect, bool isLeft,
                            std::function<void()> oldCall)
{
    float w = UIMain::inst ? float(UIMain::inst->UIWidth()) : float(UIMain::defaultUIWidth);
    float d = isLeft ? w : -w;
    if (auto* o = oldRect.get()) {
        engine::TweenManager::kill(o);
        engine::do_anchor_pos_x(*o, -d, 0.3f).set_ease(engine::Ease::Linear).on_complete(std::move(oldCall));
    } else if (oldCall) {
        oldCall();
    }
    if (auto* n = newRect.get()) {
        engine::TweenManager::kill(n);
        n->set_anchored_x(d);
        engine::do_anchor_pos_x(*n, 0, 0.3f).set_ease(engine::Ease::Linear);
    }
}
