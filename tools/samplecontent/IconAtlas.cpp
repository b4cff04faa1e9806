/*
 * Turns a JSON icon list into the bytes of one sprite bundle. read_icon_list flattens the icons,
 * badges and shapes arrays into a single list in that order, render_icon draws each entry into an
 * image of its own, and build_icon_atlas passes the images with their names and borders to the
 * bundle writer. Errors travel up as Results, and the first entry that fails to render ends the
 * build with no partial atlas. The coverage and text helpers hold no state and also serve the
 * invitation card.
 */
#include "tools/samplecontent/IconAtlas.h"

#include "engine/ui/TextLayout.h"
#include "tools/package/AtlasWriter.h"

#include "engine/core/Json.h"
#include "engine/ui/Font.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tools::samplecontent {

namespace {

using json = nlohmann::ordered_json;

// Expects six hex digits without a leading '#', in either case. Each digit shifts the value up
// four bits, so "FF8000" becomes 255, 128, 0; alpha is fixed at opaque.
engine::Color32 hex_colour(std::string const& hex)
{
    unsigned v = 0;
    for (char c : hex)
        v = v * 16 + unsigned(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (std::tolower(c) - 'a' + 10));
    return {uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v), 255};
}

} // namespace

float rounded_coverage(float x, float y, float w, float h, float r)
{
    // Folding around the centre lets one corner stand for all four. With w = h = 10 and r = 5, the
    // point (0.5, 5) gives qx 4.5, qy 0 and d -0.5, so full coverage; (0.5, 0.5) gives d of about
    // 1.36, so none. Far inside, d is -r, so a radius under half a pixel cannot reach full
    // coverage.
    float qx = std::max(std::abs(x - w / 2) - (w / 2 - r), 0.0f);
    float qy = std::max(std::abs(y - h / 2) - (h / 2 - r), 0.0f);
    float d = std::sqrt(qx * qx + qy * qy) - r;
    return std::clamp(0.5f - d, 0.0f, 1.0f);
}

bool draw_text(engine::Image& image, engine::ui::Font& font, std::u32string const& text, int px, engine::Color32 colour)
{
    return draw_text_at(image, font, text, px, colour, {image.width() / 2.0f, image.height() / 2.0f});
}

bool draw_text_at(engine::Image& image, engine::ui::Font& font, std::u32string const& text, int px,
                  engine::Color32 colour, engine::Vec2 centre)
{
    auto& cache = font.cache(px);
    auto metrics = font.metrics(px);
    // The whole run is measured before anything is drawn, because the pen's start depends on the
    // total advance.
    float width = 0;
    for (char32_t c : text)
        width += cache.glyph(c).advance;
    float pen = centre.x - width / 2;
    // Centres the line if descender is a positive depth: ascender 30 and descender 10 put the
    // baseline 10 below the centre, leaving 20 on either side.
    float baseline = centre.y + (metrics.ascender - metrics.descender) / 2;
    for (char32_t c : text) {
        auto const& g = cache.glyph(c);
        // Glyphs before the missing one are already on the image by now, so a caller that gets
        // false should drop the image, as render_icon does.
        if (!g.present)
            return false;
        auto const& texture = *cache.texture();
        // The pen stays fractional and is rounded afresh for each glyph, so rounding errors do not
        // add up along the text.
        int left = int(std::lround(pen)) + g.bearing_x;
        int top = int(std::lround(baseline)) - g.bearing_y;
        for (int y = 0; y < g.height; ++y) {
            for (int x = 0; x < g.width; ++x) {
                float a =
                    texture.alpha()[size_t(g.atlas_y + y) * size_t(texture.width()) + size_t(g.atlas_x + x)] / 255.0f;
                if (a <= 0)
                    continue;
                auto dst = image.pixel(left + x, top + y);
                // Colour is mixed with the pixel below whatever that pixel's alpha is, so a clear
                // background still tints soft glyph edges. The alpha of `colour` is not used;
                // opacity comes from the glyph alone.
                auto blend = [&](uint8_t s, uint8_t d) { return uint8_t(std::lround(s * a + d * (1 - a))); };
                image.set_pixel(left + x, top + y,
                                {blend(colour.r, dst.r), blend(colour.g, dst.g), blend(colour.b, dst.b),
                                 uint8_t(std::lround(255 * a + dst.a * (1 - a)))});
            }
        }
        pen += g.advance;
    }
    return true;
}

engine::Result<IconList> read_icon_list(std::string_view text)
{
    auto parsed = engine::parse_json(text);
    if (parsed.is_error() || !parsed->is_object())
        return engine::make_error("IconAtlas: the icon list is not a JSON object");
    auto const& doc = *parsed;
    IconList list;
    list.atlas = doc.value("atlas", list.atlas);
    for (auto const& e : doc.value("icons", json::array())) {
        IconSpec s;
        s.name = e.value("name", "");
        // Base 16 takes both "f0c0" and "0xf0c0". An entry without the key gets code point 0.
        s.glyph = char32_t(std::stoul(e.value("glyph", "0"), nullptr, 16));
        s.size = e.value("size", 96);
        list.items.push_back(s);
    }
    for (auto const& e : doc.value("badges", json::array())) {
        IconSpec s;
        s.kind = IconSpec::Kind::Badge;
        s.name = e.value("name", "");
        s.text = e.value("text", "");
        s.colour = hex_colour(e.value("color", "FFFFFF"));
        s.size = e.value("size", 48);
        list.items.push_back(s);
    }
    for (auto const& e : doc.value("shapes", json::array())) {
        IconSpec s;
        std::string kind = e.value("kind", "rect");
        // An unknown kind falls through to a plain rectangle instead of an error.
        s.kind = kind == "rounded"  ? IconSpec::Kind::Rounded
                 : kind == "circle" ? IconSpec::Kind::Circle
                                    : IconSpec::Kind::Rect;
        s.name = e.value("name", "");
        s.size = e.value("size", 32);
        s.radius = e.value("radius", 0);
        list.items.push_back(s);
    }
    // One check after all three groups covers them together; the names become the sprite names in
    // the bundle.
    for (auto const& s : list.items) {
        if (s.name.empty())
            return engine::make_error("IconAtlas: an entry has no name");
    }
    return list;
}

engine::Result<engine::Image> render_icon(IconSpec const& spec)
{
    switch (spec.kind) {
    case IconSpec::Kind::Icon: {
        auto font = engine::ui::Font::icon_font();
        if (!font)
            return engine::make_error("IconAtlas: no icon font");
        // Clear white, not clear black, so that half-covered edge pixels keep the icon's white.
        // The glyph is drawn at three quarters of the size, 72 pixels for 96, which leaves a
        // margin.
        engine::Image image(spec.size, spec.size, {255, 255, 255, 0});
        if (!draw_text(image, *font, std::u32string(1, spec.glyph), spec.size * 3 / 4, spec.colour))
            return engine::make_error("IconAtlas: the icon font has no glyph for " + spec.name);
        return image;
    }
    case IconSpec::Kind::Badge: {
        auto font = engine::ui::Font::default_font();
        if (!font)
            return engine::make_error("IconAtlas: no text font");
        std::u32string text = engine::ui::decode_utf8(spec.text);
        int h = spec.size;
        // Room for three quarters of the height per character plus one height for the round ends,
        // and at least twice as wide as high. At height 48, one character gives max(96, 84) = 96
        // and three give 156.
        int w = std::max(h * 2, int(text.size()) * h * 3 / 4 + h);
        engine::Image image(w, h, {spec.colour.r, spec.colour.g, spec.colour.b, 0});
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                // A radius of half the height turns both ends into half circles.
                float c = rounded_coverage(x + 0.5f, y + 0.5f, float(w), float(h), h / 2.0f);
                image.set_pixel(x, y, {spec.colour.r, spec.colour.g, spec.colour.b, uint8_t(std::lround(255 * c))});
            }
        }
        if (!draw_text(image, *font, text, h * 5 / 8, {255, 255, 255, 255}))
            return engine::make_error("IconAtlas: the text font lacks a glyph of " + spec.name);
        return image;
    }
    case IconSpec::Kind::Rounded:
    case IconSpec::Kind::Circle:
    case IconSpec::Kind::Rect: {
        int s = spec.size;
        float r = spec.kind == IconSpec::Kind::Circle    ? s / 2.0f
                  : spec.kind == IconSpec::Kind::Rounded ? float(spec.radius)
                                                         : 0.0f;
        engine::Image image(s, s, {255, 255, 255, 0});
        for (int y = 0; y < s; ++y) {
            for (int x = 0; x < s; ++x) {
                // Radius 0 must bypass rounded_coverage: each inside point would have d = 0 there
                // and come out half transparent.
                float c = r > 0 ? rounded_coverage(x + 0.5f, y + 0.5f, float(s), float(s), r) : 1.0f;
                image.set_pixel(x, y, {255, 255, 255, uint8_t(std::lround(255 * c))});
            }
        }
        return image;
    }
    }
    // Reached only when kind holds a value outside the enum.
    return engine::make_error("IconAtlas: unknown kind");
}

engine::Result<engine::Bytes> build_icon_atlas(IconList const& list)
{
    tools::package::AtlasSource source;
    source.name = list.atlas;
    for (auto const& spec : list.items) {
        auto image = render_icon(spec);
        if (!image)
            return image.release_error();
        engine::Vec4 border;
        // The border equals the corner radius, so the arcs lie wholly within it. The other kinds
        // keep the default border.
        if (spec.kind == IconSpec::Kind::Rounded) {
            float b = float(spec.radius);
            border = {b, b, b, b};
        }
        source.sprites.push_back({spec.name, image.release_value(), border});
    }
    return tools::package::write_atlas_bundle({source});
}

} // namespace tools::samplecontent
