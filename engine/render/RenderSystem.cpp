#include "engine/render/RenderSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/Rasterizer.h"

#include <algorithm>

namespace engine {

namespace {

RenderSystem* s_current = nullptr;

// True when the box is wholly outside one side of the view volume.
bool outside_view(Bounds const& local, Mat4 const& mvp)
{
    uint32_t all = 0x3f;
    for (int i = 0; i < 8 && all; ++i) {
        Vec3 corner{(i & 1) ? local.max.x : local.min.x, (i & 2) ? local.max.y : local.min.y,
                    (i & 4) ? local.max.z : local.min.z};
        Vec4 c = mvp * Vec4(corner, 1.0f);
        uint32_t code = (c.x < -c.w ? 1u : 0u) | (c.x > c.w ? 2u : 0u) | (c.y < -c.w ? 4u : 0u) | (c.y > c.w ? 8u : 0u)
                        | (c.z < -c.w ? 16u : 0u) | (c.z > c.w ? 32u : 0u);
        all &= code;
    }
    return all != 0;
}

} // namespace

// SceneRenderer

void SceneRenderer::collect(GameObject const& object, Camera const& camera)
{
    if (!object.active_in_hierarchy())
        return;
    if (camera.sees_layer(object.layer())) {
        MeshRenderer* renderer = nullptr;
        MeshFilter* filter = nullptr;
        for (auto const& component : object.components()) {
            if (component->is_destroying() || !component->enabled())
                continue;
            if (!renderer)
                renderer = dynamic_cast<MeshRenderer*>(component.get());
            if (!filter)
                filter = dynamic_cast<MeshFilter*>(component.get());
        }
        if (renderer && filter && renderer->material() && filter->mesh() && filter->mesh()->index_count() >= 3)
            m_items.push_back(
                {renderer, filter, Mat4{}, renderer->material()->render_queue(), renderer->sorting_order(), 0});
    }
    for (auto const& child : object.children())
        collect(*child, camera);
}

void SceneRenderer::render(Camera& camera, RasterTarget const& target)
{
    if (!target.is_valid() || !Engine::exists())
        return;
    CameraView view = camera.view();
    view.pixel_width = target.width;
    view.pixel_height = target.height;
    Mat4 world_to_view = view.view();
    Mat4 view_projection = view.projection() * world_to_view;

    m_items.clear();
    for (auto const& root : Engine::instance().roots())
        collect(*root, camera);
    for (Item& item : m_items) {
        item.model = item.filter->transform().local_to_world();
        item.distance = (world_to_view * item.model).transform_point(item.filter->mesh()->bounds().center()).z;
    }
    std::stable_sort(m_items.begin(), m_items.end(), [](Item const& a, Item const& b) {
        if (a.queue != b.queue)
            return a.queue < b.queue;
        if (a.order != b.order)
            return a.order < b.order;
        return a.distance > b.distance; // far to near
    });

    Rasterizer::Lease rasterizer;
    rasterizer->begin(target);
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
    for (Item const& item : m_items) {
        Mesh const& mesh = *item.filter->mesh();
        Mat4 mvp = view_projection * item.model;
        if (outside_view(mesh.bounds(), mvp))
            continue;
        Material const& material = *item.renderer->material();
        RasterState state = raster_state_for(material);
        if (target.depth) {
            // Blended kinds test depth but leave it to the surfaces behind them.
            state.depth_test = true;
            state.depth_write =
                material.shader() == ShaderKind::VertexColor || material.shader() == ShaderKind::VertexColorUnderlay;
        }
        rasterizer->draw_mesh(mesh, mvp, state);
    }
    rasterizer->flush();
    m_items.clear();
}

// RenderSystem

RenderSystem::RenderSystem(Engine& engine, Image& display) : m_engine(engine), m_display(display)
{
    static uint64_t s_serials = 0;
    m_serial = ++s_serials;
    m_hook = engine.add_phase_hook(Phase::Render, [this] { render_frame(m_display); });
    s_current = this;
}

RenderSystem::~RenderSystem()
{
    if (Engine::exists() && &Engine::instance() == &m_engine)
        m_engine.remove_phase_hook(m_hook);
    if (s_current == this)
        s_current = nullptr;
}

RenderSystem* RenderSystem::current() { return s_current; }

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

void RenderSystem::render_frame(Image& display)
{
    if (display.is_empty())
        display.resize(m_engine.screen_width(), m_engine.screen_height());

    m_cameras.clear();
    for (auto const& root : m_engine.roots())
        collect_cameras(*root);
    std::stable_sort(m_cameras.begin(), m_cameras.end(),
                     [](Camera const* a, Camera const* b) { return a->depth() < b->depth(); });

    for (Camera* camera : m_cameras) {
        if (auto const& target = camera->target_texture())
            m_scene.render(*camera, target->raster_target());
    }
    if (!display.is_empty()) {
        m_display_samples.prepare(display.width(), display.height(), render::samples_for_quality(), DepthBuffer::None);
        RasterTarget target = m_display_samples.view(display);
        for (Camera* camera : m_cameras) {
            if (!camera->target_texture())
                m_scene.render(*camera, target);
        }
    }
    m_cameras.clear();

    // An overlay may add or remove overlays: removal during the loop only empties the entry.
    m_running_overlays = true;
    for (size_t i = 0; i < m_overlays.size(); ++i) {
        if (m_overlays[i].second)
            m_overlays[i].second(display);
    }
    m_running_overlays = false;
    std::erase_if(m_overlays, [](auto const& entry) { return !entry.second; });
}

void RenderSystem::render_to_display(Camera& camera)
{
    if (m_display.is_empty())
        m_display.resize(m_engine.screen_width(), m_engine.screen_height());
    m_display_samples.prepare(m_display.width(), m_display.height(), render::samples_for_quality(), DepthBuffer::None);
    m_scene.render(camera, m_display_samples.view(m_display));
}

HookId RenderSystem::add_overlay(Overlay overlay)
{
    HookId id = m_next_overlay++;
    m_overlays.emplace_back(id, std::move(overlay));
    return id;
}

void RenderSystem::remove_overlay(HookId id)
{
    for (auto& entry : m_overlays) {
        if (entry.first == id)
            entry.second = nullptr;
    }
    if (!m_running_overlays)
        std::erase_if(m_overlays, [](auto const& entry) { return !entry.second; });
}

} // namespace engine
