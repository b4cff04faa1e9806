#pragma once
// Sprite: a rectangle of a texture with optional nine-slice borders, as images show it.
// SpriteAtlas: sprites by name over one packed texture. Rectangles are in texture pixels with
// the origin at the bottom left (the uv convention); borders are left, bottom, right, top.
// One texture pixel is one canvas unit at native size, times pixels_per_unit.

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::ui {

struct Sprite {
    std::string name;
    std::shared_ptr<Texture> texture;
    Rect rect;   // texture pixels, origin bottom-left
    Vec4 border; // left, bottom, right, top, in pixels
    float pixels_per_unit = 1;
    // The part inside the borders is opaque white: sliced images draw it untextured. With
    // edge_feather above 0, the edge strips are white too except for that many pixels along
    // the outer edge (the anti-aliased rim of a rounded card), so only the rim is textured.
    bool solid_center = false;
    float edge_feather = 0;

    bool has_border() const { return border.x > 0 || border.y > 0 || border.z > 0 || border.w > 0; }
    // The uv rectangle of `rect`.
    Rect uv_rect() const;
    Vec2 native_size() const { return rect.size() / pixels_per_unit; }

    // A sprite over the whole texture.
    static std::shared_ptr<Sprite> from_texture(std::shared_ptr<Texture> texture, std::string name = {},
                                                Vec4 border = {});
};

class SpriteAtlas {
public:
    struct Entry {
        std::string name;
        engine::Image image;
        Vec4 border;
    };
    // Packs the images into one texture (shelves, 2 px apart), keeping each one's name.
    static std::shared_ptr<SpriteAtlas> pack(std::vector<Entry> entries, int max_width = 2048);

    void add(std::shared_ptr<Sprite> sprite);
    // Null (and one logged error) when the atlas has no sprite of that name.
    std::shared_ptr<Sprite> get(std::string const& name) const;
    bool contains(std::string const& name) const { return m_sprites.count(name) > 0; }
    size_t size() const { return m_sprites.size(); }
    std::shared_ptr<Texture> const& texture() const { return m_texture; }

private:
    std::shared_ptr<Texture> m_texture;
    std::map<std::string, std::shared_ptr<Sprite>> m_sprites;
};

// A white rounded rectangle, anti-aliased, sliced at the corner radius: the sprite of cards and
// buttons. Cached per radius (pixels).
std::shared_ptr<Sprite> rounded_rect_sprite(int radius);
// A white anti-aliased disc of the given diameter.
std::shared_ptr<Sprite> circle_sprite(int diameter);

} // namespace engine::ui
