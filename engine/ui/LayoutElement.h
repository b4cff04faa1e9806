/*
 * Holds layout values set by hand and feeds them into the size lookup of LayoutUtility. Each
 * setter stores its value and marks the layout for rebuild, so a change takes effect at the next
 * rebuild instead of at once.
 */
#pragma once
// LayoutElement: overrides the sizes an object reports to layout groups (values below 0 are
// unset and leave the other elements' values), or takes the object out of the layout.

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

namespace engine::ui {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
public:
    bool ignore_layout() const override { return m_ignore; }
    void set_ignore_layout(bool v)
    {
        m_ignore = v;
        dirty();
    }
    float min_width() const override { return m_min_width; }
    float preferred_width() const override { return m_preferred_width; }
    float flexible_width() const override { return m_flexible_width; }
    float min_height() const override { return m_min_height; }
    float preferred_height() const override { return m_preferred_height; }
    float flexible_height() const override { return m_flexible_height; }
    int layout_priority() const override { return m_priority; }
    void set_min_width(float v)
    {
        m_min_width = v;
        dirty();
    }
    void set_preferred_width(float v)
    {
        m_preferred_width = v;
        dirty();
    }
    void set_flexible_width(float v)
    {
        m_flexible_width = v;
        dirty();
    }
    void set_min_height(float v)
    {
        m_min_height = v;
        dirty();
    }
    void set_preferred_height(float v)
    {
        m_preferred_height = v;
        dirty();
    }
    void set_flexible_height(float v)
    {
        m_flexible_height = v;
        dirty();
    }
    void set_layout_priority(int p)
    {
        m_priority = p;
        dirty();
    }

protected:
    // Enabling and disabling both change which components the size lookup sees, so the layout is
    // marked in either case.
    void on_enable() override { dirty(); }
    void on_disable() override { dirty(); }

private:
    void dirty()
    {
        // Without an object there is no rectangle to mark, so a setter then only stores its value.
        if (game_object())
            LayoutRebuilder::mark_layout_for_rebuild(rect_of(game_object()));
    }

    bool m_ignore = false;
    float m_min_width = -1, m_preferred_width = -1, m_flexible_width = -1;
    float m_min_height = -1, m_preferred_height = -1, m_flexible_height = -1;
    // One above the ILayoutElement default of 0, so a value set here wins over a group or other
    // element on the same object that keeps that default.
    int m_priority = 1;
};

} // namespace engine::ui
