/*
 * Resolves the sizes that objects report for layout and runs the passes that apply them.
 * LayoutUtility merges the values of several components on one object into a single number, which
 * controllers read while placing children. LayoutRebuilder collects dirty roots in s_marked, and
 * rebuild_marked later drains that list, running a measure and a set pass for the width and then
 * the same for the height. Measuring has to come before setting, because groups use the totals
 * stored by the measure pass.
 */
#include "engine/ui/Layout.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <climits>
#include <vector>

namespace engine::ui {

// [SECTION] LayoutUtility
// [SECTION] LayoutRebuilder

// [SECTION] LayoutUtility

namespace {

template<typename T>
void components_of(GameObject const* object, std::vector<T*>& out)
{
    out.clear();
    for (auto const& c : object->components()) {
        if (c->is_destroying() || !c->is_active_and_enabled())
            continue;
        if (auto* t = dynamic_cast<T*>(c.get()))
            out.push_back(t);
    }
}

// Picks one value among the object's active layout elements: a higher priority wins, a tie keeps
// the larger value, and a negative value counts as unset. With 50 at priority 0 and 80 at priority
// 1 the result is 80; if the second reports -1, it is 50.
template<typename Fn>
float layout_property(RectTransform const& rect, Fn&& property, float fallback)
{
    float value = fallback;
    int max_priority = INT_MIN;
    for (auto const& c : rect.game_object()->components()) {
        if (c->is_destroying() || !c->is_active_and_enabled())
            continue;
        auto* e = dynamic_cast<ILayoutElement*>(c.get());
        if (!e)
            continue;
        int priority = e->layout_priority();
        if (priority < max_priority)
            continue;
        float v = property(*e);
        // Skipping before max_priority is raised keeps an unset high-priority element from hiding
        // a lower one that has a value.
        if (v < 0)
            continue;
        if (priority > max_priority) {
            value = v;
            max_priority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

} // namespace

namespace LayoutUtility {

float min_size(RectTransform const& rect, Axis axis)
{
    return axis == Axis::Horizontal ? layout_property(
               rect, [](ILayoutElement& e) { return e.min_width(); }, 0)
                                    : layout_property(
                                        rect, [](ILayoutElement& e) { return e.min_height(); }, 0);
}

// The minimum acts as a floor, so a minimum of 120 with a preferred size of 80 gives 120. The
// groups' shrinking between the two sizes relies on this.
float preferred_size(RectTransform const& rect, Axis axis)
{
    if (axis == Axis::Horizontal)
        return std::max(layout_property(
                            rect, [](ILayoutElement& e) { return e.min_width(); }, 0),
                        layout_property(
                            rect, [](ILayoutElement& e) { return e.preferred_width(); }, 0));
    return std::max(layout_property(
                        rect, [](ILayoutElement& e) { return e.min_height(); }, 0),
                    layout_property(
                        rect, [](ILayoutElement& e) { return e.preferred_height(); }, 0));
}

float flexible_size(RectTransform const& rect, Axis axis)
{
    return axis == Axis::Horizontal ? layout_property(
               rect, [](ILayoutElement& e) { return e.flexible_width(); }, 0)
                                    : layout_property(
                                        rect, [](ILayoutElement& e) { return e.flexible_height(); }, 0);
}

bool ignores_layout(GameObject const* object)
{
    for (auto const& c : object->components()) {
        if (c->is_destroying() || !c->is_active_and_enabled())
            continue;
        if (auto* i = dynamic_cast<ILayoutIgnorer*>(c.get()); i && i->ignore_layout())
            return true;
    }
    return false;
}

} // namespace LayoutUtility

// [SECTION] LayoutRebuilder

namespace {

// Roots waiting for a rebuild, without duplicates. Handles are kept because an object can be
// destroyed between marking and rebuilding.
std::vector<Handle<RectTransform>> s_marked;

bool has_any(GameObject const* object, bool groups_only)
{
    for (auto const& c : object->components()) {
        if (c->is_destroying() || !c->is_active_and_enabled())
            continue;
        if (groups_only ? dynamic_cast<ILayoutGroup*>(c.get()) != nullptr
                        : dynamic_cast<ILayoutController*>(c.get()) != nullptr)
            return true;
    }
    return false;
}

void calculate(GameObject* object, bool horizontal)
{
    if (!object->active_in_hierarchy())
        return;
    // Children measure first, since a group's totals are built from what its children report.
    for (auto const& child : object->children())
        calculate(child.get(), horizontal);
    std::vector<ILayoutElement*> elements;
    components_of(object, elements);
    for (auto* e : elements) {
        if (horizontal)
            e->calculate_layout_input_horizontal();
        else
            e->calculate_layout_input_vertical();
    }
}

void control(GameObject* object, bool horizontal)
{
    if (!object->active_in_hierarchy())
        return;
    std::vector<ILayoutController*> controllers;
    components_of(object, controllers);
    // Self controllers first: a fitted rectangle is sized before its children are placed in it.
    for (auto* c : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(c))
            horizontal ? c->set_layout_horizontal() : c->set_layout_vertical();
    }
    for (auto* c : controllers) {
        if (!dynamic_cast<ILayoutSelfController*>(c))
            horizontal ? c->set_layout_horizontal() : c->set_layout_vertical();
    }
    for (size_t i = 0; i < object->children().size(); ++i)
        control(object->children()[i].get(), horizontal);
}

} // namespace

namespace LayoutRebuilder {

// The height passes run after the widths are set, because a height can depend on the final width,
// as in a flexible grid that wraps its cells by width.
void force_rebuild_layout_immediate(RectTransform* root)
{
    if (!root || !root->game_object())
        return;
    GameObject* go = root->game_object();
    calculate(go, true);
    control(go, true);
    calculate(go, false);
    control(go, false);
}

void mark_layout_for_rebuild(RectTransform* rect)
{
    if (!rect || !rect->game_object())
        return;
    RectTransform* root = rect;
    // Climbs while the direct parent has an active layout group, so a change deep in nested groups
    // reaches the outermost one; the first parent without a group ends the climb.
    while (RectTransform* parent = root->parent_rect()) {
        if (!has_any(parent->game_object(), true))
            break;
        root = parent;
    }
    // With no group above and no controller on the object itself, there is nothing to run.
    if (root == rect && !has_any(rect->game_object(), false))
        return;
    for (auto const& h : s_marked) {
        if (h.get() == root)
            return;
    }
    s_marked.emplace_back(root);
}

void rebuild_marked()
{
    // Rebuilding may mark again (a fitted text grows); a few rounds settle every real layout.
    for (int round = 0; round < 4 && !s_marked.empty(); ++round) {
        // Taking the list out lets marks made during this round collect in s_marked for the next
        // one.
        auto marked = std::move(s_marked);
        s_marked.clear();
        // Parents first, so a nested root is laid out inside its settled parent.
        std::vector<std::pair<int, RectTransform*>> order;
        for (auto& h : marked) {
            if (RectTransform* r = h.get(); r && !r->is_destroying()) {
                int depth = 0;
                for (GameObject* p = r->game_object()->parent(); p; p = p->parent())
                    ++depth;
                order.emplace_back(depth, r);
            }
        }
        std::stable_sort(order.begin(), order.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
        for (auto& [depth, r] : order)
            force_rebuild_layout_immediate(r);
    }
    // Marks left after the fourth round are dropped, so a layout that keeps marking itself cannot
    // loop forever.
    s_marked.clear();
}

bool has_pending() { return !s_marked.empty(); }

} // namespace LayoutRebuilder

} // namespace engine::ui
