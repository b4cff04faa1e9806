#pragma once
// Material: a shader kind and a bag of named properties (colours, floats, textures with scale and
// offset, vectors). Materials are shared through std::shared_ptr; a renderer that needs its own
// values works on a clone() of a template.
//
// The shader kinds and the properties each one reads:
//   VertexColor          vertex colour x "_Color".
//   VertexColorUnderlay  vertex colour x "_Color" x "_Emission" sampled at the uv (the photo
//                        underlay); without an "_Emission" texture it is VertexColor.
//   DigitLabel           vertex colour x "_Color" x "_MainTex", alpha blended (digit glyphs, any
//                        textured quad). Give the texture repeat wrap when uvs leave [0, 1].
//   Dissolve             vertex colour x "_Color" (x "_MainTex" when set), drawn only where the red
//                        channel of "_DissolveSrc" at uv x scale + offset is below "_Amount"; a
//                        band "_EdgeWidth" wide below the threshold takes "_EdgeColor". Running
//                        "_Amount" from 1 to below 0 eats the surface away from the threshold
//                        map's brightest point (see make_dissolve_texture).
// Texture coordinates are uv x scale + offset, per texture property (as "_DissolveSrc" offset).
// Colours blend source-over with straight alpha (a colour with alpha 1 overwrites), or add to the
// target when the material's blend mode is Additive (any kind; see BlendMode.h).
//
// Every setter takes a new version(); content_signature() also covers the versions of the
// textures, so a renderer redraws what a material shows exactly when something in it changed.

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/ContentVersion.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

enum class ShaderKind { VertexColor, VertexColorUnderlay, DigitLabel, Dissolve };

namespace material_property {
inline constexpr std::string_view Color = "_Color";
inline constexpr std::string_view MainTex = "_MainTex";
inline constexpr std::string_view Emission = "_Emission";
inline constexpr std::string_view Amount = "_Amount";
inline constexpr std::string_view DissolveSrc = "_DissolveSrc";
inline constexpr std::string_view EdgeColor = "_EdgeColor";
inline constexpr std::string_view EdgeWidth = "_EdgeWidth";
} // namespace material_property

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::VertexColor, std::string name = {});
    static std::shared_ptr<Material> create(ShaderKind shader = ShaderKind::VertexColor, std::string name = {})
    {
        return std::make_shared<Material>(shader, std::move(name));
    }
    // A copy with its own property bag; textures stay shared.
    std::shared_ptr<Material> clone() const { return std::make_shared<Material>(*this); }
    Material(Material const& other) = default;
    Material& operator=(Material const& other)
    {
        if (this != &other) {
            m_name = other.m_name;
            m_shader = other.m_shader;
            m_blend = other.m_blend;
            m_render_queue = other.m_render_queue;
            m_colors = other.m_colors;
            m_floats = other.m_floats;
            m_textures = other.m_textures;
            m_vectors = other.m_vectors;
            changed();
        }
        return *this;
    }
    // Takes the shader and every property of `other`, dropping its own; the name stays.
    void copy_properties_from(Material const& other);

    std::string const& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }

    ShaderKind shader() const { return m_shader; }
    void set_shader(ShaderKind shader)
    {
        m_shader = shader;
        changed();
    }

    BlendMode blend_mode() const { return m_blend; }
    void set_blend_mode(BlendMode blend)
    {
        if (blend == m_blend)
            return;
        m_blend = blend;
        changed();
    }

    // Lower queues draw first; within a queue, farther objects first (painter's order), so by
    // default (2000 for every kind) distance alone decides.
    int render_queue() const;
    void set_render_queue(int queue)
    {
        m_render_queue = queue;
        changed();
    }

    // Missing colours read white, floats 0 (but "_Amount" 1), textures null, vectors zero.
    void set_color(std::string_view name, Color value);
    Color color(std::string_view name = material_property::Color) const;
    bool has_color(std::string_view name) const { return m_colors.find(name) != m_colors.end(); }

    void set_float(std::string_view name, float value);
    float get_float(std::string_view name) const;
    bool has_float(std::string_view name) const { return m_floats.find(name) != m_floats.end(); }

    void set_texture(std::string_view name, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> const& texture(std::string_view name = material_property::MainTex) const;
    bool has_texture(std::string_view name) const;

    void set_texture_offset(std::string_view name, Vec2 offset);
    void set_texture_scale(std::string_view name, Vec2 scale);
    Vec2 texture_offset(std::string_view name) const;
    Vec2 texture_scale(std::string_view name) const;
    // (scale x, scale y, offset x, offset y).
    Vec4 texture_scale_offset(std::string_view name) const;

    void set_vector(std::string_view name, Vec4 value);
    Vec4 vector(std::string_view name) const;

    // Changes with any property, including the contents of its textures.
    uint64_t version() const { return m_version; }
    uint64_t content_signature() const;

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vec4 scale_offset{1, 1, 0, 0};
    };
    TextureSlot& slot(std::string_view name);
    void changed() { m_version = next_content_version(); }

    std::string m_name;
    ShaderKind m_shader = ShaderKind::VertexColor;
    BlendMode m_blend = BlendMode::Alpha;
    int m_render_queue = -1; // -1: the default
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, TextureSlot, std::less<>> m_textures;
    std::map<std::string, Vec4, std::less<>> m_vectors;
    uint64_t m_version = next_content_version();
};

} // namespace engine
