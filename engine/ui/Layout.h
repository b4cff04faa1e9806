#pragma once
// Layout interfaces. An element reports minimum, preferred and flexible sizes per axis
// (ILayoutElement: images, texts, layout groups, LayoutElement); a controller sets the sizes of
// its children or of itself (layout groups, ContentSizeFitter). The rebuild walks controllers
// horizontally first, then vertically, parents before children for setting and children before
// parents for measuring, as the engine's usual layout system does.

#include "engine/ui/RectTransform.h"

namespace engine::ui {

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual void calculate_layout_input_horizontal() {}
    virtual void calculate_layout_input_vertical() {}
    virtual float min_width() const { return 0; }
    virtual float preferred_width() const { return 0; }
    virtual float flexible_width() const { return -1; }
    virtual float min_height() const { return 0; }
    virtual float preferred_height() const { return 0; }
    virtual float flexible_height() const { return -1; }
    virtual int layout_priority() const { return 0; }
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void set_layout_horizontal() = 0;
    virtual void set_layout_vertical() = 0;
};

// A controller that sizes its own rectangle (ContentSizeFitter).
class ILayoutSelfController : public ILayoutController {};
// A controller that sizes and places its children (layout groups).
class ILayoutGroup : public ILayoutController {};

// A child that layout groups skip (LayoutElement with ignore_layout).
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignore_layout() const = 0;
};

namespace LayoutUtility {

// The highest-priority value of the element's active ILayoutElements, -1 values skipped.
float min_size(RectTransform const& rect, Axis axis);
float preferred_size(RectTransform const& rect, Axis axis);
float flexible_size(RectTransform const& rect, Axis axis);
inline float preferred_width(RectTransform const& r) { return preferred_size(r, Axis::Horizontal); }
inline float preferred_height(RectTransform const& r) { return preferred_size(r, Axis::Vertical); }
bool ignores_layout(GameObject const* object);

} // namespace LayoutUtility

namespace LayoutRebuilder {

// Runs the layout of `root`'s subtree now: measuring (children first), then setting, each axis
// in turn. Layout is otherwise rebuilt once per frame before drawing for every element marked.
void force_rebuild_layout_immediate(RectTransform* root);
// Marks the nearest layout root above `rect` (the topmost consecutive controller) for rebuild.
void mark_layout_for_rebuild(RectTransform* rect);
// Rebuilds every marked root (the canvas renderer calls it before drawing).
void rebuild_marked();
bool has_pending();

} // namespace LayoutRebuilder

} // namespace engine::ui
