#pragma once
// ContentSizeFitter: sizes its own rectangle to the minimum or preferred size that the
// elements on the same object report (a text's preferred height, a layout group's total).

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

enum class FitMode { Unconstrained, MinSize, PreferredSize };

class ContentSizeFitter : public Component, public ILayoutSelfController {
public:
    FitMode horizontal_fit() const { return m_fit[0]; }
    FitMode vertical_fit() const { return m_fit[1]; }
    void set_horizontal_fit(FitMode m)
    {
        m_fit[0] = m;
        dirty();
    }
    void set_vertical_fit(FitMode m)
    {
        m_fit[1] = m;
        dirty();
    }

    void set_layout_horizontal() override { fit(0); }
    void set_layout_vertical() override { fit(1); }

protected:
    void on_enable() override { dirty(); }

private:
    void dirty()
    {
        if (game_object())
            LayoutRebuilder::mark_layout_for_rebuild(rect_of(game_object()));
    }
    void fit(int axis)
    {
        auto* rt = rect_of(game_object());
        if (!rt || m_fit[axis] == FitMode::Unconstrained)
            return;
        float size = m_fit[axis] == FitMode::MinSize ? LayoutUtility::min_size(*rt, Axis(axis))
                                                     : LayoutUtility::preferred_size(*rt, Axis(axis));
        rt->set_size_with_current_anchors(Axis(axis), size);
    }

    FitMode m_fit[2] = {FitMode::Unconstrained, FitMode::Unconstrained};
};

} // namespace engine::ui
