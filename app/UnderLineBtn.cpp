/*
 * Gives a text its underlines and its click and press behaviour. start() finds the text and the
 * button; update() then watches the laid-out character count and rebuilds the strokes through
 * CreateUnderLines(), which turns measurements of the layout into child images. The pointer
 * handlers work on those same images, repainting the alpha of their textures. No underline exists
 * until an update finds laid-out lines.
 */
#include "app/UnderLineBtn.h"

#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <algorithm>

using namespace engine;
using namespace engine::ui;

namespace {

constexpr float kPressedAlpha = 0.7f;

bool centred(TextAnchor a)
{
    return a == TextAnchor::UpperCenter || a == TextAnchor::MiddleCenter || a == TextAnchor::LowerCenter;
}

bool right(TextAnchor a)
{
    return a == TextAnchor::UpperRight || a == TextAnchor::MiddleRight || a == TextAnchor::LowerRight;
}

// The stroke's pivot follows the text alignment: UpperRight gives {1, 1}, LowerLeft {0, 0}.
Vec2 pivot_for(TextAnchor a)
{
    float x = centred(a) ? 0.5f : right(a) ? 1.0f : 0.0f;
    float y = 0;
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        y = 1;
        break;
    case TextAnchor::MiddleLeft:
    case TextAnchor::MiddleCenter:
    case TextAnchor::MiddleRight:
        y = 0.5f;
        break;
    default:
        y = 0;
        break;
    }
    return {x, y};
}

} // namespace

void UnderLineBtn::start()
{
    _text = game_object()->get_component<Text>();
    auto* button = game_object()->get_component<Button>();
    if (!button)
        button = game_object()->add_component<Button>();
    // The listener holds a handle because the button can outlive this component. It reads
    // _clickEvent at click time, so a callback assigned after start() still runs.
    Handle<UnderLineBtn> self(this);
    button->on_click().add_listener([self] {
        if (auto* s = self.get(); s && s->_clickEvent)
            s->_clickEvent();
    });
    if (!_contentStr.empty())
        if (auto* t = _text.get())
            t->set_text(_contentStr);
}

void UnderLineBtn::SetTextString(std::string const& sText)
{
    if (_isInitUnderline) {
        if (auto* t = _text.get())
            t->set_text(sText);
        // Forces a rebuild even if the length stays the same: "abc" to "xyz" would slip past the
        // count check in update().
        _isInitUnderline = false;
    } else {
        // Kept for start(), which may not have run yet, in which case _text is still unset.
        _contentStr = sText;
        if (auto* t = _text.get())
            t->set_text(sText);
    }
}

void UnderLineBtn::update()
{
    Text* t = _text.get();
    if (!t)
        return;
    auto const& layout = t->layout();
    if (layout.lines.empty() && !_isInitUnderline)
        return;
    int count = int(layout.characters.size());
    if (!_isInitUnderline) {
        _isInitUnderline = true;
        _curCharacterCount = count;
        CreateUnderLines();
    } else if (count != _curCharacterCount) {
        _curCharacterCount = count;
        CreateUnderLines();
    }
}

std::vector<UnderlineProperty> UnderLineBtn::GetUnderlinePropertys()
{
    std::vector<UnderlineProperty> out;
    Text* t = _text.get();
    if (!t)
        return out;
    auto const& layout = t->layout();
    auto const& chars = layout.characters;
    // With no characters the clamp below would get an upper bound of -1, under its lower bound of
    // 0, which std::clamp does not allow.
    if (chars.empty())
        return out;
    TextAnchor align = t->alignment();
    // Whole-number division: size 36 gives 3, and size 9 gives 0, raised to 1.
    float height = float(std::max(1, int(t->font_size()) / 10));
    for (size_t n = 0; n < layout.lines.size(); ++n) {
        auto const& line = layout.lines[n];
        size_t first = size_t(std::clamp(line.start_char_idx, 0, int(chars.size()) - 1));
        size_t end = chars.size() - 1;
        if (n + 1 < layout.lines.size()) {
            // The line ends at the character after which the pen goes back left.
            for (size_t k = first; k + 1 < chars.size(); ++k) {
                // Cursor positions 0, 10, 20, 0, 10 fall back after the third entry, so end is 2
                // and the width 20.
                if (chars[k + 1].cursor_pos.x < chars[k].cursor_pos.x) {
                    end = k;
                    break;
                }
            }
        }
        UnderlineProperty p;
        p._color = t->color();
        p._height = height;
        p._width = chars[end].cursor_pos.x - chars[first].cursor_pos.x;
        p._position = {chars[first].cursor_pos.x, chars[first].cursor_pos.y - line.height, 0};
        p._privot = pivot_for(align);
        out.push_back(p);
    }
    return out;
}

void UnderLineBtn::CreateUnderLines()
{
    Text* t = _text.get();
    if (!t)
        return;
    auto props = GetUnderlinePropertys();
    GameObject* go = game_object();
    std::vector<GameObject*> old;
    // Collected first, so that destroying does not disturb the list being walked. All children go,
    // not just strokes, so nothing else can be kept under this object.
    for (auto const& c : go->children())
        old.push_back(c.get());
    for (GameObject* c : old)
        engine::destroy(c);
    _lines.clear();
    // The new strokes start in the text's full colour, so a release still to come has nothing to
    // restore.
    _pressed = false;

    auto* text_rt = rect_of(go);
    Vec2 origin = text_rt ? text_rt->pivot() : Vec2{0.5f, 0.5f};
    TextAnchor align = t->alignment();
    for (size_t n = 0; n < props.size(); ++n) {
        auto const& p = props[n];
        GameObject* line = create_ui_object("underline" + std::to_string(n), go);
        auto* rt = rect_of(line);
        // Anchored at the text's pivot, so positions are the text's local coordinates.
        rt->set_anchors(origin, origin);
        rt->set_pivot(p._privot);
        auto* img = line->add_component<engine::ui::Image>();
        img->set_raycast_target(false);
        // A texture cannot be empty: a line of one character entry gets a one-pixel stroke.
        int w = std::max(1, int(p._width));
        int h = std::max(1, int(p._height));
        auto tex = Texture::create(w, h, Color32::from(p._color));
        img->set_sprite(Sprite::from_texture(tex, "underline"));
        img->set_native_size();
        // x is where the stroke's pivot goes. A right-aligned stroke from -40 with width 40 is
        // placed by its right edge at 0; a centred one sits on the text's own pivot.
        float x = centred(align) ? 0 : right(align) ? p._position.x + p._width : p._position.x;
        rt->set_anchored_position({x, p._position.y});
        _lines.emplace_back(img);
    }
}

void UnderLineBtn::SetLinesAlpha(float factor)
{
    for (auto const& h : _lines) {
        auto* img = h.get();
        if (!img || !img->sprite() || !img->sprite()->texture)
            continue;
        // From the line's own colour each time, so that presses do not wear the alpha down.
        Text* t = _text.get();
        float base = t ? t->color().a : 1.0f;
        auto& image = img->sprite()->texture->image();
        // Adding 0.5 rounds to nearest: an opaque text at factor 0.7 gives 179.
        uint8_t a = uint8_t(std::clamp(base * factor, 0.0f, 1.0f) * 255.0f + 0.5f);
        Color32* px = image.data();
        for (size_t i = 0; i < image.pixel_count(); ++i)
            px[i].a = a;
        img->set_vertices_dirty();
    }
}

void UnderLineBtn::on_pointer_down(PointerEventData&)
{
    _pressed = true;
    SetLinesAlpha(kPressedAlpha);
}

void UnderLineBtn::on_pointer_up(PointerEventData&)
{
    if (!_pressed)
        return;
    _pressed = false;
    SetLinesAlpha(1.0f);
}
