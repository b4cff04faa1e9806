/*
 * Shows a list through pooled views that are bound as their items enter the viewport. Item sizes
 * feed a lazily built table of row starts, and m_scroll, the offset of the viewport's start within
 * the content, selects the rows to show. Drags, wheel input and jumps change m_scroll and refresh
 * the views at once. late_step advances smooth scrolling, inertia and snapping, refreshes the
 * views and then reports page and scroll changes. A change of sizes or parameters must mark the
 * rows dirty before geometry is read again.
 */
#include "engine/ui/RecyclerView.h"

#include "engine/ui/ScrollMath.h"

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Layout.h"
#include "engine/ui/RaycastArea.h"
#include "engine/ui/RectMask.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// [SECTION] Set-up and item store
// [SECTION] Geometry
// [SECTION] Position and velocity
// [SECTION] Events
// [SECTION] Late step: motion
// [SECTION] Late step: views

// [SECTION] Set-up and item store

void RecyclerView::awake()
{
    // A graphic or mask that is already on the object is kept.
    if (!game_object()->get_component<Graphic>())
        game_object()->add_component<RaycastArea>();
    if (!game_object()->get_component<RectMask>())
        game_object()->add_component<RectMask>();
    ensure_content();
}

GameObject* RecyclerView::ensure_content()
{
    if (RectTransform* c = m_content.get())
        return c->game_object();
    GameObject* c = create_ui_object("Content", game_object());
    auto* rt = rect_of(c);
    rt->set_pivot({0, 1});
    // The content covers the list and does not move; place() works the scroll offset into the
    // position of each view instead.
    rt->stretch_to_parent();
    m_content = rt;
    return c;
}

void RecyclerView::on_disable()
{
    // With both flags cleared, on_drag and on_end_drag ignore the rest of a gesture that was under
    // way.
    m_dragging = false;
    m_forwarding = false;
    m_velocity = 0;
}

void RecyclerView::set_params(Params p)
{
    m_params = p;
    m_rows_dirty = true;
    // Parameters may be set before the component has an object. Visible views are placed again
    // here but not bound again.
    if (game_object())
        update_views();
}

ListModel* RecyclerView::item(int index) const
{
    ENGINE_CHECK(index >= 0 && index < item_count(), "RecyclerView item index out of range", nullptr);
    return m_items[size_t(index)].get();
}

void RecyclerView::reset_items(std::vector<std::shared_ptr<ListModel>> items, bool keep_velocity)
{
    // Recycling comes first so that the before_recycle hook still finds the old items behind the
    // view's index.
    recycle_all();
    m_items = std::move(items);
    // A negative size means not measured yet; item_size() answers with the default until then.
    m_sizes.assign(m_items.size(), -1.0f);
    m_rows_dirty = true;
    if (!keep_velocity) {
        m_velocity = 0;
        m_smooth.active = false;
    }
    // The scroll offset survives the exchange as far as the new content allows.
    m_scroll = std::clamp(m_scroll, 0.0, max_scroll());
    m_prev_scroll = m_scroll;
    update_views();
}

float RecyclerView::item_size(int index) const
{
    // Each page is exactly as long as the viewport, whatever was stored for the item.
    if (m_params.pager)
        return float(viewport_size());
    if (index < 0 || index >= int(m_sizes.size()) || m_sizes[size_t(index)] < 0)
        return m_params.default_item_size;
    return m_sizes[size_t(index)];
}

void RecyclerView::set_item_size(int index, float size)
{
    if (index < 0 || index >= int(m_sizes.size()))
        return;
    // Negative values are reserved for unmeasured items, so the size is held at zero or above. The
    // views move at the next update_views().
    m_sizes[size_t(index)] = std::max(0.0f, size);
    m_rows_dirty = true;
}

// [SECTION] Geometry

void RecyclerView::ensure_rows() const
{
    // Only a pager's row sizes depend on the viewport, so only there does a changed viewport force
    // a rebuild.
    double view = m_params.pager ? viewport_size() : 0;
    if (!m_rows_dirty && m_row_starts.size() == size_t(row_count()) && view == m_rows_viewport)
        return;
    m_rows_viewport = view;
    int rows = row_count();
    m_row_starts.resize(size_t(rows));
    m_row_sizes.resize(size_t(rows));
    double pos = m_params.padding_start;
    for (int r = 0; r < rows; ++r) {
        float size = 0;
        // A row is as long as its longest item, and the last row may hold fewer items than there
        // are columns.
        for (int i = r * columns(); i < std::min(item_count(), (r + 1) * columns()); ++i)
            size = std::max(size, item_size(i));
        m_row_starts[size_t(r)] = pos;
        m_row_sizes[size_t(r)] = size;
        // With padding 10, spacing 5 and rows of 100 and 50, the starts are 10 and 115.
        pos += size + m_params.spacing;
    }
    m_rows_dirty = false;
}

double RecyclerView::row_start(int row) const
{
    ensure_rows();
    if (row < 0 || row >= int(m_row_starts.size()))
        return m_params.padding_start;
    return m_row_starts[size_t(row)];
}

float RecyclerView::row_size(int row) const
{
    ensure_rows();
    if (row < 0 || row >= int(m_row_sizes.size()))
        return 0;
    return m_row_sizes[size_t(row)];
}

double RecyclerView::content_size() const
{
    ensure_rows();
    int rows = row_count();
    if (rows == 0)
        return m_params.padding_start + m_params.padding_end;
    // No spacing follows the last row: a start of 115 and a size of 50 end at 165, plus the end
    // padding.
    return m_row_starts.back() + m_row_sizes.back() + m_params.padding_end;
}

double RecyclerView::viewport_size() const
{
    auto* v = viewport();
    return v ? axis_of(v->size()) : 0;
}

double RecyclerView::max_scroll() const { return std::max(0.0, content_size() - viewport_size()); }

// Zero when the content ends at the viewport's end, negative while more content follows: content
// 1000, viewport 300 and scroll 600 give -100.
double RecyclerView::content_inset_from_viewport_end() const { return -(content_size() - viewport_size() - m_scroll); }

double RecyclerView::target_for(int index, float viewport_offset, float item_pivot) const
{
    index = std::clamp(index, 0, std::max(0, item_count() - 1));
    // Brings the point item_pivot of the item to the point viewport_offset of the viewport. An
    // item at 1000 of size 100, centred in a viewport of 400, gives 1000 + 50 - 200 = 850. The
    // clamp keeps items near the ends from reaching that spot.
    double t = item_start(index) + item_pivot * item_size(index) - viewport_offset * viewport_size();
    return std::clamp(t, 0.0, max_scroll());
}

double RecyclerView::local_along(Vec2 screen) const
{
    Vec2 local;
    auto* v = viewport();
    if (!v || !v->screen_point_to_local(screen, local))
        return 0;
    // The sign is chosen so that the value grows as the scroll offset should: moving the pointer
    // up or to the left scrolls further into the list.
    return vertical() ? local.y : -local.x;
}

// [SECTION] Position and velocity

void RecyclerView::set_scroll_internal(double s) { m_scroll = s; }

void RecyclerView::set_scroll_offset(double offset)
{
    m_smooth.active = false;
    m_velocity = 0;
    offset = std::clamp(offset, 0.0, max_scroll());
    m_scroll = offset;
    // Moving the previous offset along keeps a drag in progress from reading the jump as velocity.
    m_prev_scroll = offset;
    update_views();
}

void RecyclerView::scroll_to(int index, float viewport_offset, float item_pivot)
{
    m_smooth.active = false;
    m_velocity = 0;
    // Measuring may move the target; lay out twice so it lands on the measured item.
    for (int pass = 0; pass < 3; ++pass) {
        double t = target_for(index, viewport_offset, item_pivot);
        m_scroll = t;
        m_prev_scroll = t;
        update_views();
        // update_views() may have measured items and so moved the target; another pass runs until
        // the two agree, three at most.
        if (std::fabs(target_for(index, viewport_offset, item_pivot) - m_scroll) < 0.01)
            break;
    }
}

void RecyclerView::smooth_scroll_to(int index, float duration, float viewport_offset, float item_pivot,
                                    std::function<void()> done)
{
    // A zero duration must not reach move(), which divides by it.
    if (duration <= 0) {
        scroll_to(index, viewport_offset, item_pivot);
        if (done)
            done();
        return;
    }
    m_velocity = 0;
    // Replacing an active scroll drops its done callback uncalled, and cancelling one does not
    // call it either.
    m_smooth = {true, index, viewport_offset, item_pivot, m_scroll, duration, 0, std::move(done)};
}

double RecyclerView::normalized_position() const
{
    double m = max_scroll();
    // Content that fits counts as being at the start. Otherwise 1 is the start and 0 the end:
    // scroll 175 of 700 gives 0.75.
    if (m <= 0)
        return 1;
    return 1 - m_scroll / m;
}

void RecyclerView::set_normalized_position(double p) { set_scroll_offset((1 - p) * max_scroll()); }

// The vector is the motion of the content on the screen: scrolling further moves it up in a
// vertical list and left in a horizontal one.
Vec2 RecyclerView::velocity() const { return vertical() ? Vec2{0, float(m_velocity)} : Vec2{float(-m_velocity), 0}; }

void RecyclerView::set_velocity(Vec2 v)
{
    // An active smooth scroll would reset the velocity to zero in the next step.
    m_smooth.active = false;
    m_velocity = vertical() ? v.y : -v.x;
}

void RecyclerView::stop_movement()
{
    m_velocity = 0;
    m_smooth.active = false;
}

int RecyclerView::current_page() const
{
    if (item_count() == 0)
        return 0;
    if (m_params.pager) {
        double page = viewport_size() + m_params.spacing;
        if (page <= 0)
            return 0;
        // With a viewport of 300 and spacing 20 a page step is 320, so scroll 500 rounds from 1.56
        // to page 2.
        return std::clamp(int(std::lround(m_scroll / page)), 0, item_count() - 1);
    }
    ensure_rows();
    // The snap line in content coordinates; the search below finds the last row that starts at or
    // before it.
    double p = m_scroll + m_params.snap_viewport_pivot * viewport_size();
    auto it = std::upper_bound(m_row_starts.begin(), m_row_starts.end(), p);
    int row = std::max(0, int(it - m_row_starts.begin()) - 1);
    // The nearer of this row and the next, by their snap points.
    if (row + 1 < int(m_row_starts.size())) {
        double a = m_row_starts[size_t(row)] + m_params.snap_item_pivot * m_row_sizes[size_t(row)];
        double b = m_row_starts[size_t(row + 1)] + m_params.snap_item_pivot * m_row_sizes[size_t(row + 1)];
        // With starts 0 and 100, item pivot 0 and the line at 60, the next row is 40 away against
        // 60, so it wins.
        if (std::fabs(b - p) < std::fabs(a - p))
            ++row;
    }
    // The result is an item index, the first of the chosen row, not a row number.
    return std::min(item_count() - 1, row * columns());
}

// [SECTION] Events

void RecyclerView::forward(PointerEventData& e, int kind)
{
    // The target can disappear in the middle of a gesture; the rest of the drag then goes nowhere.
    GameObject* target = m_forward_target.get();
    if (!target)
        return;
    switch (kind) {
    case 0:
        events::execute<IBeginDragHandler>(target, [&](IBeginDragHandler& h) { h.on_begin_drag(e); });
        break;
    case 1:
        events::execute<IDragHandler>(target, [&](IDragHandler& h) { h.on_drag(e); });
        break;
    default:
        events::execute<IEndDragHandler>(target, [&](IEndDragHandler& h) { h.on_end_drag(e); });
        break;
    }
}

void RecyclerView::on_initialize_potential_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left)
        return;
    // A press stops the list before it is known whether a drag will follow.
    m_velocity = 0;
    m_smooth.active = false;
}

void RecyclerView::on_begin_drag(PointerEventData& e)
{
    if (e.button != PointerButton::Left || !is_active_and_enabled())
        return;
    m_forwarding = false;
    if (m_params.forward_drags_to_parent) {
        Vec2 d = e.position - e.press_position;
        float along = std::fabs(vertical() ? d.y : d.x);
        float across = std::fabs(vertical() ? d.x : d.y);
        GameObject* parent = game_object()->parent();
        // The search starts at the parent, as starting here could find this list itself.
        GameObject* target = parent ? events::event_handler<IDragHandler>(parent) : nullptr;
        // In a vertical list a motion of 30 sideways and 10 upwards goes to the parent. A tie, or
        // no handler above, leaves the drag here.
        if (across > along && target) {
            m_forwarding = true;
            m_forward_target = target;
            forward(e, 0);
            return;
        }
    }
    m_smooth.active = false;
    m_dragging = true;
    // on_drag() works from these starting values and not from frame deltas, so rounding does not
    // add up.
    m_drag_start_local = local_along(e.position);
    m_drag_start_scroll = m_scroll;
    m_page_at_drag = current_page();
}

void RecyclerView::on_drag(PointerEventData& e)
{
    if (m_forwarding) {
        forward(e, 1);
        return;
    }
    if (!m_dragging || e.button != PointerButton::Left)
        return;
    double s = m_drag_start_scroll + (local_along(e.position) - m_drag_start_local);
    double m = max_scroll();
    double view = viewport_size();
    if (m_params.elastic) {
        // Only the part past a bound goes through rubber_delta; within the range the content
        // follows the pointer directly.
        if (s < 0)
            s = rubber_delta<double>(s, view);
        else if (s > m)
            s = m + rubber_delta<double>(s - m, view);
    } else {
        s = std::clamp(s, 0.0, m);
    }
    set_scroll_internal(s);
    update_views();
}

void RecyclerView::on_end_drag(PointerEventData& e)
{
    if (m_forwarding) {
        forward(e, 2);
        m_forwarding = false;
        m_forward_target.reset();
        return;
    }
    if (e.button != PointerButton::Left || !m_dragging)
        return;
    m_dragging = false;
    // Lets move() snap once after this release, when the list has slowed down.
    m_snapped = false;
    if (m_params.pager)
        finish_pager_release();
}

void RecyclerView::on_scroll(PointerEventData& e)
{
    if (!is_active_and_enabled())
        return;
    m_smooth.active = false;
    // A wheel delta of 1 at sensitivity 1 moves 60 units towards the start.
    double s = m_scroll - double(e.scroll_delta.y) * 60.0 * m_params.scroll_sensitivity;
    set_scroll_offset(std::clamp(s, 0.0, max_scroll()));
}

void RecyclerView::finish_pager_release()
{
    double page = viewport_size() + m_params.spacing;
    double moved = m_scroll - m_drag_start_scroll;
    int target = m_page_at_drag;
    // Compared with the page at the start of the drag, so one release turns one page at most. With
    // a page step of 320, more than 48 units turn it; a shorter drag needs a speed above 500.
    // Distance forward is tested first and wins over a backward speed.
    if (moved > page * 0.15 || m_velocity > 500)
        target = m_page_at_drag + 1;
    else if (moved < -page * 0.15 || m_velocity < -500)
        target = m_page_at_drag - 1;
    target = std::clamp(target, 0, std::max(0, item_count() - 1));
    smooth_scroll_to(target, 0.25f);
    m_snapped = true;
}

// [SECTION] Late step: motion

void RecyclerView::late_step()
{
    // Pending layout runs first, so that the viewport size used below is current.
    if (LayoutRebuilder::has_pending())
        LayoutRebuilder::rebuild_marked();
    move(Time::unscaled_delta_time());
    update_views();
    int page = current_page();
    if (page != m_last_page) {
        // The first page found is only recorded; listeners hear of later changes.
        bool first = m_last_page < 0;
        m_last_page = page;
        if (!first)
            m_on_page_changed.invoke(page);
    }
    if (m_scroll != m_last_notified) {
        m_last_notified = m_scroll;
        m_on_scrolled.invoke(normalized_position());
    }
}

void RecyclerView::move(float dt)
{
    // Without elapsed time nothing moves, and the drag branch below would divide by zero.
    if (dt <= 0)
        return;
    double m = max_scroll();
    if (m_smooth.active) {
        m_smooth.elapsed += dt;
        double t = std::min(1.0, double(m_smooth.elapsed / m_smooth.duration));
        // Fast at first, slow at the end: half the time covers 1 - 0.125 = 0.875 of the way.
        double eased = 1 - (1 - t) * (1 - t) * (1 - t);
        // Recomputed each step, because items measured on the way can move the target.
        double target = target_for(m_smooth.index, m_smooth.viewport_offset, m_smooth.item_pivot);
        m_scroll = m_smooth.from + (target - m_smooth.from) * eased;
        m_velocity = 0;
        m_prev_scroll = m_scroll;
        if (t >= 1) {
            m_smooth.active = false;
            // The callback is taken out before the call, since it may start another smooth scroll
            // that overwrites m_smooth.
            auto done = std::move(m_smooth.done);
            m_smooth.done = nullptr;
            if (done)
                done();
        }
        return;
    }
    if (m_dragging) {
        if (m_params.inertia) {
            double v = (m_scroll - m_prev_scroll) / dt;
            // Blends towards the latest speed to even out jitter: a step of 0.016 s takes 16
            // percent of the difference, and one of 0.1 s or more takes all of it. A pointer held
            // still thus lets the speed fade before release.
            m_velocity = m_velocity + (v - m_velocity) * std::min(1.0, double(dt) * 10);
        }
        m_prev_scroll = m_scroll;
        return;
    }
    double s = m_scroll;
    bool over = s < 0 || s > m;
    if (over && m_params.elastic) {
        double bound = s < 0 ? 0 : m;
        s = smooth_damp<double>(s, bound, m_velocity, m_params.elasticity, dt);
        if (std::fabs(m_velocity) < 1)
            m_velocity = 0;
        // Landing exactly on the bound ends the pull back, as the offset then no longer counts as
        // over.
        if (std::fabs(s - bound) < 0.01 && m_velocity == 0)
            s = bound;
    } else if (m_params.inertia && m_velocity != 0) {
        // The rate is the share of speed left after one second, independent of frame length: at
        // 0.25, half a second leaves half.
        m_velocity *= std::pow(double(m_params.deceleration_rate), double(dt));
        if (std::fabs(m_velocity) < 1)
            m_velocity = 0;
        s += m_velocity * dt;
        // An elastic list may run past the bound here; the branch above pulls it back in later
        // steps.
        if (!m_params.elastic && (s < 0 || s > m)) {
            s = std::clamp(s, 0.0, m);
            m_velocity = 0;
        }
    } else {
        m_velocity = 0;
        s = m_params.elastic ? s : std::clamp(s, 0.0, m);
    }
    m_scroll = s;
    m_prev_scroll = s;
    // Waits until the list is slow and within its bounds. m_snapped keeps the snap from starting
    // again each step; the end of the next drag clears it.
    if (m_params.snapping && !m_params.pager && !m_snapped && std::fabs(m_velocity) < m_params.snap_speed && s >= 0
        && s <= m) {
        m_snapped = true;
        smooth_scroll_to(current_page(), 0.2f, m_params.snap_viewport_pivot, m_params.snap_item_pivot);
    }
}

// [SECTION] Late step: views

void RecyclerView::update_view(ItemView& view, int index)
{
    if (bind)
        bind(view, index);
}

void RecyclerView::on_before_recycle(ItemView& view)
{
    if (before_recycle)
        before_recycle(view);
}

float RecyclerView::measure_view(ItemView& view, int)
{
    auto* rt = view.rect();
    if (!rt)
        return m_params.default_item_size;
    // The size is needed now, in the same pass, so the layout cannot wait. place() has already set
    // the cross size it may depend on.
    LayoutRebuilder::force_rebuild_layout_immediate(rt);
    return axis_of(rt->size());
}

ItemView* RecyclerView::obtain(int index)
{
    // Views are pooled by the type of the item, so a view is reused only for items of the type it
    // was made for. The item pointer must not be null.
    std::type_index type = typeid(*m_items[size_t(index)]);
    auto& pool = m_pool[type];
    std::unique_ptr<ItemView> view;
    while (!pool.empty() && !view) {
        view = std::move(pool.back());
        pool.pop_back();
        if (!view->root.get())
            view.reset(); // destroyed from outside
    }
    if (!view) {
        auto it = m_templates.find(type);
        // On failure the index stays out of m_visible, so the next update_views() that still needs
        // it tries again.
        if (it == m_templates.end()) {
            Log::error(std::string("RecyclerView: no template for item type ") + type.name());
            return nullptr;
        }
        view = it->second(ensure_content());
        if (!view || !view->root.get()) {
            Log::error("RecyclerView: a template made no view");
            return nullptr;
        }
        view->m_type = type;
        ++m_created;
    }
    GameObject* root = view->root.get();
    root->set_active(true);
    view->item_index = index;
    ItemView* raw = view.get();
    m_visible[index] = std::move(view);
    return raw;
}

void RecyclerView::recycle(std::unique_ptr<ItemView> view)
{
    if (!view)
        return;
    // The hook runs while the root is still active and item_index is still set. The root may
    // already be gone here, so a hook has to check it.
    on_before_recycle(*view);
    if (GameObject* root = view->root.get())
        root->set_active(false);
    view->item_index = -1;
    m_pool[view->m_type].push_back(std::move(view));
}

void RecyclerView::recycle_all()
{
    // The map is emptied before the hooks run, so a hook that asks for visible views finds none
    // half recycled.
    auto visible = std::move(m_visible);
    m_visible.clear();
    for (auto& [index, view] : visible)
        recycle(std::move(view));
}

void RecyclerView::rebind_visible()
{
    for (auto& [index, view] : m_visible) {
        // Binds only; a size that changes through this is not measured again, as update_views()
        // measures just the views it newly obtains.
        if (index < item_count())
            update_view(*view, index);
    }
}

ItemView* RecyclerView::visible_view(int index) const
{
    auto it = m_visible.find(index);
    return it == m_visible.end() ? nullptr : it->second.get();
}

std::vector<ItemView*> RecyclerView::visible_views() const
{
    std::vector<ItemView*> out;
    for (auto const& [index, view] : m_visible)
        out.push_back(view.get());
    return out;
}

void RecyclerView::shift(double amount)
{
    // All values measured in content offsets move together. Leaving one out would show up as a
    // false velocity, a jump in the drag or a bent smooth scroll.
    m_scroll += amount;
    m_prev_scroll += amount;
    m_drag_start_scroll += amount;
    m_smooth.from += amount;
}

void RecyclerView::place(ItemView& view, int index)
{
    auto* rt = view.rect();
    auto* vp = viewport();
    if (!rt || !vp)
        return;
    float cross = vertical() ? vp->size().x : vp->size().y;
    int cols = columns();
    // A cross size of 320 with 3 columns, padding 10 and spacing 6 gives cells of (320 - 20 - 12)
    // / 3 = 96, with the second column at 112. A fixed cell size centres the columns instead.
    float cell = m_params.cell_cross_size > 0
                     ? m_params.cell_cross_size
                     : (cross - 2 * m_params.cross_padding - float(cols - 1) * m_params.cross_spacing) / float(cols);
    float total = float(cols) * cell + float(cols - 1) * m_params.cross_spacing;
    float start = m_params.cell_cross_size > 0 ? (cross - total) / 2 : m_params.cross_padding;
    float cross_pos = start + float(index % cols) * (cell + m_params.cross_spacing);
    // Subtracting in double before narrowing keeps positions exact far down a long list.
    float along = float(item_start(index) - m_scroll);
    float size = item_size(index);
    rt->set_anchors({0, 1}, {0, 1});
    rt->set_pivot({0, 1});
    if (vertical()) {
        rt->set_size_delta({cell, size});
        // The anchor is the top-left corner and y grows upwards, so an item 40 units into the
        // viewport sits at -40.
        rt->set_anchored_position({cross_pos, -along});
    } else {
        rt->set_size_delta({size, cell});
        rt->set_anchored_position({along, -cross_pos});
    }
}

void RecyclerView::update_views()
{
    if (!game_object())
        return;
    // A pager whose viewport changed size (built before its parent was laid out, or a turned
    // screen) stays on its page.
    if (m_params.pager) {
        double view = viewport_size();
        if (m_pager_viewport > 0 && view > 0 && view != m_pager_viewport) {
            // The old page step turns the offset into a page number: 600 at a viewport of 300
            // without spacing is page 2, which becomes 800 at 400. A running smooth scroll is
            // dropped because its starting offset belongs to the old size.
            double page = std::round(m_scroll / (m_pager_viewport + m_params.spacing));
            m_scroll = std::clamp(page * (view + m_params.spacing), 0.0, max_scroll());
            m_prev_scroll = m_scroll;
            m_smooth.active = false;
        }
        if (view > 0)
            m_pager_viewport = view;
    }
    // Measured sizes can change which rows fit, so the range is worked out again until no size
    // changes, four passes at most.
    for (int pass = 0; pass < 4; ++pass) {
        ensure_rows();
        double view = viewport_size();
        double lo = m_scroll, hi = m_scroll + view;
        int rows = row_count();
        int first_row = 0;
        if (rows > 0) {
            auto it = std::upper_bound(m_row_starts.begin(), m_row_starts.end(), lo);
            first_row = std::max(0, int(it - m_row_starts.begin()) - 1);
            // Skips rows that end at or before the viewport's start. With rows of 100 and spacing
            // 10, scroll 105 lies in the gap after row 0, so row 1 is first.
            while (first_row < rows && m_row_starts[size_t(first_row)] + m_row_sizes[size_t(first_row)] <= lo)
                ++first_row;
        }
        int last_row = first_row;
        while (last_row < rows && m_row_starts[size_t(last_row)] < hi)
            ++last_row;
        int first = std::min(item_count(), first_row * columns());
        int last = std::min(item_count(), last_row * columns()); // exclusive

        // Remember the first visible item so that measuring above it does not move the view.
        int anchor = first < last ? first : -1;
        double anchor_offset = anchor >= 0 ? item_start(anchor) - m_scroll : 0;

        // Views leaving the range go back to the pool before new ones are obtained, so this pass
        // can already reuse them.
        for (auto it = m_visible.begin(); it != m_visible.end();) {
            if (it->first < first || it->first >= last || !it->second->root.get()) {
                auto view_ptr = std::move(it->second);
                it = m_visible.erase(it);
                recycle(std::move(view_ptr));
            } else {
                ++it;
            }
        }
        bool resized = false;
        for (int i = first; i < last; ++i) {
            if (m_visible.count(i))
                continue;
            ItemView* v = obtain(i);
            if (!v)
                continue;
            place(*v, i);
            update_view(*v, i);
            if (m_params.variable_sizes && !m_params.pager) {
                // Binding may have altered the rectangle, so it is set again before measuring.
                place(*v, i);
                float measured = measure_view(*v, i);
                // The tolerance keeps rounding differences from causing further passes.
                if (std::fabs(measured - item_size(i)) > 0.01f) {
                    set_item_size(i, measured);
                    resized = true;
                }
            }
        }
        if (resized && anchor >= 0) {
            ensure_rows();
            // If the anchor's start went from 40 to 65 units into the viewport, the scroll offset
            // grows by 25 and the item stays where it was.
            double moved = (item_start(anchor) - m_scroll) - anchor_offset;
            if (std::fabs(moved) > 1e-6)
                shift(moved);
        }
        // Views that stayed visible need this too, as their positions contain the scroll offset.
        for (auto& [i, v] : m_visible)
            place(*v, i);
        if (!resized)
            break;
    }
}

} // namespace engine::ui
