/*
 * Measures and places the children of row, column and grid groups. The horizontal measure pass
 * collects the participating children in m_children and the later passes reuse that list, so it
 * has to run first. Measuring stores minimum, preferred and flexible totals per axis, and row and
 * column groups read them back to share out their actual size. Axis 0 is x and axis 1 is y, with
 * positions counted from the top-left corner inward.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// [SECTION] LayoutGroup
// [SECTION] Horizontal and vertical groups
// [SECTION] Grid

namespace {
float get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
void put(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }
} // namespace

// [SECTION] LayoutGroup

void LayoutGroup::set_dirty()
{
    if (game_object())
        LayoutRebuilder::mark_layout_for_rebuild(rect_transform());
}

// Compares the ordered slots of the switched-on children and the group's size with the values seen
// last. Order is part of the signature, so moving a child among its siblings counts as a change
// too.
void LayoutGroup::late_update()
{
    std::vector<uint32_t> signature;
    for (auto const& c : game_object()->children()) {
        if (c->active_self())
            signature.push_back(c->object_id().slot);
    }
    auto* rt = rect_transform();
    Vec2 size = rt ? rt->size() : Vec2{};
    if (signature != m_signature || size != m_last_size) {
        m_signature = std::move(signature);
        m_last_size = size;
        set_dirty();
    }
}

// Rebuilds m_children, leaving out children that are inactive, being destroyed, without a
// RectTransform or ignoring layout. The vertical passes do not collect again.
void LayoutGroup::calculate_layout_input_horizontal()
{
    m_children.clear();
    for (auto const& c : game_object()->children()) {
        if (!c->active_in_hierarchy() || c->is_destroying())
            continue;
        auto* rt = c->transform_as<RectTransform>();
        if (rt && !LayoutUtility::ignores_layout(c.get()))
            m_children.push_back(rt);
    }
}

void LayoutGroup::set_layout_input(float min, float preferred, float flexible, int axis)
{
    m_total_min[axis] = min;
    m_total_preferred[axis] = preferred;
    m_total_flexible[axis] = flexible;
}

// Turns the enum value into a fraction per axis: 0 for left or top, 0.5 for the middle, 1 for
// right or bottom. LowerCenter is 7, so x gets 7 % 3 = 1, giving 0.5, and y gets 7 / 3 = 2, giving
// 1.
float LayoutGroup::alignment_on_axis(int axis) const
{
    int a = int(m_alignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Shifts the content by its share of the free space. In a width of 300 with padding 10 on both
// sides and content of 180, the surplus is 100, so centring starts at 10 + 50 = 60.
float LayoutGroup::start_offset(int axis, float required_without_padding) const
{
    float required = required_without_padding + (axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    float available = get(rect_transform()->size(), axis);
    float surplus = available - required;
    return (axis == 0 ? m_padding.left : m_padding.top) + surplus * alignment_on_axis(axis);
}

void LayoutGroup::set_child_along_axis(RectTransform& child, int axis, float pos) const
{
    child.set_anchors({0, 1}, {0, 1});
    Vec2 ap = child.anchored_position();
    float size = get(child.size_delta(), axis);
    float pivot = get(child.pivot(), axis);
    // pos is the distance from the group's top-left corner to the child's near edge, while the
    // anchored position refers to its pivot. y grows upward, hence the negation: pos 20, size 50
    // and pivot 0.5 give 45 on x and -45 on y.
    put(ap, axis, axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot));
    child.set_anchored_position(ap);
}

void LayoutGroup::set_child_along_axis(RectTransform& child, int axis, float pos, float size) const
{
    child.set_anchors({0, 1}, {0, 1});
    Vec2 sd = child.size_delta();
    put(sd, axis, size);
    child.set_size_delta(sd);
    Vec2 ap = child.anchored_position();
    float pivot = get(child.pivot(), axis);
    put(ap, axis, axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot));
    child.set_anchored_position(ap);
}

// [SECTION] Horizontal and vertical groups

void HorizontalOrVerticalLayoutGroup::child_sizes(RectTransform& child, int axis, float& min, float& preferred,
                                                  float& flexible) const
{
    if (!m_control[axis]) {
        min = get(child.size_delta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::min_size(child, Axis(axis));
        preferred = LayoutUtility::preferred_size(child, Axis(axis));
        flexible = LayoutUtility::flexible_size(child, Axis(axis));
    }
    // Force expand counts the child as at least one flexible share, even if it reports none.
    if (m_force_expand[axis])
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::calc_along_axis(int axis, bool vertical)
{
    float combined_padding = axis == 0 ? padding().horizontal() : padding().vertical();
    float total_min = combined_padding, total_preferred = combined_padding, total_flexible = 0;
    // True when the axis runs across the stacking direction: x for a column, y for a row. The
    // totals then follow the largest child instead of the sum.
    bool other_axis = vertical != (axis == 1);
    for (RectTransform* child : m_children) {
        float min, preferred, flexible;
        child_sizes(*child, axis, min, preferred, flexible);
        if (other_axis) {
            total_min = std::max(min + combined_padding, total_min);
            total_preferred = std::max(preferred + combined_padding, total_preferred);
            total_flexible = std::max(flexible, total_flexible);
        } else {
            total_min += min + m_spacing;
            total_preferred += preferred + m_spacing;
            total_flexible += flexible;
        }
    }
    // The loop adds a gap after each child, but the last one has no neighbour. Children of 50 and
    // 70 with spacing 10 and a combined padding of 10 give 10 + 60 + 80 - 10 = 140.
    if (!other_axis && !m_children.empty()) {
        total_min -= m_spacing;
        total_preferred -= m_spacing;
    }
    total_preferred = std::max(total_min, total_preferred);
    set_layout_input(total_min, total_preferred, total_flexible, axis);
}

void HorizontalOrVerticalLayoutGroup::set_children_along_axis(int axis, bool vertical)
{
    float size = get(rect_transform()->size(), axis);
    bool other_axis = vertical != (axis == 1);
    float align = alignment_on_axis(axis);
    std::vector<RectTransform*> children = m_children;
    if (m_reverse)
        std::reverse(children.begin(), children.end());
    if (other_axis) {
        float inner = size - (axis == 0 ? padding().horizontal() : padding().vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            child_sizes(*child, axis, min, preferred, flexible);
            // A flexible child fills the inner size, others stop at their preferred size. With
            // inner 180, minimum 0 and preferred 120, the result is 180 or 120.
            float required = std::clamp(inner, min, flexible > 0 ? size : preferred);
            float start = start_offset(axis, required);
            if (m_control[axis]) {
                set_child_along_axis(*child, axis, start, required);
            } else {
                float offset_in_cell = (required - get(child->size_delta(), axis)) * align;
                set_child_along_axis(*child, axis, start + offset_in_cell);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding().left : padding().top;
    float total_preferred = axis == 0 ? preferred_width() : preferred_height();
    float total_min = axis == 0 ? min_width() : min_height();
    float total_flexible = axis == 0 ? flexible_width() : flexible_height();
    float flexible_multiplier = 0;
    // Spare space either moves the whole block by alignment, when nothing is flexible, or is split
    // by flexible shares: a size of 300 with preferred 200 and a flexible total of 2 gives 50 per
    // share.
    float surplus = size - total_preferred;
    if (surplus > 0) {
        if (total_flexible == 0)
            pos = start_offset(axis, total_preferred - (axis == 0 ? padding().horizontal() : padding().vertical()));
        else if (total_flexible > 0)
            flexible_multiplier = surplus / total_flexible;
    }
    // Below the preferred total, children shrink together towards their minimum: a size of 150
    // with totals of 100 and 200 gives 0.5. Equal totals leave it at 0, which avoids dividing by
    // zero.
    float min_max_lerp = 0;
    if (total_min != total_preferred)
        min_max_lerp = clamp01((size - total_min) / (total_preferred - total_min));
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        child_sizes(*child, axis, min, preferred, flexible);
        float child_size = lerp(min, preferred, min_max_lerp) + flexible * flexible_multiplier;
        set_child_along_axis(*child, axis, pos, child_size);
        pos += child_size + m_spacing;
    }
}

void HorizontalLayoutGroup::calculate_layout_input_horizontal()
{
    LayoutGroup::calculate_layout_input_horizontal();
    calc_along_axis(0, false);
}

void HorizontalLayoutGroup::calculate_layout_input_vertical() { calc_along_axis(1, false); }

void VerticalLayoutGroup::calculate_layout_input_horizontal()
{
    LayoutGroup::calculate_layout_input_horizontal();
    calc_along_axis(0, true);
}

void VerticalLayoutGroup::calculate_layout_input_vertical() { calc_along_axis(1, true); }

// [SECTION] Grid

void GridLayoutGroup::calculate_layout_input_horizontal()
{
    LayoutGroup::calculate_layout_input_horizontal();
    int n = int(m_children.size());
    int min_columns, preferred_columns;
    if (m_constraint == Constraint::FixedColumnCount) {
        min_columns = preferred_columns = m_constraint_count;
    } else if (m_constraint == Constraint::FixedRowCount) {
        // The small subtraction keeps rounding error from adding a column: 6 / 3 stays 2, while 7
        // / 3 becomes 3.
        min_columns = preferred_columns = int(std::ceil(n / float(m_constraint_count) - 0.001f));
    } else {
        min_columns = 1;
        preferred_columns = int(std::ceil(std::sqrt(float(n))));
    }
    float h = padding().horizontal();
    set_layout_input(h + (m_cell_size.x + m_spacing.x) * min_columns - m_spacing.x,
                     h + (m_cell_size.x + m_spacing.x) * preferred_columns - m_spacing.x, -1, 0);
}

void GridLayoutGroup::calculate_layout_input_vertical()
{
    int n = int(m_children.size());
    int min_rows;
    if (m_constraint == Constraint::FixedColumnCount) {
        min_rows = int(std::ceil(n / float(m_constraint_count) - 0.001f));
    } else if (m_constraint == Constraint::FixedRowCount) {
        min_rows = m_constraint_count;
    } else {
        float width = rect_transform()->size().x;
        int per_row = std::max(1, int(std::floor((width - padding().horizontal() + m_spacing.x + 0.001f)
                                                 / (m_cell_size.x + m_spacing.x))));
        min_rows = int(std::ceil(n / float(per_row)));
    }
    float space = padding().vertical() + (m_cell_size.y + m_spacing.y) * min_rows - m_spacing.y;
    set_layout_input(space, space, -1, 1);
}

// Only sizes are set here; positions wait for the vertical pass, when both dimensions of the group
// are settled.
void GridLayoutGroup::set_layout_horizontal()
{
    for (RectTransform* child : m_children) {
        child->set_anchors({0, 1}, {0, 1});
        child->set_size_delta(m_cell_size);
    }
}

void GridLayoutGroup::set_layout_vertical()
{
    int n = int(m_children.size());
    Vec2 size = rect_transform()->size();
    int cells_x = 1, cells_y = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cells_x = m_constraint_count;
        if (n > cells_x)
            cells_y = n / cells_x + (n % cells_x > 0 ? 1 : 0);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cells_y = m_constraint_count;
        if (n > cells_y)
            cells_x = n / cells_y + (n % cells_y > 0 ? 1 : 0);
    } else {
        // The last cell has no gap after it, so one spacing is added before dividing: 320 wide
        // without padding, cells of 100 and gaps of 10 give 330 / 110 = 3. A step of zero or less
        // cannot be divided by, so the count becomes a huge value that the clamps below reduce.
        cells_x = m_cell_size.x + m_spacing.x <= 0
                      ? 1 << 30
                      : std::max(1, int(std::floor((size.x - padding().horizontal() + m_spacing.x + 0.001f)
                                                   / (m_cell_size.x + m_spacing.x))));
        cells_y = m_cell_size.y + m_spacing.y <= 0
                      ? 1 << 30
                      : std::max(1, int(std::floor((size.y - padding().vertical() + m_spacing.y + 0.001f)
                                                   / (m_cell_size.y + m_spacing.y))));
    }
    // The remainder is 1 for the right corners and the quotient is 1 for the lower ones.
    int corner_x = int(m_start_corner) % 2;
    int corner_y = int(m_start_corner) / 2;
    int per_main, actual_x, actual_y;
    if (m_start_axis == Axis::Horizontal) {
        per_main = cells_x;
        // Limits the block to the cells in use, so alignment does not count empty ones: 2 children
        // in a row with room for 5 align as a block of 2.
        actual_x = std::clamp(cells_x, 1, std::max(1, n));
        actual_y = std::clamp(cells_y, 1, std::max(1, int(std::ceil(n / float(per_main)))));
    } else {
        per_main = cells_y;
        actual_y = std::clamp(cells_y, 1, std::max(1, n));
        actual_x = std::clamp(cells_x, 1, std::max(1, int(std::ceil(n / float(per_main)))));
    }
    Vec2 required{actual_x * m_cell_size.x + (actual_x - 1) * m_spacing.x,
                  actual_y * m_cell_size.y + (actual_y - 1) * m_spacing.y};
    Vec2 start{start_offset(0, required.x), start_offset(1, required.y)};
    // Fills along the start axis and wraps after per_main cells. With 3 per row, child 4 lands at
    // column 1, row 1; with a right start corner, child 3 moves from column 0 to column 2.
    for (int i = 0; i < n; ++i) {
        int px, py;
        if (m_start_axis == Axis::Horizontal) {
            px = i % per_main;
            py = i / per_main;
        } else {
            px = i / per_main;
            py = i % per_main;
        }
        if (corner_x == 1)
            px = actual_x - 1 - px;
        if (corner_y == 1)
            py = actual_y - 1 - py;
        set_child_along_axis(*m_children[size_t(i)], 0, start.x + (m_cell_size.x + m_spacing.x) * px, m_cell_size.x);
        set_child_along_axis(*m_children[size_t(i)], 1, start.y + (m_cell_size.y + m_spacing.y) * py, m_cell_size.y);
    }
}

} // namespace engine::ui
