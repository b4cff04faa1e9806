// The render system.
//
// [SECTION] Helpers
// [SECTION] SceneRenderer: listing, comparing, drawing
// [SECTION] RenderSystem: frames, the scene layer, composing

#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ThreadPool.h"
#include "engine/render/detail/Hash.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

// [SECTION] Helpers

namespace {

// The instance constructed last. Destroying that one sets this to null, even if an older instance
// still lives.
RenderSystem* s_current = nullptr;

// True when the box is wholly outside one side of the view volume.
bool outside_view(Bounds const& local, Mat4 const& mvp)
{
    // One bit per side of the volume, kept while the corners tested so far all lie beyond that
    // side. A corner with x = -3 and w = 2 sets bit 0. The loop ends early once no side is left,
    // and a box straddling a corner of the volume may still count as inside, which costs time but
    // loses nothing.
    uint32_t all = 0x3f;
    for (int i = 0; i < 8 && all; ++i) {
        // The bits of i pick min or max per axis: i = 5 gives max.x, min.y, max.z.
        Vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                    (i & 4) ? local.max.z : local.min.z};
        Vec4 c = mvp * Vec4(corner, 1.0f);
        uint32_t code = (c.x < -c.w ? 1u : 0u) | (c.x > c.w ? 2u : 0u) | (c.y < -c.w ? 4u : 0u) | (c.y > c.w ? 8u : 0u)
                        | (c.z < -c.w ? 16u : 0u) | (c.z > c.w ? 32u : 0u);
        all &= code;
    }
    return all != 0;
}

// The target pixels a local box may cover through `mvp`, with a margin for the edge samples;
// the whole target when part of the box lies behind the eye.
ScissorRect project_box(Bounds const& local, Mat4 const& mvp, int width, int height)
{
    if (local.empty())
        return {0, 0, 0, 0};
    // Inverted limits, so that the first corner replaces them.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (int i = 0; i < 8; ++i) {
        Vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                    (i & 4) ? local.max.z : local.min.z};
        Vec4 c = mvp * Vec4(corner, 1.0f);
        // Dividing by a w near zero or negative would put the corner in a meaningless place.
        // Written as a negated comparison so that a NaN w is caught too.
        if (!(c.w > 1e-5f))
            return {0, 0, width, height};
        float x = (c.x / c.w + 1.0f) * 0.5f * float(width);
        // Clip y runs up and pixel y runs down: y/w = 1 lands on row 0, y/w = -1 on `height`.
        float y = (1.0f - c.y / c.w) * 0.5f * float(height);
        x0 = std::min(x0, x);
        x1 = std::max(x1, x);
        y0 = std::min(y0, y);
        y1 = std::max(y1, y);
    }
    // Clamps while still a float, because converting a float beyond the int range is undefined.
    // One step past each edge is kept here and cut off below.
    auto clampi = [](float v, int hi) { return int(std::clamp(v, -1.0f, float(hi) + 1.0f)); };
    // Rounds outwards and adds two pixels: a span from 10.4 to 20.2 becomes 8 to 23.
    ScissorRect r{clampi(std::floor(x0) - 2, width), clampi(std::floor(y0) - 2, height),
                  clampi(std::ceil(x1) + 2, width), clampi(std::ceil(y1) + 2, height)};
    r.x0 = std::max(r.x0, 0);
    r.y0 = std::max(r.y0, 0);
    r.x1 = std::min(r.x1, width);
    r.y1 = std::min(r.y1, height);
    // A box beside the target may come out with crossed edges; callers get one plain empty form
    // instead.
    if (r.is_empty())
        return {0, 0, 0, 0};
    return r;
}

// Slot in the high half, generation in the low half: slot 3, generation 2 gives
// 0x0000000300000002. Two objects that use the same slot with different generations therefore have
// different keys, so a kept record is not taken for the newer object's.
uint64_t key_of(Object const* object)
{
    ObjectId id = object->object_id();
    return (uint64_t(id.slot) << 32) | id.generation;
}

uint64_t hash_matrix(uint64_t h, Mat4 const& m) { return detail::hash_floats(h, m.m, 16); }

// The pixel size is set on a local copy of the view, so the projection fits the given target and
// the camera itself is not touched.
Mat4 view_projection_of(Camera const& camera, int width, int height)
{
    CameraView view = camera.view();
    view.pixel_width = width;
    view.pixel_height = height;
    return view.projection() * view.view();
}

// The camera's own part in what it draws: view, projection, clears, mask and the target.
uint64_t camera_state(Camera const& camera, Mat4 const& view_projection, int width, int height, int samples, bool depth)
{
    // A difference in this value makes `compare` damage the whole target and makes `detect_motion`
    // give up, so whatever affects the camera's whole picture belongs in here.
    uint64_t h = hash_matrix(0x5ce4e, view_projection);
    h = detail::hash_mix(h, uint64_t(camera.clear_flags()));
    Color back = camera.background_color();
    // Reads four floats in a row starting at `r`, so it depends on the colour's channels lying
    // next to each other.
    h = detail::hash_floats(h, &back.r, 4);
    h = detail::hash_mix(h, uint64_t(camera.culling_mask()));
    h = detail::hash_mix(h, (uint64_t(width) << 32) | uint64_t(height));
    // The lowest bit holds the depth flag and the rest the sample count: 4 samples with depth
    // gives 9.
    return detail::hash_mix(h, uint64_t(samples) * 2 + (depth ? 1 : 0));
}

// Changes with anything that may change what a camera draws, other than the camera itself.
uint64_t scene_stamp()
{
    // `render_scene` skips collecting while this stands still, so a new kind of scene change must
    // reach one of these three counters or the display keeps showing the old list.
    uint64_t h = detail::hash_mix(uint64_t(0x57a3), GameObject::structure_version());
    h = detail::hash_mix(h, Transform::change_count());
    return detail::hash_mix(h, latest_content_version());
}

} // namespace

// [SECTION] SceneRenderer: listing, comparing, drawing

void SceneRenderer::collect_object(GameObject const& object, Camera const& camera, SceneItems& out)
{
    // An inactive object ends the walk for its whole subtree, whereas a layer the camera does not
    // see below leaves out just this object and still visits its children.
    if (!object.active_in_hierarchy())
        return;
    if (camera.sees_layer(object.layer())) {
        MeshRenderer* renderer = nullptr;
        MeshFilter* filter = nullptr;
        // The first enabled renderer and the first enabled filter count; further ones on the same
        // object are ignored. Both are needed for a candidate, which starts with a null material
        // so that `collect` fills in its raster state.
        for (auto const& component : object.components()) {
            if (component->is_destroying() || !component->enabled())
                continue;
            if (!renderer)
                renderer = dynamic_cast<MeshRenderer*>(component.get());
            if (!filter)
                filter = dynamic_cast<MeshFilter*>(component.get());
        }
        if (renderer && filter)
            out.candidates.push_back({renderer, filter, nullptr, 0, RasterState{}});
    }
    for (auto const& child : object.children())
        collect_object(*child, camera, out);
}

// Walks the hierarchy again only when its structure, the camera or the culling mask differs from
// the last walk. The candidates hold raw component pointers, so their use depends on the structure
// version changing whenever a component goes.
void SceneRenderer::collect_candidates(Camera const& camera, SceneItems& out)
{
    uint64_t version = GameObject::structure_version();
    uint64_t key = key_of(&camera);
    if (out.candidates_version == version && out.candidates_camera == key
        && out.candidates_mask == camera.culling_mask())
        return;
    out.candidates.clear();
    for (auto const& root : Engine::instance().roots())
        collect_object(*root, camera, out);
    out.candidates_version = version;
    out.candidates_camera = key;
    out.candidates_mask = camera.culling_mask();
}

// Builds the draw list in steps that depend on each other: candidates, items with model matrix and
// distance, sorting, culling, and then the records that `compare` and `detect_motion` read.
void SceneRenderer::collect(Camera const& camera, int width, int height, int samples, bool depth, SceneItems& out)
{
    out.clear();
    out.width = width;
    out.height = height;
    CameraView view = camera.view();
    view.pixel_width = width;
    view.pixel_height = height;
    Mat4 world_to_view = view.view();
    Mat4 view_projection = view.projection() * world_to_view;

    out.camera_state = camera_state(camera, view_projection, width, height, samples, depth);

    if (!Engine::exists())
        return;
    collect_candidates(camera, out);
    for (SceneItems::Candidate& c : out.candidates) {
        // Material and mesh are read again each time, since the cached candidate list does not
        // notice when they are swapped.
        Material const* material = c.renderer->material().get();
        Mesh const* mesh = c.filter->mesh().get();
        if (!material || !mesh || mesh->index_count() < 3)
            continue;
        // The top bit is flipped for targets with depth, so that a raster state cached for one
        // kind of target is not reused for the other.
        uint64_t signature = material->content_signature() ^ (depth ? 0x8000000000000000ull : 0);
        if (c.material != material || c.material_signature != signature) {
            c.material = material;
            c.material_signature = signature;
            c.state = raster_state_for(*material);
            if (depth) {
                // Blended kinds test depth but leave it to the surfaces behind them.
                c.state.depth_test = true;
                c.state.depth_write = material->shader() == ShaderKind::VertexColor
                                      || material->shader() == ShaderKind::VertexColorUnderlay;
            }
        }
        // Covers material, its content and the mesh but not the position, so that `detect_motion`
        // can tell an item that moved from one that changed.
        uint64_t look = detail::hash_mix(uint64_t(0x17e5), static_cast<void const*>(material));
        look = detail::hash_mix(look, signature);
        look = detail::hash_mix(look, static_cast<void const*>(mesh));
        SceneItems::Item item{c.renderer, c.filter, c.filter->transform().local_to_world(), Mat4{}, c.state,
                              material->render_queue(), c.renderer->sorting_order(), 0, look};
        // View-space z of the centre of the mesh bounds: one value per item, so large overlapping
        // meshes are ordered by their centres and not per triangle.
        item.distance = (world_to_view * item.model).transform_point(mesh->bounds().center()).z;
        out.items.push_back(item);
    }
    // Queue decides first, then sorting order, then distance: queue 1 with order 5 comes before
    // queue 2 with order 0. The sort is stable, so full ties keep hierarchy order and do not swap
    // from frame to frame.
    std::stable_sort(out.items.begin(), out.items.end(), [](SceneItems::Item const& a, SceneItems::Item const& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.order != b.order)
            return a.order < b.order;
        return a.distance > b.distance; // far to near
    });
    // Outside the view: not drawn, so not recorded either.
    std::erase_if(out.items, [&](SceneItems::Item& item) {
        // The test also fills in `mvp`, which the records, the motion check and the drawing use
        // afterwards.
        item.mvp = view_projection * item.model;
        return outside_view(item.filter->mesh()->bounds(), item.mvp);
    });

    // `records` and `looks` run parallel to `items`, so they are filled after sorting and culling,
    // when the indices are final.
    out.records.resize(out.items.size());
    out.looks.resize(out.items.size());
    for (size_t i = 0; i < out.items.size(); ++i) {
        SceneItems::Item& item = out.items[i];
        Mesh const& mesh = *item.filter->mesh();
        out.looks[i] = item.look;
        DrawRecord& r = out.records[i];
        r.key = key_of(item.renderer);
        // Look and matrix together: a changed material or any movement gives another signature.
        // Edits inside the mesh show up in `detail` instead, so that they can be narrowed down to
        // a part of it.
        r.signature = hash_matrix(item.look, item.mvp);
        r.detail = mesh.version();
        r.box = project_box(mesh.bounds(), item.mvp, width, height);
        // Leads `compare` from a record back to its item.
        r.payload = uint32_t(i);
    }
}

// Adds to `damage` what differs between the recorded picture and `items`. With Record::Keep the
// record is left as it was, for a caller that updates it after deciding how to draw.
void SceneRenderer::compare(SceneItems const& items, uint64_t camera_key, CameraRecord& record, DamageRegion& damage,
                            Record mode)
{
    // Without a record of the same camera in the same state, old and new boxes cannot be compared,
    // so the whole target is damaged.
    if (!record.valid || record.camera_key != camera_key || record.camera_state != items.camera_state) {
        damage.add_all();
    } else if (!damage.full()) {
        // The callback narrows an edited mesh down to the bounds changed since the recorded
        // version. It returns false when the mesh cannot tell what changed, and true with nothing
        // added when the change is empty.
        m_diff.compare(record.records, items.records, damage, [&](DrawRecord const& before, DrawRecord const& now) {
            SceneItems::Item const& item = items.items[now.payload];
            std::optional<Bounds> changed = item.filter->mesh()->changes_since(before.detail);
            if (!changed)
                return false;
            if (!changed->empty())
                damage.add(project_box(*changed, item.mvp, items.width, items.height));
            return true;
        });
    }
    if (mode == Record::Keep)
        return;
    record.valid = true;
    record.camera_key = camera_key;
    record.camera_state = items.camera_state;
    record.records = items.records;
}

// `region` limits clearing and drawing, null meaning the whole target. `screen`, if given, is
// applied after each item's projection and so shifts the finished picture in clip space.
void SceneRenderer::draw(Camera const& camera, SceneItems const& items, RasterTarget const& target,
                         DamageRegion const* region, Mat4 const* screen)
{
    if (!target.is_valid())
        return;
    Rasterizer::Lease rasterizer;
    rasterizer->begin(target);
    rasterizer->set_region(region);
    switch (camera.clear_flags()) {
    case CameraClearFlags::SolidColor:
        rasterizer->clear(Color32::from(camera.background_color()));
        break;
    case CameraClearFlags::DepthOnly:
        rasterizer->clear_depth();
        break;
    case CameraClearFlags::Nothing:
        break;
    }
    for (SceneItems::Item const& item : items.items) {
        Mesh const& mesh = *item.filter->mesh();
        // Meshes and materials are shared: they stay alive until the flush below.
        rasterizer->draw_mesh(mesh, screen ? *screen * item.mvp : item.mvp, item.state);
    }
    rasterizer->set_region(region);
    rasterizer->flush();
}

// Draws everything without reading or updating a record, so nothing is skipped.
void SceneRenderer::render(Camera& camera, RasterTarget const& target)
{
    if (!target.is_valid() || !Engine::exists())
        return;
    collect(camera, target.width, target.height, target.samples, target.depth != nullptr, m_items);
    draw(camera, m_items, target);
    m_items.clear();
}

void SceneRenderer::render_tracked(Camera& camera, RenderTarget& target)
{
    if (!Engine::exists() || target.width() <= 0 || target.height() <= 0)
        return;
    CameraRecord& record = target.render_record();
    // A camera that does not clear draws over what is there: that cannot be kept.
    if (camera.clear_flags() != CameraClearFlags::SolidColor) {
        // What lies under this camera is not known, so the record is dropped and the next clearing
        // render starts from a full redraw.
        record.reset();
        RasterTarget t = target.raster_target();
        render(camera, t);
        return;
    }
    // Must be given the same size, samples and depth as the target really has: they go into the
    // camera state that is compared with the record.
    collect(camera, target.width(), target.height(), target.samples(), target.has_depth(), m_items);
    m_damage.reset(target.width(), target.height());
    // Pixels written by someone else since the last render: everything again.
    if (record.valid && record.target_version != target.texture()->version())
        m_damage.add_all();
    compare(m_items, key_of(&camera), record, m_damage);
    // With no damage the target is not touched at all.
    if (!m_damage.empty()) {
        RasterTarget t = target.raster_target();
        draw(camera, m_items, t, m_damage.full() ? nullptr : &m_damage);
    }
    // Read after drawing, so that this render's own writes are not taken for someone else's next
    // time.
    record.target_version = target.texture()->version();
    m_items.clear();
}

// [SECTION] RenderSystem: frames, the scene layer, composing

RenderSystem::RenderSystem(Engine& engine, Image& display) : m_engine(engine), m_display(display)
{
    static uint64_t s_serials = 0;
    m_serial = ++s_serials;
    m_full_redraw = Settings::instance().get_bool("full_redraw", false);
    // The hook captures `this`, which is why the destructor has to remove it.
    m_hook = engine.add_phase_hook(Phase::Render, [this] { render_frame(m_display); });
    s_current = this;
}

RenderSystem::~RenderSystem()
{
    // The engine may already be gone, or another one may have taken its place; the hook is removed
    // only from the engine it was added to.
    if (Engine::exists() && &Engine::instance() == &m_engine)
        m_engine.remove_phase_hook(m_hook);
    if (s_current == this)
        s_current = nullptr;
}

RenderSystem* RenderSystem::current() { return s_current; }

// Appends to `m_cameras` in hierarchy order, parents before children, so callers clear the list
// first. The stable sort by depth later keeps this order for equal depths.
void RenderSystem::collect_cameras(GameObject const& object)
{
    if (!object.active_in_hierarchy())
        return;
    for (auto const& component : object.components()) {
        if (component->is_destroying() || !component->enabled())
            continue;
        if (auto* camera = dynamic_cast<Camera*>(component.get()))
            m_cameras.push_back(camera);
    }
    for (auto const& child : object.children())
        collect_cameras(*child);
}

// Stores what the scene layer now shows, as the base for the next frame's `compare` and
// `detect_motion`. Matrices, looks and bounds are copied, since the items are rebuilt and meshes
// may change before then.
void RenderSystem::keep_cameras(Mat4 const* screen)
{
    for (size_t i = 0; i < m_display_camera_count; ++i) {
        DisplayCamera const& entry = m_display_cameras[i];
        KeptCamera& kept = m_kept[entry.key];
        kept.record.valid = true;
        kept.record.camera_key = entry.key;
        kept.record.camera_state = entry.items.camera_state;
        kept.record.records = entry.items.records;
        kept.looks = entry.items.looks;
        kept.mvps.resize(entry.items.items.size());
        kept.bounds.resize(entry.items.items.size());
        for (size_t k = 0; k < entry.items.items.size(); ++k) {
            // Includes the correction the items were drawn with, so the next movement is measured
            // from where the pixels are and rounding errors do not add up.
            kept.mvps[k] = screen ? *screen * entry.items.items[k].mvp : entry.items.items[k].mvp;
            kept.bounds[k] = entry.items.items[k].filter->mesh()->bounds();
        }
    }
}

void RenderSystem::draw_cameras(RasterTarget const& target, DamageRegion const* region, Mat4 const* screen)
{
    // Under the first camera: transparent black, as a fresh display (unless that camera clears
    // everything itself).
    bool first_clears =
        m_display_camera_count > 0 && m_display_cameras[0].camera->clear_flags() == CameraClearFlags::SolidColor;
    // Also taken when no camera draws to the display, which leaves the layer transparent.
    if (!first_clears) {
        Rasterizer::Lease rasterizer;
        rasterizer->begin(target);
        rasterizer->set_region(region);
        rasterizer->clear({0, 0, 0, 0});
        rasterizer->set_region(region);
        rasterizer->flush();
    }
    for (size_t i = 0; i < m_display_camera_count; ++i)
        m_scene.draw(*m_display_cameras[i].camera, m_display_cameras[i].items, target, region, screen);
}

// Brings the scene layer up to date and reports the changed tiles in `damage`. It ends in one of
// three ways: nothing to do, a movement shown by `show_moved`, or a redraw of the damaged tiles at
// full sampling.
void RenderSystem::render_scene(DamageRegion& damage, bool full)
{
    int w = m_display.width(), h = m_display.height();
    int samples = render::samples_for_quality();
    if (m_scene_image.width() != w || m_scene_image.height() != h || m_scene_samples_count != samples) {
        m_scene_image.resize(w, h);
        // Display cameras draw without a depth buffer, so what covers what is decided by the item
        // order alone.
        m_scene_samples.prepare(w, h, samples, DepthBuffer::None);
        m_scene_samples_count = samples;
        full = true;
    }

    // This frame's display cameras, in drawing order; a change of the set or the order redraws
    // the layer.
    m_display_camera_count = 0;
    std::vector<uint64_t> keys;
    keys.reserve(m_cameras.size());
    // Sums up where everything is: camera states, item keys and matrices. An item's look is left
    // out, so a changed material alone does not count as movement.
    uint64_t placement = 0x91ace;
    for (Camera* camera : m_cameras) {
        if (camera->target_texture())
            continue;
        // Entries are reused from frame to frame and the list never shrinks, hence the separate
        // count. Reuse is what lets an unchanged camera keep its collected items.
        if (m_display_cameras.size() <= m_display_camera_count)
            m_display_cameras.emplace_back();
        DisplayCamera& entry = m_display_cameras[m_display_camera_count++];
        uint64_t key = key_of(camera);
        uint64_t stamp = scene_stamp();
        // Computed each frame because the scene stamp does not cover the camera's own settings.
        uint64_t state = camera_state(*camera, view_projection_of(*camera, w, h), w, h, samples, false);
        keys.push_back(key);
        // Nothing in the scene changed since this camera's last list: it stands.
        bool same = entry.camera == camera && entry.key == key && entry.stamp == stamp
                    && entry.items.camera_state == state;
        entry.camera = camera;
        entry.key = key;
        if (!same) {
            m_scene.collect(*camera, w, h, samples, false, entry.items);
            entry.stamp = stamp;
        }
        placement = detail::hash_mix(detail::hash_mix(placement, entry.key), entry.items.camera_state);
        for (size_t k = 0; k < entry.items.items.size(); ++k)
            placement = hash_matrix(detail::hash_mix(placement, entry.items.records[k].key), entry.items.items[k].mvp);
    }
    // The keys are in drawing order, so two cameras trading places count as a change as well.
    if (keys != m_last_camera_keys) {
        full = true;
        std::erase_if(m_kept, [&](auto const& entry) {
            return std::find(keys.begin(), keys.end(), entry.first) == keys.end();
        });
        m_last_camera_keys = keys;
    }
    bool moved = placement != m_last_placement;
    m_last_placement = placement;
    // A movement came to rest: the view is drawn sharp again.
    if (m_moving && !moved)
        full = true;

    if (!full) {
        for (size_t i = 0; i < m_display_camera_count; ++i) {
            DisplayCamera& entry = m_display_cameras[i];
            // Records stay as they are here, because `show_moved` still needs the previous
            // frame's; `keep_cameras` replaces them once the way of drawing is settled. A camera
            // without a valid record damages everything.
            m_scene.compare(entry.items, entry.key, m_kept[entry.key].record, damage, SceneRenderer::Record::Keep);
        }
        // While moving, an undamaged frame must go on, since the layer still holds one-sample
        // parts.
        if (damage.empty() && !m_moving) {
            m_stats.scene_tiles = 0;
            return;
        }
        if (!damage.empty() && !m_full_redraw && show_moved(damage))
            return;
    }
    // Leaving a movement, the layer may hold one-sample parts: all of it again.
    if (full || m_moving)
        damage.add_all();
    m_moving = false;
    keep_cameras();
    m_stats.scene_tiles = size_t(damage.tile_count());
    m_stats.moved_layer = false;
    draw_cameras(m_scene_samples.view(m_scene_image), damage.full() ? nullptr : &damage, nullptr);
}

// Compares this frame's items with what the kept layer was drawn from. True when everything that
// is in both and looks the same moved by one scale and shift (found in `motion`, not the
// identity); `fresh` then gets what the moved layer cannot show: items that appeared, went or
// changed their look.
bool RenderSystem::detect_motion(Motion& motion, DamageRegion& fresh)
{
    int w = m_display.width(), h = m_display.height();
    // Allowance in pixels for the moved corners: 1 plus 0.2% of the longer side, so 4.84 for a
    // width of 1920.
    float tolerance = 1.0f + 0.002f * float(std::max(w, h));
    auto to_screen = [&](Mat4 const& mvp, Vec3 p, Vec2& out) {
        Vec4 c = mvp * Vec4(p, 1.0f);
        if (!(c.w > 1e-5f))
            return false;
        out = {(c.x / c.w + 1.0f) * 0.5f * float(w), (1.0f - c.y / c.w) * 0.5f * float(h)};
        return true;
    };
    bool found = false;
    size_t moved = 0, still = 0;
    // Carries a box of the kept layer to its place in the moved one, rounded outwards with a pixel
    // to spare. It reads `motion`, so it may be used only after the scale and shift have been
    // found.
    auto moved_box = [&](ScissorRect r) {
        return ScissorRect{int(std::floor(float(r.x0) * motion.scale + motion.shift.x)) - 1,
                           int(std::floor(float(r.y0) * motion.scale + motion.shift.y)) - 1,
                           int(std::ceil(float(r.x1) * motion.scale + motion.shift.x)) + 1,
                           int(std::ceil(float(r.y1) * motion.scale + motion.shift.y)) + 1};
    };
    std::vector<ScissorRect> gone; // in the kept layer's pixels, placed once the motion is known

    for (size_t c = 0; c < m_display_camera_count; ++c) {
        DisplayCamera const& entry = m_display_cameras[c];
        KeptCamera const& kept = m_kept[entry.key];
        // The camera state includes its view and projection, so this handles items moving under a
        // camera that stands still. A camera that moved itself is redrawn the normal way.
        if (!kept.record.valid || kept.record.camera_state != entry.items.camera_state)
            return false;
        m_kept_index.clear();
        for (uint32_t i = 0; i < kept.record.records.size(); ++i)
            m_kept_index.emplace(kept.record.records[i].key, i);
        std::vector<uint8_t> matched(kept.record.records.size(), 0);
        for (size_t k = 0; k < entry.items.items.size(); ++k) {
            DrawRecord const& now = entry.items.records[k];
            auto it = m_kept_index.find(now.key);
            if (it == m_kept_index.end()) {
                fresh.add(now.box);
                continue;
            }
            uint32_t i = it->second;
            matched[i] = 1;
            // A changed item has to be drawn at its new place and also wiped from its old one,
            // hence both boxes.
            if (kept.looks[i] != entry.items.looks[k] || kept.record.records[i].detail != now.detail) {
                fresh.add(now.box);
                gone.push_back(kept.record.records[i].box);
                continue;
            }
            Mat4 const& before = kept.mvps[i];
            Mat4 const& after = entry.items.items[k].mvp;
            // Bit for bit equality counts as standing still; the smallest difference counts as
            // movement and is measured below.
            if (std::memcmp(before.m, after.m, sizeof before.m) == 0) {
                ++still;
                continue;
            }
            ++moved;
            Bounds const& b = kept.bounds[i];
            float cz = (b.min.z + b.max.z) * 0.5f;
            // Three corners of the box at its middle depth are enough to check one scale and
            // shift: a rotation, shear or uneven stretch pulls at least one of them away from the
            // prediction.
            Vec3 corners[3] = {{b.min.x, b.min.y, cz}, {b.max.x, b.min.y, cz}, {b.min.x, b.max.y, cz}};
            Vec2 p[3], q[3];
            for (int n = 0; n < 3; ++n)
                if (!to_screen(before, corners[n], p[n]) || !to_screen(after, corners[n], q[n]))
                    return false;
            if (!found) {
                // Size on screen before and after, as a sum of edge extents. With corners
                // (100,50), (300,50), (100,150) going to (120,60), (420,60), (120,210), dp is 300
                // and dq is 450, so the scale is 1.5 and the shift (-30,-15).
                float dp = std::abs(p[1].x - p[0].x) + std::abs(p[2].y - p[0].y) + std::abs(p[1].y - p[0].y)
                           + std::abs(p[2].x - p[0].x);
                float dq = std::abs(q[1].x - q[0].x) + std::abs(q[2].y - q[0].y) + std::abs(q[1].y - q[0].y)
                           + std::abs(q[2].x - q[0].x);
                if (dp < 4.0f)
                    continue; // too small to tell a scale from; the others decide
                motion.scale = dq / dp;
                motion.shift = q[0] - p[0] * motion.scale;
                found = true;
            }
            // Later items, from other cameras too, are held to the motion found first; one that
            // disagrees rules out moving the layer.
            for (int n = 0; n < 3; ++n) {
                Vec2 e = p[n] * motion.scale + motion.shift - q[n];
                if (std::abs(e.x) > tolerance || std::abs(e.y) > tolerance)
                    return false;
            }
        }
        // Kept items that no current item matched have gone, and their old pixels would travel
        // along with the layer.
        for (size_t i = 0; i < matched.size(); ++i)
            if (!matched[i])
                gone.push_back(kept.record.records[i].box);
    }
    // Something standing still while the rest moves is not one movement of the layer.
    if (!found || still > 0 || !(motion.scale > 0.05f && motion.scale < 20.0f))
        return false;
    for (ScissorRect r : gone)
        fresh.add(moved_box(r));
    return true;
}

// Writes the moved layer into `m_view` and leaves `m_scene_image` as the source, since rows are
// read from places other tasks would be overwriting.
void RenderSystem::warp_kept_layer(Motion const& motion)
{
    int w = m_scene_image.width(), h = m_scene_image.height();
    m_view.resize(w, h);
    // Exact comparison works because `show_moved` sets the scale to exactly 1 and rounds the shift
    // for pure shifts; that also makes the int conversion below exact.
    bool shift_only = motion.scale == 1.0f;
    int dx = int(motion.shift.x), dy = int(motion.shift.y);
    float inv = 1.0f / motion.scale;
    Image const& kept = m_scene_image;
    constexpr int kRows = 32;
    // Bands of 32 rows, rounded up: 1080 rows make 34 tasks, the last with 24 rows. Each task
    // writes just its own rows.
    ThreadPool::shared().run((h + kRows - 1) / kRows, [&](int task, int) {
        for (int y = task * kRows; y < std::min(h, (task + 1) * kRows); ++y) {
            Color32* out = m_view.row(y);
            if (shift_only) {
                int sy = y - dy;
                if (sy < 0 || sy >= h) {
                    std::fill_n(out, w, Color32{0, 0, 0, 0});
                    continue;
                }
                Color32 const* in = kept.row(sy);
                // Columns the kept row still covers. With w = 100, dx = 30 copies 70 pixels to
                // columns 30 to 99, and dx = -30 copies from column 30 to columns 0 to 69. The
                // rest is cleared.
                int x0 = std::max(0, dx), x1 = std::min(w, w + dx);
                std::fill_n(out, std::max(0, std::min(x0, w)), Color32{0, 0, 0, 0});
                if (x1 > x0)
                    std::memcpy(out + x0, in + (x0 - dx), size_t(x1 - x0) * sizeof(Color32));
                // x1 is negative when the layer has moved out past the left edge; starting at 0
                // then clears the whole row.
                if (x1 < w)
                    std::fill_n(out + std::max(x1, 0), w - std::max(x1, 0), Color32{0, 0, 0, 0});
                continue;
            }
            // Maps pixel centres back into the kept layer, hence the halves. With scale 2 and no
            // shift, row 5 reads from 2.25: rows 2 and 3, the second with weight 64 of 256.
            float sy = (float(y) + 0.5f - motion.shift.y) * inv - 0.5f;
            int y0 = int(std::floor(sy));
            float fy = sy - float(y0);
            // Repeats the edge pixels outside the kept layer; `show_moved` has marked those tiles
            // to be drawn afresh.
            int ya = std::clamp(y0, 0, h - 1), yb = std::clamp(y0 + 1, 0, h - 1);
            Color32 const* ra = kept.row(ya);
            Color32 const* rb = kept.row(yb);
            unsigned wy = unsigned(fy * 256.0f + 0.5f);
            for (int x = 0; x < w; ++x) {
                float sx = (float(x) + 0.5f - motion.shift.x) * inv - 0.5f;
                int x0 = int(std::floor(sx));
                float fx = sx - float(x0);
                int xa = std::clamp(x0, 0, w - 1), xb = std::clamp(x0 + 1, 0, w - 1);
                unsigned wx = unsigned(fx * 256.0f + 0.5f);
                // Two mixes with weights out of 256 scale the value by 65536, which stays below
                // 2^24 for bytes. Adding 32768 rounds to nearest, and four equal inputs come out
                // unchanged.
                auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
                    unsigned top = a * (256 - wx) + b * wx, bottom = c * (256 - wx) + d * wx;
                    return uint8_t((top * (256 - wy) + bottom * wy + 32768) >> 16);
                };
                Color32 a = ra[xa], b = ra[xb], c = rb[xa], d = rb[xb];
                out[x] = {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                          mix(a.a, b.a, c.a, d.a)};
            }
        }
    });
}

// A frame of a movement: the kept layer moved and scaled, with what it cannot show rasterised at
// one sample. The moved view becomes the kept layer, so that the next frame moves it on: moved by
// whole pixels it loses nothing; scaled, it softens, so a few of the tiles longest unrendered are
// rendered afresh each frame, the way map viewers refine. False when this frame is not a
// movement of the kept layer.
bool RenderSystem::show_moved(DamageRegion& damage)
{
    int w = m_display.width(), h = m_display.height();
    Motion motion;
    DamageRegion fresh(w, h);
    if (!detect_motion(motion, fresh))
        return false;
    // Scales this close to 1 drift by less than 0.2 pixels across 1920, so they are treated as a
    // pure shift.
    bool shift_only = std::abs(motion.scale - 1.0f) < 1e-4f;
    Motion shown = motion;
    if (shift_only) {
        // Whole pixels: the layer moves without blurring, and what is drawn afresh is drawn at
        // the same rounded place.
        shown.scale = 1;
        shown.shift = {std::round(motion.shift.x), std::round(motion.shift.y)};
    }
    // A different tile grid makes the old ages meaningless.
    if (m_tile_age.size() != size_t(fresh.tile_total()))
        m_tile_age.assign(size_t(fresh.tile_total()), 0);
    // Tiles the moved layer does not cover (a pixel of margin for the filtering).
    float left = shown.shift.x + 1, top = shown.shift.y + 1;
    // With a shift of (40, 0) at scale 1, `left` is 41 and `top` is 1: tiles starting left of
    // column 41 are drawn afresh, and so is the top row of tiles, because of the margin.
    float right = shown.shift.x + float(w) * shown.scale - 1, bottom = shown.shift.y + float(h) * shown.scale - 1;
    for (int tile = 0; tile < fresh.tile_total(); ++tile) {
        ScissorRect r = fresh.tile_rect(tile);
        if (float(r.x0) < left || float(r.y0) < top || float(r.x1) > right || float(r.y1) > bottom)
            fresh.add(r);
    }
    if (!shift_only) {
        // Each resampling softens the view: the tiles that went longest without a render are
        // drawn afresh, a few a frame.
        constexpr int kRefinedPerFrame = 48;
        std::vector<int>& order = m_tile_order;
        order.clear();
        for (int tile = 0; tile < fresh.tile_total(); ++tile)
            if (!fresh.has_tile(tile))
                order.push_back(tile);
        size_t n = std::min(order.size(), size_t(kRefinedPerFrame));
        // Puts just the first n in order, which is all that is used. Tiles of age 0 are skipped
        // below, as they have not been resampled since their last render.
        std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(n), order.end(),
                          [&](int a, int b) { return m_tile_age[size_t(a)] > m_tile_age[size_t(b)]; });
        for (size_t i = 0; i < n; ++i)
            if (m_tile_age[size_t(order[i])] > 0)
                fresh.add(fresh.tile_rect(order[i]));
    }
    // Past 60% of the pixels, moving the rest is dropped and the whole layer is drawn at one
    // sample.
    bool refresh = double(fresh.pixel_count()) > 0.6 * double(w) * double(h);
    if (refresh)
        fresh.add_all();
    else
        warp_kept_layer(shown);
    SampleBuffer none;
    none.prepare(w, h, 1, DepthBuffer::None);
    // With a refresh nothing was warped into `m_view`, so drawing goes straight into the scene
    // image.
    Image& view = refresh ? m_scene_image : m_view;
    RasterTarget target = none.view(view);
    Mat4 screen = Mat4::identity();
    if (shift_only && !refresh) {
        // Moves fresh drawing from the exact place to the rounded one, where the shifted pixels
        // are. A pixel is 2/w in clip space: an exact shift of 10.3 shown as 10 gives -0.6/w. The
        // sign is turned for y because pixel rows run downwards.
        screen.at(0, 3) = 2.0f * (shown.shift.x - motion.shift.x) / float(w);
        screen.at(1, 3) = -2.0f * (shown.shift.y - motion.shift.y) / float(h);
    }
    draw_cameras(target, fresh.full() ? nullptr : &fresh, &screen);
    // The age counts resamplings since the last render. Whole-pixel shifts do not blur, so they
    // leave it alone, and the cap keeps the 16-bit counter from wrapping to 0.
    for (int tile = 0; tile < fresh.tile_total(); ++tile) {
        uint16_t& age = m_tile_age[size_t(tile)];
        if (fresh.has_tile(tile))
            age = 0;
        else if (!shift_only && age < 60000)
            ++age;
    }
    // The view as shown is the kept layer from now on, drawn where `screen` moved the items.
    if (!refresh)
        std::swap(m_scene_image, m_view);
    // Has to follow the drawing decisions above: from here on the records describe the moved layer
    // and the previous ones are gone.
    keep_cameras(&screen);
    // The layer was just drawn through another buffer, so samples held here no longer match it.
    m_scene_samples.forget_samples();
    // Makes the first frame without movement redraw everything at full sampling.
    m_moving = true;
    m_stats.scene_tiles = size_t(fresh.tile_count());
    m_stats.moved_layer = true;
    // The layer's pixels may have moved anywhere, so the display needs all of it, not just the
    // fresh tiles.
    damage.add_all();
    return true;
}

void RenderSystem::compose(Image& display)
{
    // The scene layer under the damaged tiles, then the layers over it.
    std::vector<int> const& tiles = m_damage.tile_list();
    int width = display.width();
    // One task per tile. The display's width serves as row length for both images, so the scene
    // image must have the display's size, which `render_scene` sees to.
    ThreadPool::shared().run(int(tiles.size()), [&](int i, int) {
        ScissorRect r = m_damage.tile_rect(tiles[size_t(i)]);
        size_t n = size_t(r.x1 - r.x0) * sizeof(Color32);
        for (int y = r.y0; y < r.y1; ++y)
            std::memcpy(display.data() + size_t(y) * size_t(width) + size_t(r.x0),
                        m_scene_image.data() + size_t(y) * size_t(width) + size_t(r.x0), n);
    });
    // While set, `remove_overlay` empties entries without erasing them, so a callback that removes
    // an overlay does not shift the list under this loop.
    m_running_overlays = true;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].layer)
            m_layers[i].layer->paint(display, m_damage);
        else if (m_layers[i].overlay)
            m_layers[i].overlay(display);
    }
    m_running_overlays = false;
}

void RenderSystem::render_frame(Image& display)
{
    // Another image has no history here, so it is drawn from scratch and the kept state of the
    // display is left alone.
    if (&display != &m_display) {
        render_full_frame(display);
        return;
    }
    ++m_stats.frames;
    m_stats.scene_tiles = 0;
    m_stats.moved_layer = false;
    if (display.is_empty())
        display.resize(m_engine.screen_width(), m_engine.screen_height());
    // Must come before the reset below, as it compares the display with the size the damage had
    // last frame.
    bool full = m_invalid || m_full_redraw || m_layers_changed || display.width() != m_damage.width()
                || display.height() != m_damage.height();
    m_damage.reset(display.width(), display.height());
    m_scene_damage.reset(display.width(), display.height());
    // Cleared before anything is drawn, so that a request made while this frame runs still counts
    // for the next one.
    m_invalid = false;
    m_layers_changed = false;

    if (m_all_cameras_version != GameObject::structure_version()) {
        m_cameras.clear();
        for (auto const& root : m_engine.roots())
            collect_cameras(*root);
        m_all_cameras = m_cameras;
        m_all_cameras_version = GameObject::structure_version();
    }
    m_cameras = m_all_cameras;
    // Lower depth draws first and equal depths keep hierarchy order.
    std::stable_sort(m_cameras.begin(), m_cameras.end(),
                     [](Camera const* a, Camera const* b) { return a->depth() < b->depth(); });

    // Cameras with a target texture come before the scene layer, so display items that use such a
    // texture show this frame's picture.
    for (Camera* camera : m_cameras) {
        if (auto const& target = camera->target_texture()) {
            if (m_full_redraw)
                target->render_record().reset();
            m_scene.render_tracked(*camera, *target);
        }
    }
    if (!display.is_empty()) {
        render_scene(m_scene_damage, full);
        m_damage.add(m_scene_damage);
    }
    m_cameras.clear();

    // A plain overlay cannot say what it will change, so a single one forces the whole display to
    // be composed each frame.
    bool plain_overlays = false;
    for (auto const& entry : m_layers) {
        if (entry.layer)
            entry.layer->collect_damage(m_damage, full);
        else if (entry.overlay)
            plain_overlays = true;
    }
    if (full || plain_overlays)
        m_damage.add_all();
    m_stats.display_tiles = size_t(m_damage.tile_count());
    // Gathers what changed on the display this frame: pixels the layers move themselves, then the
    // damage.
    m_presented.reset(display.width(), display.height());
    // Layers move their pixels before composing, so that damaged tiles are painted over the moved
    // result. With everything damaged the move would be overwritten anyway.
    if (!m_damage.full()) {
        for (auto const& entry : m_layers)
            if (entry.layer)
                entry.layer->move_pixels(display, m_presented);
    }
    m_presented.add(m_damage);
    if (!m_damage.empty() && !display.is_empty()) {
        ++m_stats.drawn_frames;
        compose(display);
    }
    // Drops the entries emptied by `remove_overlay` while the overlays were running.
    std::erase_if(m_layers, [](LayerEntry const& entry) { return !entry.overlay && !entry.layer; });
}

void RenderSystem::run_overlays_full(Image& image)
{
    m_running_overlays = true;
    for (size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].layer)
            m_layers[i].layer->paint_full(image);
        else if (m_layers[i].overlay)
            m_layers[i].overlay(image);
    }
    m_running_overlays = false;
}

// Draws a complete picture at the engine's screen size without using or changing the kept layer,
// its records or the damage. It borrows `m_cameras` as scratch space and clears it at the end.
void RenderSystem::render_full_frame(Image& out)
{
    int w = m_engine.screen_width(), h = m_engine.screen_height();
    if (out.width() != w || out.height() != h)
        out.resize(w, h);
    out.fill({0, 0, 0, 0});
    m_cameras.clear();
    for (auto const& root : m_engine.roots())
        collect_cameras(*root);
    std::stable_sort(m_cameras.begin(), m_cameras.end(),
                     [](Camera const* a, Camera const* b) { return a->depth() < b->depth(); });
    SampleBuffer samples;
    samples.prepare(w, h, render::samples_for_quality(), DepthBuffer::None);
    RasterTarget target = samples.view(out);
    // One list serves the cameras in turn; `collect` checks the camera key, so the candidates of
    // one are not used for another.
    SceneItems items;
    for (Camera* camera : m_cameras) {
        if (camera->target_texture())
            continue;
        m_scene.collect(*camera, w, h, target.samples, false, items);
        m_scene.draw(*camera, items, target);
    }
    m_cameras.clear();
    run_overlays_full(out);
}

// Draws one camera straight onto the display at once, outside the frame. The scene layer knows
// nothing of these pixels, so the next frame is marked for a full redraw.
void RenderSystem::render_to_display(Camera& camera)
{
    if (m_display.is_empty())
        m_display.resize(m_engine.screen_width(), m_engine.screen_height());
    SampleBuffer samples;
    samples.prepare(m_display.width(), m_display.height(), render::samples_for_quality(), DepthBuffer::None);
    m_scene.render(camera, samples.view(m_display));
    m_invalid = true;
}

// Overlays and layers share one list and one id counter: they paint in the order they were added,
// later ones on top, and `remove_overlay` takes an id of either kind.
HookId RenderSystem::add_overlay(Overlay overlay)
{
    HookId id = m_next_overlay++;
    m_layers.push_back({id, std::move(overlay), nullptr});
    m_layers_changed = true;
    return id;
}

HookId RenderSystem::add_layer(std::shared_ptr<DisplayLayer> layer)
{
    HookId id = m_next_overlay++;
    m_layers.push_back({id, nullptr, std::move(layer)});
    m_layers_changed = true;
    return id;
}

// Releases the callback or layer right away, but leaves the empty entry in place while overlays
// run. An unknown id changes nothing.
void RenderSystem::remove_overlay(HookId id)
{
    for (auto& entry : m_layers) {
        if (entry.id == id) {
            entry.overlay = nullptr;
            entry.layer = nullptr;
            m_layers_changed = true;
        }
    }
    if (!m_running_overlays)
        std::erase_if(m_layers, [](LayerEntry const& entry) { return !entry.overlay && !entry.layer; });
}

} // namespace engine
