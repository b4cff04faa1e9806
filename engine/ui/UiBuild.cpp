/*
 * Builds canvas elements in layers: ui_rect() places an object, ui_image() and ui_text() add a
 * component to one, and ui_rounded() and ui_icon() adjust what those return. Each helper returns
 * what it made, so the caller can go on setting it up.
 */
#include "engine/ui/UiBuild.h"

namespace engine::ui {

Color hex_color(std::string_view hex, float alpha)
{
    auto digit = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    if (!hex.empty() && hex[0] == '#')
        hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8)
        return Color::white();
    uint8_t c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        // Two digits make one byte: "80" gives 8 * 16 + 0 = 128. One bad digit makes the whole
        // result white, with the alpha argument unused.
        int hi = digit(hex[2 * i]), lo = digit(hex[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return Color::white();
        c[i] = uint8_t(hi * 16 + lo);
    }
    Color out = Color::from_bytes(c[0], c[1], c[2], c[3]);
    // Eight digits carry their own alpha, so the argument counts only for six.
    if (hex.size() == 6)
        out.a = alpha;
    return out;
}

GameObject* ui_rect(std::string name, GameObject* parent, Place const& place)
{
    GameObject* go = create_ui_object(std::move(name), parent);
    auto* rt = rect_of(go);
    // Both anchors share one point, so the size delta is the element's size itself, whatever the
    // parent measures.
    rt->set_anchors(place.anchor, place.anchor);
    rt->set_pivot(place.pivot);
    rt->set_size_delta(place.size);
    rt->set_anchored_position(place.position);
    return go;
}

GameObject* ui_stretch(std::string name, GameObject* parent, float inset)
{
    GameObject* go = create_ui_object(std::move(name), parent);
    auto* rt = rect_of(go);
    rt->stretch_to_parent();
    rt->set_offset_min({inset, inset});
    // Offsets run from the parent's corners, so the upper one is negative to pull inwards: an
    // inset of 10 gives (10, 10) and (-10, -10).
    rt->set_offset_max({-inset, -inset});
    return go;
}

Image* ui_image(std::string name, GameObject* parent, Place const& place, Color color, std::shared_ptr<Sprite> sprite)
{
    auto* img = ui_rect(std::move(name), parent, place)->add_component<Image>();
    img->set_color(color);
    if (sprite)
        img->set_sprite(std::move(sprite));
    return img;
}

Image* ui_rounded(std::string name, GameObject* parent, Place const& place, Color color, int radius)
{
    Image* img = ui_image(std::move(name), parent, place, color, rounded_rect_sprite(radius));
    img->set_type(Image::Type::Sliced);
    return img;
}

Text* ui_text(std::string name, GameObject* parent, Place const& place, std::string content, float font_size,
              Color color, TextAnchor alignment)
{
    auto* t = ui_rect(std::move(name), parent, place)->add_component<Text>();
    t->set_font_size(font_size);
    t->set_color(color);
    t->set_alignment(alignment);
    // Keeps the text from catching pointer hits meant for the element it lies on.
    t->set_raycast_target(false);
    t->set_text(std::move(content));
    return t;
}

Text* ui_icon(std::string name, GameObject* parent, Place const& place, char32_t code_point, float size, Color color)
{
    Text* t = ui_text(std::move(name), parent, place, encode_utf8(std::u32string(1, code_point)), size, color);
    // Without an icon font the text keeps the font it already has.
    if (auto icons = Font::icon_font())
        t->set_font(icons);
    t->set_rich_text(false);
    return t;
}

} // namespace engine::ui
