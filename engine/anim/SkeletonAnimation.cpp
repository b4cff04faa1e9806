/*
 * Advances an animation on the frame clock, poses the skeleton when something changed and turns
 * its visible attachments into quads. bind_sprites() caches a UV rectangle and a visibility flag
 * per attachment, and build_quads() indexes both by the slot's attachment, so they are rebuilt
 * whenever the data or atlas is replaced. update() runs time, local pose and world transforms in
 * that order, then raises the revision that drawers compare.
 */
#include "engine/anim/SkeletonAnimation.h"

#include "engine/anim/SkeletonReader.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

#include <cmath>

namespace engine::anim {

void SkeletonAnimation::set_skeleton_data(std::shared_ptr<SkeletonData const> data,
                                          std::shared_ptr<ui::SpriteAtlas const> atlas)
{
    m_state.reset();
    m_skeleton.reset();
    m_atlas = std::move(atlas);
    if (data) {
        m_skeleton = std::make_unique<Skeleton>(data);
        m_state = std::make_unique<AnimationState>(data);
    }
    bind_sprites();
    // The Skeleton constructor has already set the set-up pose and its world transforms, so no
    // pose is due. The revision still moves, so that drawers replace the old quads.
    m_pose_dirty = false;
    ++m_revision;
}

Result<void> SkeletonAnimation::load(std::filesystem::path const& path, std::shared_ptr<ui::SpriteAtlas const> atlas)
{
    auto data = SkeletonReader::read_file(path);
    if (data.is_error()) {
        Log::error(data.error().message);
        return data.release_error();
    }
    set_skeleton_data(data.release_value(), std::move(atlas));
    return {};
}

void SkeletonAnimation::bind_sprites()
{
    m_uvs.clear();
    m_visible.clear();
    m_texture = m_atlas ? m_atlas->texture() : nullptr;
    if (!m_skeleton)
        return;
    auto const& attachments = m_skeleton->data().attachments;
    m_uvs.assign(attachments.size(), Rect{0, 0, 1, 1});
    // Without an atlas every attachment is visible. With one, each starts hidden and is shown once
    // its sprite is found on the atlas texture.
    m_visible.assign(attachments.size(), !m_atlas);
    if (!m_atlas)
        return;
    for (size_t i = 0; i < attachments.size(); ++i) {
        if (!m_atlas->contains(attachments[i].region)) {
            Log::error("Skeleton: the atlas has no sprite " + attachments[i].region + " for attachment "
                       + attachments[i].name);
            continue;
        }
        auto sprite = m_atlas->get(attachments[i].region);
        // texture() hands drawers a single texture for all quads, so UVs that belong to another
        // texture would show the wrong pixels.
        if (sprite->texture != m_texture) {
            Log::error("Skeleton: sprite " + attachments[i].region + " is not on the atlas texture");
            continue;
        }
        m_uvs[i] = sprite->uv_rect();
        m_visible[i] = true;
    }
}

bool SkeletonAnimation::set_skin(std::string_view name)
{
    if (!m_skeleton || !m_skeleton->set_skin(name))
        return false;
    invalidate();
    return true;
}

void SkeletonAnimation::update()
{
    if (!m_state)
        return;
    float delta = (use_unscaled_time ? Time::unscaled_delta_time() : Time::delta_time()) * time_scale;
    if (m_state->has_tracks())
        m_state->update(delta);
    // invalidate() forces a pose even when the state has nothing new to apply, which is how
    // changes made by hand reach the drawers.
    if (!m_pose_dirty && !m_state->needs_apply())
        return;
    m_state->apply(*m_skeleton);
    m_skeleton->update_world_transform();
    m_pose_dirty = false;
    ++m_revision;
}

void SkeletonAnimation::build_quads(QuadBatch& out, Color tint) const
{
    out.clear();
    if (!m_skeleton)
        return;
    Skeleton const& skeleton = *m_skeleton;
    auto const& attachments = skeleton.data().attachments;
    auto const& slots = skeleton.slots();
    auto const& bones = skeleton.bones();
    Color base = skeleton.color * tint;
    for (int index : skeleton.draw_order()) {
        Slot const& slot = slots[size_t(index)];
        if (slot.attachment < 0 || !m_visible[size_t(slot.attachment)])
            continue;
        RegionAttachment const& region = attachments[size_t(slot.attachment)];
        Color c = base * slot.color * region.color;
        // A quad whose combined alpha is not above zero is left out before its corners are
        // transformed.
        if (c.a <= 0)
            continue;
        Bone const& bone = bones[size_t(slot.bone)];
        Vec3 corners[4];
        bool finite = true;
        for (int k = 0; k < 4; ++k) {
            corners[k] = Vec3(bone.local_to_world(region.corners[k]), 0);
            finite = finite && std::isfinite(corners[k].x) && std::isfinite(corners[k].y);
        }
        // Extreme scales along a long chain can overflow; such a quad is not drawn.
        if (finite)
            out.add(corners, m_uvs[size_t(slot.attachment)], Color32::from(c));
    }
}

} // namespace engine::anim
