/*
 * Declares the row, column and grid groups and the base they share. The base keeps padding,
 * alignment, the child list and the totals per axis; the derived classes fill those totals when
 * measuring and position the children when setting. A property setter only stores its value and
 * calls set_dirty, so nothing moves until the next rebuild. In that rebuild a group has two roles:
 * an ILayoutElement towards its parent and an ILayoutGroup towards its children.
 */
#pragma once
// Layout groups: place the active children of their object (those not ignoring layout) in a
// row, a column or a grid, and report the space they need as a layout element. Children are
// anchored at the group's top-left corner and positioned from there, as the engine's usual
// layout groups do.

#include "engine/core/Component.h"
#include "engine/ui/Layout.h"

#include <vector>

namespace engine::ui {

// The nine alignments, in the engine's usual order.
enum class TextAnchor {
    // The order matters: alignment_on_axis takes the column from the value modulo 3 and the row
    // from the value divided by 3.
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    Padding padding() const { return m_padding; }
    void set_padding(Padding p)
    {
        m_padding = p;
        set_dirty();
    }
    TextAnchor child_alignment() const { return m_alignment; }
    void set_child_alignment(TextAnchor a)
    {
        m_alignment = a;
        set_dirty();
    }

    void calculate_layout_input_horizontal() override;
    // These getters return what the last measure pass stored, so they lag behind a property change
    // until the next rebuild.
    float min_width() const override { return m_total_min[0]; }
    float preferred_width() const override { return m_total_preferred[0]; }
    float flexible_width() const override { return m_total_flexible[0]; }
    float min_height() const override { return m_total_min[1]; }
    float preferred_height() const override { return m_total_preferred[1]; }
    float flexible_height() const override { return m_total_flexible[1]; }

    void set_dirty();
    RectTransform* rect_transform() const { return rect_of(game_object()); }

protected:
    // Both directions mark the layout, since an outer group sees this group's totals only while it
    // is enabled.
    void on_enable() override { set_dirty(); }
    void on_disable() override { set_dirty(); }
    // Notices added, removed, switched or reordered children and a resized group.
    void late_update() override;

    // Derived classes call this at the end of measuring an axis; a negative flexible value means
    // unset.
    void set_layout_input(float min, float preferred, float flexible, int axis);
    float start_offset(int axis, float required_without_padding) const;
    float alignment_on_axis(int axis) const;
    // This overload keeps the child's size on the axis and only moves it; the other one sets the
    // size first, because the pivot offset depends on it.
    void set_child_along_axis(RectTransform& child, int axis, float pos) const;
    void set_child_along_axis(RectTransform& child, int axis, float pos, float size) const;

    // Filled by the horizontal measure pass in child order. The pointers do not own the children
    // and are replaced at the next measure.
    std::vector<RectTransform*> m_children;

private:
    Padding m_padding;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    float m_total_min[2] = {0, 0};
    float m_total_preferred[2] = {0, 0};
    float m_total_flexible[2] = {0, 0};
    // The state late_update compares against; the size starts at -1, -1 so that a real size
    // differs from it on the first call.
    std::vector<uint32_t> m_signature;
    Vec2 m_last_size{-1, -1};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    void set_spacing(float s)
    {
        m_spacing = s;
        set_dirty();
    }
    bool child_force_expand_width() const { return m_force_expand[0]; }
    bool child_force_expand_height() const { return m_force_expand[1]; }
    void set_child_force_expand(bool width, bool height)
    {
        m_force_expand[0] = width;
        m_force_expand[1] = height;
        set_dirty();
    }
    bool child_control_width() const { return m_control[0]; }
    bool child_control_height() const { return m_control[1]; }
    void set_child_control_size(bool width, bool height)
    {
        m_control[0] = width;
        m_control[1] = height;
        set_dirty();
    }
    bool reverse_arrangement() const { return m_reverse; }
    void set_reverse_arrangement(bool r)
    {
        m_reverse = r;
        set_dirty();
    }

protected:
    // vertical gives the stacking direction and axis the one being worked on; when they differ,
    // children lie side by side across that axis instead of following one another.
    void calc_along_axis(int axis, bool vertical);
    void set_children_along_axis(int axis, bool vertical);

private:
    void child_sizes(RectTransform& child, int axis, float& min, float& preferred, float& flexible) const;

    float m_spacing = 0;
    // This array and m_control are indexed by axis, width first.
    bool m_force_expand[2] = {true, true};
    bool m_control[2] = {false, false};
    bool m_reverse = false;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    // Unlike the vertical counterpart, this also refreshes the child list through the base class.
    void calculate_layout_input_horizontal() override;
    void calculate_layout_input_vertical() override;
    void set_layout_horizontal() override { set_children_along_axis(0, false); }
    void set_layout_vertical() override { set_children_along_axis(1, false); }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void calculate_layout_input_horizontal() override;
    void calculate_layout_input_vertical() override;
    void set_layout_horizontal() override { set_children_along_axis(0, true); }
    void set_layout_vertical() override { set_children_along_axis(1, true); }
};

class GridLayoutGroup : public LayoutGroup {
public:
    // The values combine 1 for right and 2 for lower, which set_layout_vertical splits apart
    // again; reordering them would change the fill direction.
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cell_size() const { return m_cell_size; }
    void set_cell_size(Vec2 s)
    {
        m_cell_size = s;
        set_dirty();
    }
    Vec2 spacing() const { return m_spacing; }
    void set_spacing(Vec2 s)
    {
        m_spacing = s;
        set_dirty();
    }
    Corner start_corner() const { return m_start_corner; }
    void set_start_corner(Corner c)
    {
        m_start_corner = c;
        set_dirty();
    }
    Axis start_axis() const { return m_start_axis; }
    void set_start_axis(Axis a)
    {
        m_start_axis = a;
        set_dirty();
    }
    Constraint constraint() const { return m_constraint; }
    int constraint_count() const { return m_constraint_count; }
    void set_constraint(Constraint c, int count = 2)
    {
        m_constraint = c;
        // Keeps the count at 1 or more, since the grid code divides by it.
        m_constraint_count = count < 1 ? 1 : count;
        set_dirty();
    }

    void calculate_layout_input_horizontal() override;
    void calculate_layout_input_vertical() override;
    void set_layout_horizontal() override;
    void set_layout_vertical() override;

private:
    Vec2 m_cell_size{100, 100};
    Vec2 m_spacing;
    Corner m_start_corner = Corner::UpperLeft;
    Axis m_start_axis = Axis::Horizontal;
    Constraint m_constraint = Constraint::Flexible;
    int m_constraint_count = 2;
};

} // namespace engine::ui
