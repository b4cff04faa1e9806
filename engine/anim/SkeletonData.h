#pragma once
// SkeletonData: the shared, read-only description of a skeleton, as SkeletonReader builds it
// from our JSON format (engine/anim/README.md). Bones form a hierarchy (a parent may be listed
// after its child; `bone_order` lists parents first). Slots hang on bones and name what they
// show by attachment name; skins map a slot and a name to a region attachment, a quad that shows
// one sprite region of an atlas. Names resolve through indices: attachment names are interned in
// `attachment_names`, so timelines and skins compare integers.
//
// Coordinates: skeleton units, x right, y up, rotations in degrees counter-clockwise.

#include "engine/anim/Animation.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine::anim {

struct BoneData {
    std::string name;
    int index = 0;
    int parent = -1;
    float length = 0;
    float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, shear_x = 0, shear_y = 0;
};

struct SlotData {
    std::string name;
    int index = 0;
    int bone = 0;
    Color color = Color::white();
    int attachment = -1; // set-up attachment name (into attachment_names), -1 none
};

// A textured quad in bone space: centred at (x, y), turned by `rotation`, `width` x `height`
// units before scaling. Corners are bottom-left, top-left, top-right, bottom-right.
struct RegionAttachment {
    std::string name;
    std::string region; // sprite name in the atlas
    float x = 0, y = 0, rotation = 0, scale_x = 1, scale_y = 1, width = 0, height = 0;
    Color color = Color::white();
    Vec2 corners[4];

    void update_corners();
};

struct Skin {
    std::string name;
    // (slot, attachment name) to an index of SkeletonData::attachments.
    std::unordered_map<uint64_t, int> entries;

    static uint64_t key(int slot, int name) { return (uint64_t(uint32_t(slot)) << 32) | uint32_t(name); }
    // -1 when the skin has nothing under that slot and name.
    int find(int slot, int name) const
    {
        auto it = entries.find(key(slot, name));
        return it == entries.end() ? -1 : it->second;
    }
};

class SkeletonData {
public:
    std::string name;
    Rect bounds; // the frame the skeleton was drawn in, for fitting it into a rectangle
    std::vector<BoneData> bones;
    std::vector<int> bone_order; // parents before children
    std::vector<SlotData> slots; // set-up draw order
    std::vector<std::string> attachment_names;
    std::vector<RegionAttachment> attachments;
    std::vector<Skin> skins;
    int default_skin = -1; // the skin named "default", if any
    std::vector<EventData> events;
    std::vector<Animation> animations;

    // Indices, -1 when absent.
    int find_bone(std::string_view name) const;
    int find_slot(std::string_view name) const;
    int find_skin(std::string_view name) const;
    int find_attachment_name(std::string_view name) const;
    int find_event(std::string_view name) const;
    Animation const* find_animation(std::string_view name) const;
};

} // namespace engine::anim
