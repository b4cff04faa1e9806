#pragma once
// SkeletonAnimation: a component that plays a skeleton. It owns the Skeleton and its
// AnimationState, advances them on the frame clock in update, and poses the skeleton only on
// frames where something can change: a skeleton with no track playing, or holding the last
// pose of a finished animation, does no work. Each new pose bumps revision(); the drawers on the
// same object (SkeletonGraphic on a canvas, SkeletonRenderer in the scene) rebuild their meshes
// when it moves.
//
// Region attachments name sprites of the atlas given with the data; they must share the
// atlas's texture. Without an atlas, attachments draw as plain quads in their colour.

#include "engine/anim/AnimationState.h"
#include "engine/anim/QuadBatch.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/Result.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

namespace engine::anim {

class SkeletonAnimation : public Component {
public:
    // Replaces any skeleton played before (without events) with one in its set-up pose.
    void set_skeleton_data(std::shared_ptr<SkeletonData const> data,
                           std::shared_ptr<ui::SpriteAtlas const> atlas = nullptr);
    // Reads the skeleton file and sets it; on failure the error is returned and also logged.
    [[nodiscard]] Result<void> load(std::filesystem::path const& path,
                                    std::shared_ptr<ui::SpriteAtlas const> atlas = nullptr);

    bool has_skeleton() const { return m_skeleton != nullptr; }
    // Null until data is set.
    Skeleton* skeleton() const { return m_skeleton.get(); }
    AnimationState* state() const { return m_state.get(); }

    // Poses again on the next frame; call after changing the skeleton by hand.
    void invalidate() { m_pose_dirty = true; }
    // Shows another skin (see Skeleton::set_skin).
    bool set_skin(std::string_view name);

    // Seconds of animation per second of game time; unscaled time plays through a paused game.
    float time_scale = 1;
    bool use_unscaled_time = false;

    // Changes every time the pose (or the data) changes.
    uint64_t revision() const { return m_revision; }

    std::shared_ptr<Texture> const& texture() const { return m_texture; }
    // The visible region attachments in draw order, in skeleton space, tinted.
    void build_quads(QuadBatch& out, Color tint = Color::white()) const;

protected:
    void update() override;

private:
    void bind_sprites();

    std::shared_ptr<ui::SpriteAtlas const> m_atlas;
    std::unique_ptr<Skeleton> m_skeleton;
    std::unique_ptr<AnimationState> m_state;
    std::vector<Rect> m_uvs;     // per attachment
    std::vector<bool> m_visible; // per attachment: has its sprite (or no atlas is used)
    std::shared_ptr<Texture> m_texture;
    uint64_t m_revision = 1;
    bool m_pose_dirty = false;
};

} // namespace engine::anim
