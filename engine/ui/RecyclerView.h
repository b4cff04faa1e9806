#pragma once
// RecyclerView: a scrolling list, grid or pager over an item store, showing only the items in
// view. Views are made from templates (factory functions) registered per model type and are
// reused only for items of that type: a view that scrolls out is handed to on_before_recycle,
// switched off and kept for the next item of its type, which update_view then binds.
//
// Geometry along the scroll axis is in canvas units and kept in doubles, so ten thousand items
// stay exact. The scroll offset is the distance from the list's start; the content insets,
// normalised position and velocity follow the conventions nested lists rely on:
// - normalised position 1 at the start, 0 at the end;
// - content inset from the viewport start: 0 at the start, negative by the distance scrolled;
//   from the viewport end: 0 at the end, negative by the distance still to go;
// - velocity in canvas units per second of the content's position (vertical: positive while
//   the content moves up, toward the end; horizontal: negative while it moves toward the end).
//
// Items may have their own sizes: with variable_sizes, each view is measured after it is bound
// (measure_view, by default its laid-out size) and the list is laid out again, keeping the first
// visible item where it was. The drag handlers and the late step are virtual so that subclasses
// can gate or forward them; call the base versions for the list's own behaviour.

#include "engine/core/Component.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEvent.h"

#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace engine::ui {

// The base of the items a list shows; the dynamic type picks the template.
class ListModel {
public:
    virtual ~ListModel() = default;
};

// A view holder: the root object of one view and what the template found inside it.
class ItemView {
public:
    virtual ~ItemView() = default;
    Handle<GameObject> root;
    int item_index = -1;
    RectTransform* rect() const { return rect_of(root.get()); }
    std::type_index model_type() const { return m_type; }

private:
    friend class RecyclerView;
    std::type_index m_type = typeid(void);
};

class RecyclerView : public Component,
                     public IInitializePotentialDragHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler,
                     public IScrollHandler {
public:
    enum class Orientation { Vertical, Horizontal };
    using Factory = std::function<std::unique_ptr<ItemView>(GameObject* parent)>;

    struct Params {
        Orientation orientation = Orientation::Vertical;
        float padding_start = 0, padding_end = 0; // along the scroll axis
        float cross_padding = 0;                  // on both sides across it
        float spacing = 0;                        // between rows
        float default_item_size = 100;            // along the axis, until measured
        int columns = 1;                          // cells per row: above 1 makes a grid
        float cross_spacing = 0;                  // between the cells of a row
        float cell_cross_size = 0;                // across the axis; 0 shares the width
        bool variable_sizes = false;
        bool elastic = true;
        float elasticity = 0.1f;
        bool inertia = true;
        float deceleration_rate = 0.135f;
        float scroll_sensitivity = 1;
        bool snapping = false;
        float snap_viewport_pivot = 0.5f; // where the snapped item goes, 0 = viewport start
        float snap_item_pivot = 0.5f;
        float snap_speed = 200; // below this speed a released list snaps
        bool pager = false;     // each item is one viewport; releases settle on a page
        bool forward_drags_to_parent = false;
    };

    Params const& params() const { return m_params; }
    // Set before the first frame; changing it later lays the list out again.
    void set_params(Params p);

    template<typename Model>
    void add_template(Factory factory)
    {
        m_templates[std::type_index(typeid(Model))] = std::move(factory);
    }

    // [Item store]
    // Replaces every item; views are rebound from scratch. keep_velocity keeps the motion.
    void reset_items(std::vector<std::shared_ptr<ListModel>> items, bool keep_velocity = false);
    // The same, keeping the scroll position and velocity (the items changed in place).
    void items_changed(std::vector<std::shared_ptr<ListModel>> items) { reset_items(std::move(items), true); }
    int item_count() const { return int(m_items.size()); }
    ListModel* item(int index) const;
    template<typename Model>
    Model* item_as(int index) const
    {
        return dynamic_cast<Model*>(item(index));
    }

    // [Views]
    ItemView* visible_view(int index) const;
    std::vector<ItemView*> visible_views() const;
    // Binds every visible view again from its item.
    void rebind_visible();
    // Views made so far, for all types (visible and pooled).
    int created_view_count() const { return m_created; }
    // The item's size along the axis (its measured size, or the default).
    float item_size(int index) const;
    void set_item_size(int index, float size);

    // [Position]
    // Jumps so that the item's pivot (0 its start, 1 its end) sits at the viewport offset
    // (0 the viewport start, 1 its end).
    void scroll_to(int index, float viewport_offset = 0, float item_pivot = 0);
    // Glides there in `duration` seconds (ease out); done runs when it lands.
    void smooth_scroll_to(int index, float duration, float viewport_offset = 0, float item_pivot = 0,
                          std::function<void()> done = {});
    bool is_smooth_scrolling() const { return m_smooth.active; }
    void cancel_smooth_scroll() { m_smooth.active = false; }
    double normalized_position() const;
    void set_normalized_position(double p);
    double scroll_offset() const { return m_scroll; }
    // Jumps (clamped to the content) and stops any motion.
    void set_scroll_offset(double offset);
    double content_inset_from_viewport_start() const { return -m_scroll; }
    double content_inset_from_viewport_end() const;
    double content_size() const;
    double viewport_size() const;
    Vec2 velocity() const;
    void set_velocity(Vec2 v);
    void stop_movement();
    bool dragging() const { return m_dragging; }
    // The page (pager) or the item nearest the snap point.
    int current_page() const;
    UiEvent<int>& on_page_changed() { return m_on_page_changed; }
    UiEvent<double>& on_scrolled() { return m_on_scrolled; }

    RectTransform* content() const { return m_content.get(); }
    RectTransform* viewport() const { return rect_of(game_object()); }

    // [Events] The list's own handling; overrides call these to keep it.
    void on_initialize_potential_drag(PointerEventData& e) override;
    void on_begin_drag(PointerEventData& e) override;
    void on_drag(PointerEventData& e) override;
    void on_end_drag(PointerEventData& e) override;
    void on_scroll(PointerEventData& e) override;

    // Runs the layout now (after items or sizes changed), without waiting for the late step.
    void refresh_now() { update_views(); }

protected:
    void awake() override;
    void late_update() final { late_step(); }
    void on_disable() override;
    // Once per frame after the other components' updates: motion, then views.
    virtual void late_step();

    // Binding: fill the view from item `index`. The default calls the bind function.
    virtual void update_view(ItemView& view, int index);
    // A view is about to be switched off and pooled.
    virtual void on_before_recycle(ItemView& view);
    // The size of a bound view along the axis; the default lays out its subtree and reads its
    // rectangle (a fitter on the view's root sizes it).
    virtual float measure_view(ItemView& view, int index);

public:
    std::function<void(ItemView&, int)> bind;
    std::function<void(ItemView&)> before_recycle;

private:
    struct Smooth {
        bool active = false;
        int index = 0;
        float viewport_offset = 0, item_pivot = 0;
        double from = 0;
        float duration = 0, elapsed = 0;
        std::function<void()> done;
    };

    bool vertical() const { return m_params.orientation == Orientation::Vertical; }
    int columns() const { return m_params.columns < 1 ? 1 : m_params.columns; }
    int row_of(int index) const { return index / columns(); }
    int row_count() const { return (item_count() + columns() - 1) / columns(); }
    void ensure_rows() const;
    double row_start(int row) const;
    float row_size(int row) const;
    double item_start(int index) const { return row_start(row_of(index)); }
    double max_scroll() const;
    double target_for(int index, float viewport_offset, float item_pivot) const;
    float axis_of(Vec2 v) const { return vertical() ? v.y : v.x; }
    double local_along(Vec2 screen) const;
    void move(float dt);
    void update_views();
    void place(ItemView& view, int index);
    ItemView* obtain(int index);
    void recycle(std::unique_ptr<ItemView> view);
    void recycle_all();
    void shift(double amount);
    void finish_pager_release();
    void set_scroll_internal(double s);
    GameObject* ensure_content();
    void forward(PointerEventData& e, int kind);

    Params m_params;
    std::vector<std::shared_ptr<ListModel>> m_items;
    std::vector<float> m_sizes; // along the axis, per item; negative: not measured
    mutable std::vector<double> m_row_starts;
    mutable std::vector<float> m_row_sizes;
    mutable bool m_rows_dirty = true;
    // A pager's pages are one viewport each: the viewport size its rows were laid out for.
    mutable double m_rows_viewport = -1;
    // The viewport size the pager's scroll offset was last kept for.
    double m_pager_viewport = -1;

    std::map<std::type_index, Factory> m_templates;
    std::map<int, std::unique_ptr<ItemView>> m_visible;
    std::map<std::type_index, std::vector<std::unique_ptr<ItemView>>> m_pool;
    int m_created = 0;

    Handle<RectTransform> m_content;
    double m_scroll = 0;
    double m_velocity = 0; // of the scroll offset, units per second
    bool m_dragging = false;
    double m_drag_start_scroll = 0;
    double m_drag_start_local = 0;
    double m_prev_scroll = 0;
    bool m_forwarding = false;
    bool m_gesture_decided = false;
    Handle<GameObject> m_forward_target;
    int m_page_at_drag = 0;
    int m_last_page = -1;
    Smooth m_smooth;
    bool m_snapped = true;
    double m_last_notified = -1e300;
    UiEvent<int> m_on_page_changed;
    UiEvent<double> m_on_scrolled;
};

} // namespace engine::ui
