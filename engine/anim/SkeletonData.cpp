/*
 * Resolves names to indices by linear search and works out the corner points of region
 * attachments. The first match wins, and a miss gives -1, or null for an animation.
 */
#include "engine/anim/SkeletonData.h"

#include <cmath>

namespace engine::anim {

namespace {

template<typename T>
int index_by_name(std::vector<T> const& items, std::string_view name)
{
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].name == name)
            return int(i);
    }
    return -1;
}

} // namespace

int SkeletonData::find_bone(std::string_view name) const { return index_by_name(bones, name); }
int SkeletonData::find_slot(std::string_view name) const { return index_by_name(slots, name); }
int SkeletonData::find_skin(std::string_view name) const { return index_by_name(skins, name); }
int SkeletonData::find_event(std::string_view name) const { return index_by_name(events, name); }

int SkeletonData::find_attachment_name(std::string_view name) const
{
    for (size_t i = 0; i < attachment_names.size(); ++i) {
        if (attachment_names[i] == name)
            return int(i);
    }
    return -1;
}

Animation const* SkeletonData::find_animation(std::string_view name) const
{
    int i = index_by_name(animations, name);
    return i < 0 ? nullptr : &animations[size_t(i)];
}

// The corners are a cached result: call this again after a change to position, rotation, scale or
// size, or drawing keeps the old quad.
void RegionAttachment::update_corners()
{
    // Half extents, because the quad is centred: width 20 with scale_x 3 gives hw = 30. A negative
    // scale swaps two sides and so mirrors the sprite.
    float hw = width * 0.5f * scale_x, hh = height * 0.5f * scale_y;
    float r = rotation * kDeg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    Vec2 local[4] = {{-hw, -hh}, {-hw, hh}, {hw, hh}, {hw, -hh}};
    for (int i = 0; i < 4; ++i)
        corners[i] = {x + cs * local[i].x - sn * local[i].y, y + sn * local[i].x + cs * local[i].y};
}

} // namespace engine::anim
