/*
 * Builds sprites from whole textures, from images packed into one atlas, and from shapes drawn in
 * code. pack() first chooses a place for each image, then copies the pixels into a sheet, and only
 * then makes sprites that share the finished texture. The two shape functions draw through
 * rounded_image() and keep weak caches, so a shape is shared while somebody holds it and redrawn
 * after the last owner lets go.
 */
#include "engine/ui/Sprite.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

Rect Sprite::uv_rect() const
{
    // Without a usable texture size the whole uv square is returned, which also avoids dividing by
    // zero.
    if (!texture || texture->width() <= 0 || texture->height() <= 0)
        return {0, 0, 1, 1};
    float w = float(texture->width()), h = float(texture->height());
    return {rect.x / w, rect.y / h, rect.width / w, rect.height / h};
}

std::shared_ptr<Sprite> Sprite::from_texture(std::shared_ptr<Texture> texture, std::string name, Vec4 border)
{
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    // The size has to be read before the texture pointer is moved into the sprite below.
    if (texture)
        s->rect = {0, 0, float(texture->width()), float(texture->height())};
    s->texture = std::move(texture);
    s->border = border;
    return s;
}

std::shared_ptr<SpriteAtlas> SpriteAtlas::pack(std::vector<Entry> entries, int max_width)
{
    constexpr int kGap = 2;
    // Tallest first keeps the shelves tight.
    std::vector<size_t> order(entries.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Indices are sorted rather than entries, so places[i] still belongs to entries[i]. Images of
    // equal height keep their given order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries[a].image.height() > entries[b].image.height(); });
    struct Place {
        int x, y;
    };
    std::vector<Place> places(entries.size());
    int x = 0, y = 0, shelf = 0, width = 0;
    for (size_t i : order) {
        engine::Image const& img = entries[i].image;
        // The x > 0 test lets an image wider than max_width have a shelf of its own, and the sheet
        // then grows past max_width. With max_width 100, images 60 and 50 wide do not share a
        // shelf: 62 + 50 is 112.
        if (x > 0 && x + img.width() > max_width) {
            x = 0;
            y += shelf + kGap;
            shelf = 0;
        }
        places[i] = {x, y};
        x += img.width() + kGap;
        width = std::max(width, x);
        shelf = std::max(shelf, img.height());
    }
    int height = y + shelf;
    auto atlas = std::make_shared<SpriteAtlas>();
    // An empty entry list still yields a 1 x 1 sheet.
    engine::Image sheet(std::max(1, width), std::max(1, height));
    for (size_t i = 0; i < entries.size(); ++i) {
        engine::Image const& img = entries[i].image;
        for (int r = 0; r < img.height(); ++r)
            std::copy(img.row(r), img.row(r) + img.width(), sheet.row(places[i].y + r) + places[i].x);
    }
    atlas->m_texture = Texture::from_image(std::move(sheet));
    for (size_t i = 0; i < entries.size(); ++i) {
        auto s = std::make_shared<Sprite>();
        s->name = entries[i].name;
        s->texture = atlas->m_texture;
        // With a sheet height of 100, an image 30 high placed at y = 10 gets a rectangle starting
        // at 100 - 10 - 30 = 60.
        engine::Image const& img = entries[i].image;
        // Rows are stored top first; sprite rectangles count from the bottom.
        s->rect = {float(places[i].x), float(height - places[i].y - img.height()), float(img.width()),
                   float(img.height())};
        s->border = entries[i].border;
        // When two entries share a name, the later one replaces the earlier in the map.
        atlas->m_sprites[s->name] = s;
    }
    return atlas;
}

void SpriteAtlas::add(std::shared_ptr<Sprite> sprite)
{
    if (!sprite)
        return;
    // The atlas takes its texture from the first sprite added; sprites added later keep their own.
    if (!m_texture)
        m_texture = sprite->texture;
    m_sprites[sprite->name] = std::move(sprite);
}

std::shared_ptr<Sprite> SpriteAtlas::get(std::string const& name) const
{
    auto it = m_sprites.find(name);
    if (it == m_sprites.end()) {
        Log::error("SpriteAtlas: no sprite named " + name);
        return nullptr;
    }
    return it->second;
}

namespace {

engine::Image rounded_image(int size, float radius)
{
    engine::Image img(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Coverage is sampled at the pixel centre. With size 10 and radius 4, the corner pixel
            // has its nearest inset point at (4, 4), so d is about 4.95 - 4 = 0.95 and alpha is 0.
            float px = x + 0.5f, py = y + 0.5f;
            // Distance outside the rounded rectangle inset by the radius.
            float cx = std::clamp(px, radius, size - radius);
            float cy = std::clamp(py, radius, size - radius);
            float d = std::sqrt((px - cx) * (px - cx) + (py - cy) * (py - cy)) - radius;
            float a = clamp01(0.5f - d);
            img.set_pixel(x, y, {255, 255, 255, uint8_t(std::lround(a * 255))});
        }
    }
    return img;
}

} // namespace

std::shared_ptr<Sprite> rounded_rect_sprite(int radius)
{
    static std::map<int, std::weak_ptr<Sprite>> cache;
    radius = std::max(1, radius);
    if (auto s = cache[radius].lock())
        return s;
    // Two corners plus a two-pixel middle that can be stretched: radius 8 gives 18 pixels.
    int size = radius * 2 + 2;
    auto s = Sprite::from_texture(Texture::from_image(rounded_image(size, float(radius))),
                                  "rounded" + std::to_string(radius),
                                  {float(radius), float(radius), float(radius), float(radius)});
    s->solid_center = true;
    s->edge_feather = 2;
    cache[radius] = s;
    return s;
}

std::shared_ptr<Sprite> circle_sprite(int diameter)
{
    static std::map<int, std::weak_ptr<Sprite>> cache;
    diameter = std::max(2, diameter);
    if (auto s = cache[diameter].lock())
        return s;
    // A radius of half the size clamps each pixel to the centre point, which makes a disc.
    // Dividing by 2.0f keeps the half for odd diameters.
    auto s = Sprite::from_texture(Texture::from_image(rounded_image(diameter, diameter / 2.0f)),
                                  "circle" + std::to_string(diameter));
    cache[diameter] = s;
    return s;
}

} // namespace engine::ui
