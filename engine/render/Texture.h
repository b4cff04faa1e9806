#pragma once
// Texture: an Image with the filter and wrap modes it is sampled with. Shared through
// std::shared_ptr by materials, draw commands and render targets; whoever holds one keeps it.
//
// Renderers redraw what shows a texture when its version() changes. Taking the image for writing
// (the non-const image()) counts as a change; so read through a const Texture where nothing is
// written, and call mark_changed() after writing through a pointer kept from an earlier call.
// A texture that only grows (a glyph atlas: writes fill pixels nothing drawn samples yet, and
// moving what is there changes the uvs of whoever uses it) is marked grows_only(): what shows
// it changes with its own mesh, not with the texture's version.
//
// An alpha texture (from_alpha, the glyph atlases) keeps one byte a pixel and samples as white
// with that coverage; its image() is empty: write through alpha_pixels(), read through alpha()
// or to_image().

#include "engine/core/Result.h"
#include "engine/render/ContentVersion.h"
#include "engine/render/Image.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class Texture {
public:
    Texture() = default;
    explicit Texture(Image image, FilterMode filter = FilterMode::Bilinear, WrapMode wrap = WrapMode::Clamp)
        : m_image(std::move(image)), m_filter(filter), m_wrap(wrap)
    {}
    Texture(Texture const& other)
        : m_image(other.m_image), m_alpha(other.m_alpha), m_alpha_width(other.m_alpha_width),
          m_alpha_height(other.m_alpha_height), m_filter(other.m_filter), m_wrap(other.m_wrap), m_name(other.m_name)
    {}
    Texture& operator=(Texture const& other)
    {
        m_image = other.m_image;
        m_alpha = other.m_alpha;
        m_alpha_width = other.m_alpha_width;
        m_alpha_height = other.m_alpha_height;
        m_filter = other.m_filter;
        m_wrap = other.m_wrap;
        m_name = other.m_name;
        mark_changed();
        return *this;
    }

    static std::shared_ptr<Texture> create(int width, int height, Color32 fill = {0, 0, 0, 0});
    static std::shared_ptr<Texture> from_image(Image image, FilterMode filter = FilterMode::Bilinear,
                                               WrapMode wrap = WrapMode::Clamp);
    // An alpha-only texture (glyph atlases): white with the given coverage, rows top first.
    static std::shared_ptr<Texture> from_alpha(int width, int height, std::span<uint8_t const> alpha);
    // PNG or JPEG bytes.
    static Result<std::shared_ptr<Texture>> decode(std::span<uint8_t const> bytes);

    int width() const { return is_alpha() ? m_alpha_width : m_image.width(); }
    int height() const { return is_alpha() ? m_alpha_height : m_image.height(); }
    bool is_empty() const { return width() <= 0 || height() <= 0; }

    bool is_alpha() const { return m_alpha_width > 0; }
    // Alpha textures: the coverage, width() bytes a row, rows top first.
    uint8_t const* alpha() const { return m_alpha.data(); }
    uint8_t* alpha_pixels()
    {
        mark_changed();
        return m_alpha.data();
    }
    // Alpha textures: a new size keeping the rows and columns that stay; new pixels are 0.
    void resize_alpha(int width, int height);
    // The pixels as RGBA (an alpha texture's coverage as white with that alpha).
    Image to_image() const;
    Image& image()
    {
        mark_changed();
        return m_image;
    }
    Image const& image() const { return m_image; }

    FilterMode filter() const { return m_filter; }
    void set_filter(FilterMode filter)
    {
        m_filter = filter;
        mark_changed();
    }
    WrapMode wrap() const { return m_wrap; }
    void set_wrap(WrapMode wrap)
    {
        m_wrap = wrap;
        mark_changed();
    }

    uint64_t version() const { return m_version; }
    void mark_changed() { m_version = next_content_version(); }
    bool grows_only() const { return m_grows_only; }
    void set_grows_only(bool grows_only) { m_grows_only = grows_only; }

    std::string const& name() const { return m_name; }
    void set_name(std::string name) { m_name = std::move(name); }

    Color32 sample(Vec2 uv) const;

private:
    Image m_image;
    std::vector<uint8_t> m_alpha;
    int m_alpha_width = 0, m_alpha_height = 0;
    FilterMode m_filter = FilterMode::Bilinear;
    WrapMode m_wrap = WrapMode::Clamp;
    std::string m_name;
    uint64_t m_version = next_content_version();
    bool m_grows_only = false;
};

// The threshold map of dissolve materials: a square texture whose channels hold 1 at the centre
// falling to 0 at a radius of half the side, roughened by smooth noise, so that a dissolve
// placed on the centre eats outwards with a ragged edge. Repeat wrap, bilinear.
std::shared_ptr<Texture> make_dissolve_texture(int size = 128, uint32_t seed = 1);

} // namespace engine
