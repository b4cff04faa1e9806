#pragma once
// Skeleton: one posed instance of a SkeletonData. Bones carry a local pose (set from the set-up
// pose, then changed by animations or by hand) and, after update_world_transform(), a world
// transform in skeleton space; slots carry a colour and the attachment they show; the draw
// order lists slots back to front. The skeleton's own position, scale and colour apply to all.
//
// Bone world transform: a point (x, y) of bone space lands at
//   (a x + b y + world_x, c x + d y + world_y)
// where the 2x2 part is the parent's times the bone's local rotation, shear and scale.

#include "engine/anim/SkeletonData.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine::anim {

struct Bone {
    BoneData const* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, shear_x = 0, shear_y = 0;
    float a = 1, b = 0, c = 0, d = 1, world_x = 0, world_y = 0;

    void set_to_setup_pose();
    Vec2 local_to_world(Vec2 p) const { return {a * p.x + b * p.y + world_x, c * p.x + d * p.y + world_y}; }
    // Degrees of the bone's x axis in skeleton space.
    float world_rotation_x() const;
};

struct Slot {
    SlotData const* data = nullptr;
    int bone = 0;
    Color color = Color::white();
    int attachment = -1; // index into SkeletonData::attachments, -1 none
    int attachment_name = -1;

    void set_to_setup_pose();
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<SkeletonData const> data);

    SkeletonData const& data() const { return *m_data; }
    std::shared_ptr<SkeletonData const> const& shared_data() const { return m_data; }

    std::vector<Bone>& bones() { return m_bones; }
    std::vector<Bone> const& bones() const { return m_bones; }
    std::vector<Slot>& slots() { return m_slots; }
    std::vector<Slot> const& slots() const { return m_slots; }
    std::vector<int>& draw_order() { return m_draw_order; }
    std::vector<int> const& draw_order() const { return m_draw_order; }

    // Null when there is no bone or slot of that name.
    Bone* find_bone(std::string_view name);
    Slot* find_slot(std::string_view name);

    // Attachments are looked up in the active skin first, then in the default skin. Changing the
    // skin keeps what each slot shows when the new skin has it under the same name.
    bool set_skin(std::string_view name);
    int skin() const { return m_skin; }
    // The attachment index a slot shows under an attachment name (-1: none).
    int find_attachment(int slot, int name) const;
    // Shows the named attachment in the slot (an empty name shows nothing). False when unknown.
    bool set_attachment(std::string_view slot, std::string_view name);
    void set_attachment(int slot, int name);

    void set_to_setup_pose();
    void set_bones_to_setup_pose();
    void set_slots_to_setup_pose();
    void update_world_transform();

    // The whole skeleton's placement and tint.
    float x = 0, y = 0, scale_x = 1, scale_y = 1;
    Color color = Color::white();

private:
    std::shared_ptr<SkeletonData const> m_data;
    std::vector<Bone> m_bones;
    std::vector<Slot> m_slots;
    std::vector<int> m_draw_order;
    int m_skin = -1;
};

} // namespace engine::anim
