/*
 * Turns a shared skeleton description into a changeable pose and resolves that pose to world
 * transforms. Bones and slots are built parallel to the arrays in the data, so one index serves
 * both, and their data pointers hold because the skeleton shares ownership of the data. A slot
 * remembers the attachment name beside the resolved index, so a skin change can look it up again.
 * After a local pose changes, update_world_transform() has to run before world values are read.
 */
#include "engine/anim/Skeleton.h"

#include "engine/core/Log.h"

#include <cmath>

namespace engine::anim {

void Bone::set_to_setup_pose()
{
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scale_x = data->scale_x;
    scale_y = data->scale_y;
    shear_x = data->shear_x;
    shear_y = data->shear_y;
}

// The first matrix column (a, c) is where the bone's x axis lands, so a = 0 and c = 1 give 90
// degrees.
float Bone::world_rotation_x() const { return std::atan2(c, a) * kRad2Deg; }

void Slot::set_to_setup_pose() { color = data->color; }

Skeleton::Skeleton(std::shared_ptr<SkeletonData const> data) : m_data(std::move(data))
{
    if (!m_data) {
        Log::error("engine: a skeleton needs its data");
        // Null data is replaced by one shared empty description, so m_data is never null and the
        // other methods need no check.
        static auto const s_empty = std::make_shared<SkeletonData const>();
        m_data = s_empty;
    }
    m_bones.resize(m_data->bones.size());
    for (size_t i = 0; i < m_bones.size(); ++i) {
        m_bones[i].data = &m_data->bones[i];
        m_bones[i].parent = m_data->bones[i].parent;
    }
    m_slots.resize(m_data->slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_slots[i].data = &m_data->slots[i];
        m_slots[i].bone = m_data->slots[i].bone;
    }
    set_to_setup_pose();
    update_world_transform();
}

Bone* Skeleton::find_bone(std::string_view name)
{
    int i = m_data->find_bone(name);
    return i < 0 ? nullptr : &m_bones[size_t(i)];
}

Slot* Skeleton::find_slot(std::string_view name)
{
    int i = m_data->find_slot(name);
    return i < 0 ? nullptr : &m_slots[size_t(i)];
}

bool Skeleton::set_skin(std::string_view name)
{
    int skin = name.empty() ? -1 : m_data->find_skin(name);
    if (!name.empty() && skin < 0) {
        Log::error("Skeleton: no skin named " + std::string(name));
        return false;
    }
    // Reached with a known skin or with -1 for an empty name, which leaves only the default skin
    // to search. An unknown name has returned before anything changed.
    m_skin = skin;
    for (size_t i = 0; i < m_slots.size(); ++i)
        m_slots[i].attachment = find_attachment(int(i), m_slots[i].attachment_name);
    return true;
}

int Skeleton::find_attachment(int slot, int name) const
{
    if (name < 0)
        return -1;
    if (m_skin >= 0) {
        if (int a = m_data->skins[size_t(m_skin)].find(slot, name); a >= 0)
            return a;
    }
    if (m_data->default_skin >= 0 && m_data->default_skin != m_skin)
        return m_data->skins[size_t(m_data->default_skin)].find(slot, name);
    return -1;
}

void Skeleton::set_attachment(int slot, int name)
{
    if (slot < 0 || size_t(slot) >= m_slots.size())
        return;
    Slot& s = m_slots[size_t(slot)];
    if (s.attachment_name == name)
        return;
    s.attachment_name = name;
    s.attachment = find_attachment(slot, name);
}

bool Skeleton::set_attachment(std::string_view slot, std::string_view name)
{
    int s = m_data->find_slot(slot);
    int n = name.empty() ? -1 : m_data->find_attachment_name(name);
    // A name must be interned and also found for this slot in the active or default skin. An empty
    // name passes and becomes -1, which shows nothing.
    if (s < 0 || (!name.empty() && (n < 0 || find_attachment(s, n) < 0))) {
        Log::error("Skeleton: no attachment " + std::string(name) + " for slot " + std::string(slot));
        return false;
    }
    set_attachment(s, n);
    return true;
}

void Skeleton::set_to_setup_pose()
{
    set_bones_to_setup_pose();
    set_slots_to_setup_pose();
}

void Skeleton::set_bones_to_setup_pose()
{
    for (Bone& b : m_bones)
        b.set_to_setup_pose();
}

void Skeleton::set_slots_to_setup_pose()
{
    m_draw_order.resize(m_slots.size());
    for (size_t i = 0; i < m_slots.size(); ++i) {
        m_draw_order[i] = int(i);
        Slot& s = m_slots[i];
        s.set_to_setup_pose();
        s.attachment_name = s.data->attachment;
        s.attachment = find_attachment(int(i), s.attachment_name);
    }
}

void Skeleton::update_world_transform()
{
    // Parents come first in bone_order, so a child reads a parent matrix that this same pass has
    // already updated.
    for (int index : m_data->bone_order) {
        Bone& bone = m_bones[size_t(index)];
        // A root bone uses the skeleton's own scale and position in place of a parent matrix.
        float pa = scale_x, pb = 0, pc = 0, pd = scale_y, px = x, py = y;
        if (bone.parent >= 0) {
            Bone const& p = m_bones[size_t(bone.parent)];
            pa = p.a;
            pb = p.b;
            pc = p.c;
            pd = p.d;
            px = p.world_x;
            py = p.world_y;
        }
        // The axes are turned separately so that shear can bend them apart. With rotation 90, unit
        // scale and no shear, la = 0, lc = 1, lb = -1 and ld = 0, a plain quarter turn.
        float rx = (bone.rotation + bone.shear_x) * kDeg2Rad;
        float ry = (bone.rotation + 90.0f + bone.shear_y) * kDeg2Rad;
        float la = std::cos(rx) * bone.scale_x, lb = std::cos(ry) * bone.scale_y;
        float lc = std::sin(rx) * bone.scale_x, ld = std::sin(ry) * bone.scale_y;
        bone.a = pa * la + pb * lc;
        bone.b = pa * lb + pb * ld;
        bone.c = pc * la + pd * lc;
        bone.d = pc * lb + pd * ld;
        bone.world_x = pa * bone.x + pb * bone.y + px;
        bone.world_y = pc * bone.x + pd * bone.y + py;
    }
}

} // namespace engine::anim
