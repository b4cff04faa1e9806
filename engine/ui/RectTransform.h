#pragma once
// RectTransform: the placement of a canvas element as a rectangle inside its parent's rectangle.
//
// The rectangle is given by two anchors (fractions of the parent's rectangle), a pivot (a
// fraction of the element's own rectangle), the anchored position (where the pivot sits relative
// to the anchors' reference point) and the size delta (how much bigger the element is than the
// distance between its anchors). The anchored position is authoritative: the local position the
// base Transform reports is derived from it and from the parent's rectangle, and setting the
// local position (or the world position) moves the anchored position.
//
// Units: canvas units in the local space of the element; y grows upwards. Under an overlay
// canvas, world space is window pixels with the origin at the bottom left.

#include "engine/core/Transform.h"

#include <array>

namespace engine::ui {

enum class Axis { Horizontal = 0, Vertical = 1 };
enum class Edge { Left, Right, Top, Bottom };

class RectTransform : public Transform {
public:
    Vec2 anchor_min() const { return m_anchor_min; }
    void set_anchor_min(Vec2 v);
    Vec2 anchor_max() const { return m_anchor_max; }
    void set_anchor_max(Vec2 v);
    void set_anchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return m_pivot; }
    void set_pivot(Vec2 v);
    Vec2 anchored_position() const { return m_anchored_position; }
    void set_anchored_position(Vec2 v);
    void set_anchored_x(float x) { set_anchored_position({x, m_anchored_position.y}); }
    void set_anchored_y(float y) { set_anchored_position({m_anchored_position.x, y}); }
    Vec2 size_delta() const { return m_size_delta; }
    void set_size_delta(Vec2 v);
    // Edges relative to the anchors: offset_min is the lower-left corner minus the lower-left
    // anchor point, offset_max the upper-right corner minus the upper-right anchor point.
    Vec2 offset_min() const;
    void set_offset_min(Vec2 v);
    Vec2 offset_max() const;
    void set_offset_max(Vec2 v);

    // The rectangle in local space (the pivot is the origin).
    Rect rect() const;
    Vec2 size() const { return rect().size(); }
    void set_size_with_current_anchors(Axis axis, float size);
    void set_inset_and_size_from_parent_edge(Edge edge, float inset, float size);
    // Anchors at the corners of the parent, no offsets: fills the parent.
    void stretch_to_parent();

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec3, 4> world_corners() const;
    // The axis-aligned bounds of the world corners (screen pixels under an overlay canvas).
    Rect world_rect() const;

    // A screen point (window pixels, origin bottom-left) in this rectangle's local space, found
    // by casting a ray into the screen onto the rectangle's plane. False when the plane is
    // edge-on to the screen.
    bool screen_point_to_local(Vec2 screen, Vec2& local) const;
    bool contains_screen_point(Vec2 screen) const;

    // The parent as a RectTransform, or null at a canvas root.
    RectTransform* parent_rect() const;

    Mat4 local_matrix() const override;

    // Bumped whenever any rectangle's geometry changes; caches of derived geometry compare it.
    static uint64_t geometry_generation() { return s_generation; }

protected:
    void on_changed() override;

private:
    struct Cache {
        uint64_t generation = 0;
        GameObject const* parent = nullptr;
        Rect parent_rect;
        Rect rect;
        Vec2 anchor_ref;
    };
    Cache const& cache() const;
    void geometry_changed();
    void sync_local_position() const;

    Vec2 m_anchor_min{0.5f, 0.5f};
    Vec2 m_anchor_max{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_anchored_position;
    Vec2 m_size_delta{100, 100};
    mutable Cache m_cache;
    mutable Vec2 m_synced_local; // the local xy last derived from the anchored position
    bool m_syncing = false;

    static uint64_t s_generation;
};

// Convenience for building trees in code.
GameObject* create_ui_object(std::string name, GameObject* parent);
RectTransform* rect_of(GameObject* object);
RectTransform* rect_of(Component const* component);

} // namespace engine::ui
