/*
 * Keeps a string decoded to code points and lays it out on demand, caching the layout and the
 * preferred sizes separately. Setters go through changed(), which drops both caches and marks the
 * graphic dirty. layout() also compares rectangle, scale, colour and glyph cache generation,
 * because these can change without a setter of this class being called.
 */
#include "engine/ui/Text.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

void Text::changed()
{
    m_layout_valid = false;
    // A negative size means "not measured", so the next query measures again.
    m_pref_width = m_pref_height = -1;
    set_all_dirty();
}

void Text::set_text(std::string text)
{
    if (text == m_text)
        return;
    m_text = std::move(text);
    displayed_text_changed();
}

void Text::displayed_text_changed()
{
    // Decoding happens once here, since both measuring and layout read the code points.
    m_code_points = decode_utf8(displayed_text());
    changed();
}

std::shared_ptr<Font> const& Text::font() const
{
    if (!m_font)
        m_font = Font::default_font();
    return m_font;
}

void Text::set_font(std::shared_ptr<Font> font)
{
    m_font = std::move(font);
    changed();
}

void Text::set_font_size(float size)
{
    if (size == m_font_size)
        return;
    m_font_size = size > 1 ? size : 1;
    changed();
}

void Text::set_alignment(TextAnchor a)
{
    m_alignment = a;
    changed();
}

void Text::set_rich_text(bool r)
{
    m_rich_text = r;
    changed();
}

void Text::set_horizontal_wrap(HorizontalWrap w)
{
    m_horizontal = w;
    changed();
}

void Text::set_vertical_wrap(VerticalWrap w)
{
    m_vertical = w;
    changed();
}

void Text::set_line_spacing(float s)
{
    m_line_spacing = s;
    changed();
}

void Text::set_font_style(FontStyle s)
{
    m_style = s;
    changed();
}

float Text::canvas_scale() const
{
    // The scale falls back to 1 without a canvas or with a scale that is not positive, so it can
    // be divided by.
    Canvas* c = game_object() ? Canvas::root_of(game_object()) : nullptr;
    float s = c ? c->scale_factor() : 1.0f;
    return s > 0 ? s : 1.0f;
}

TextSettings Text::settings(Rect rect) const
{
    TextSettings s;
    s.font = font();
    s.font_size = m_font_size;
    s.scale = canvas_scale();
    s.color = color();
    s.alignment = m_alignment;
    s.rich_text = m_rich_text;
    s.horizontal_wrap = m_horizontal;
    s.vertical_wrap = m_vertical;
    s.line_spacing = m_line_spacing;
    s.style = m_style;
    s.rect = rect;
    return s;
}

float Text::preferred_width() const
{
    float scale = canvas_scale();
    // Width and height share m_pref_scale. Whichever is measured first after a scale change must
    // invalidate the other, or the other would take its old value as current.
    if (m_pref_width < 0 || m_pref_scale != scale) {
        m_pref_width = text_preferred_width(m_code_points, settings({}));
        m_pref_height = -1;
        m_pref_scale = scale;
    }
    return m_pref_width;
}

float Text::preferred_height() const
{
    auto* rt = rect_transform();
    Rect r = rt ? rt->rect() : Rect{};
    float scale = canvas_scale();
    // Height also depends on the rectangle's width, because wrapping decides the number of lines.
    if (m_pref_height < 0 || m_pref_height_width != r.width || m_pref_scale != scale) {
        m_pref_height = text_preferred_height(m_code_points, settings(r));
        m_pref_height_width = r.width;
        if (m_pref_scale != scale)
            m_pref_width = -1;
        m_pref_scale = scale;
    }
    return m_pref_height;
}

TextLayoutResult const& Text::layout()
{
    auto* rt = rect_transform();
    Rect r = rt ? rt->rect() : Rect{};
    float scale = canvas_scale();
    bool stale_atlas = false;
    if (m_layout_valid && m_layout.texture && font()) {
        auto& cache = font()->cache(m_layout.pixel_size);
        // A different generation means the stored vertices were built against an earlier state of
        // the glyph cache, so their uvs cannot be reused.
        stale_atlas = cache.generation() != m_layout.generation;
    }
    if (!m_layout_valid || r != m_layout_rect || scale != m_layout_scale || color() != m_layout_color || stale_atlas) {
        layout_text(m_code_points, settings(r), m_layout);
        m_layout_valid = true;
        m_layout_rect = r;
        m_layout_scale = scale;
        m_layout_color = color();
        // layout() can be called outside a mesh build, for example through lines(), so the mesh
        // has to be told that its vertices are out of date.
        set_vertices_dirty();
    }
    return m_layout;
}

// main_texture() returns m_layout.texture, which stays unset until layout() has run.
void Text::prepare_mesh() { layout(); }

void Text::on_populate_mesh(UiMesh& mesh, Rect)
{
    TextLayoutResult const& l = layout();
    mesh.vertices = l.vertices;
    mesh.indices = l.indices;
}

} // namespace engine::ui
