/*
 * Stores a material's properties by name and takes a new version when a setter changes them.
 * Setters write into one map per value type and then call changed(); getters only look up and fall
 * back to a default, so reading adds no entry. A texture shares one slot with its scale and
 * offset, which slot() creates on the first write.
 */
#include "engine/render/Material.h"

#include "engine/render/detail/Hash.h"

namespace engine {

Material::Material(ShaderKind shader, std::string name) : m_name(std::move(name)), m_shader(shader) {}

void Material::copy_properties_from(Material const& other)
{
    if (&other == this)
        return;
    // The assignment copies the name as well, so this material's own name is moved out first and
    // put back after. It also takes the new version.
    std::string name = std::move(m_name);
    *this = other;
    m_name = std::move(name);
}

// Any negative queue means the default, not just -1: -5 also yields 2000.
int Material::render_queue() const { return m_render_queue >= 0 ? m_render_queue : 2000; }

void Material::set_color(std::string_view name, Color value)
{
    auto it = m_colors.find(name);
    if (it != m_colors.end() && it->second == value)
        return;
    m_colors.insert_or_assign(std::string(name), value);
    changed();
}

void Material::set_float(std::string_view name, float value)
{
    auto it = m_floats.find(name);
    // An equal value keeps the version, so nothing is redrawn for it. NaN never equals itself, so
    // storing it takes a new version every time.
    if (it != m_floats.end() && it->second == value)
        return;
    m_floats.insert_or_assign(std::string(name), value);
    changed();
}

void Material::set_vector(std::string_view name, Vec4 value)
{
    m_vectors.insert_or_assign(std::string(name), value);
    changed();
}

uint64_t Material::content_signature() const
{
    uint64_t h = m_version;
    // A texture's contents can change without a call on the material, so its version is mixed in
    // beside its address.
    for (auto const& [name, slot] : m_textures) {
        if (slot.texture)
            h = detail::hash_mix(detail::hash_mix(h, slot.texture.get()), slot.texture->version());
    }
    return h;
}

Color Material::color(std::string_view name) const
{
    auto it = m_colors.find(name);
    return it == m_colors.end() ? Color::white() : it->second;
}

float Material::get_float(std::string_view name) const
{
    auto it = m_floats.find(name);
    if (it != m_floats.end())
        return it->second;
    return name == material_property::Amount ? 1.0f : 0.0f;
}

// A new slot has no texture, scale 1 and offset 0, so scale or offset may be set before the
// texture.
Material::TextureSlot& Material::slot(std::string_view name)
{
    auto it = m_textures.find(name);
    if (it == m_textures.end())
        it = m_textures.emplace(std::string(name), TextureSlot{}).first;
    return it->second;
}

void Material::set_texture(std::string_view name, std::shared_ptr<Texture> texture)
{
    slot(name).texture = std::move(texture);
    changed();
}

std::shared_ptr<Texture> const& Material::texture(std::string_view name) const
{
    // The getter returns a reference, so a missing name needs a null pointer that outlives the
    // call.
    static std::shared_ptr<Texture> const s_none;
    auto it = m_textures.find(name);
    return it == m_textures.end() ? s_none : it->second.texture;
}

bool Material::has_texture(std::string_view name) const
{
    auto it = m_textures.find(name);
    return it != m_textures.end() && it->second.texture;
}

void Material::set_texture_offset(std::string_view name, Vec2 offset)
{
    auto& st = slot(name).scale_offset;
    st.z = offset.x;
    st.w = offset.y;
    changed();
}

void Material::set_texture_scale(std::string_view name, Vec2 scale)
{
    auto& st = slot(name).scale_offset;
    st.x = scale.x;
    st.y = scale.y;
    changed();
}

Vec4 Material::texture_scale_offset(std::string_view name) const
{
    auto it = m_textures.find(name);
    return it == m_textures.end() ? Vec4{1, 1, 0, 0} : it->second.scale_offset;
}

Vec2 Material::texture_offset(std::string_view name) const
{
    Vec4 st = texture_scale_offset(name);
    return {st.z, st.w};
}

Vec2 Material::texture_scale(std::string_view name) const
{
    Vec4 st = texture_scale_offset(name);
    return {st.x, st.y};
}

Vec4 Material::vector(std::string_view name) const
{
    auto it = m_vectors.find(name);
    return it == m_vectors.end() ? Vec4{} : it->second;
}

} // namespace engine
