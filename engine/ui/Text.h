#pragma once
// Text: a label drawn with a Font (the default font unless set), laid out by TextLayout inside
// its rectangle. Glyphs are rasterised at the window's pixel size (font size x canvas scale),
// so the mesh is rebuilt when the canvas scale changes. As a layout element it reports the
// text's preferred width (no wrapping) and height (wrapped at its width).

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <string>

namespace engine::ui {

class Text : public Graphic, public ILayoutElement {
public:
    std::string const& text() const { return m_text; }
    void set_text(std::string text);
    std::shared_ptr<Font> const& font() const;
    void set_font(std::shared_ptr<Font> font);
    float font_size() const { return m_font_size; }
    void set_font_size(float size);
    TextAnchor alignment() const { return m_alignment; }
    void set_alignment(TextAnchor a);
    bool rich_text() const { return m_rich_text; }
    void set_rich_text(bool r);
    HorizontalWrap horizontal_wrap() const { return m_horizontal; }
    void set_horizontal_wrap(HorizontalWrap w);
    VerticalWrap vertical_wrap() const { return m_vertical; }
    void set_vertical_wrap(VerticalWrap w);
    float line_spacing() const { return m_line_spacing; }
    void set_line_spacing(float s);
    FontStyle font_style() const { return m_style; }
    void set_font_style(FontStyle s);

    float preferred_width() const override;
    float preferred_height() const override;
    float flexible_width() const override { return -1; }
    float flexible_height() const override { return -1; }

    // The layout of the current text and rectangle (the same one the mesh was built from).
    TextLayoutResult const& layout();
    // Four vertices per code point, tags included.
    std::vector<UiVertex> const& text_vertices() { return layout().vertices; }
    std::vector<TextCharInfo> const& characters() { return layout().characters; }
    std::vector<TextLineInfo> const& lines() { return layout().lines; }

    std::shared_ptr<Texture> main_texture() const override { return m_layout.texture; }

    // Pixels per canvas unit of the canvas this text is drawn in.
    float canvas_scale() const;

protected:
    void prepare_mesh() override;
    void on_populate_mesh(UiMesh& mesh, Rect rect) override;
    // The text that is laid out and drawn; the authored text by default. A subclass that shows
    // a rewritten text (links marked up in colour) returns it and calls displayed_text_changed().
    virtual std::string const& displayed_text() const { return m_text; }
    void displayed_text_changed();

private:
    TextSettings settings(Rect rect) const;
    void changed();

    std::string m_text;
    std::u32string m_code_points;
    mutable std::shared_ptr<Font> m_font;
    float m_font_size = 40;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    bool m_rich_text = true;
    HorizontalWrap m_horizontal = HorizontalWrap::Wrap;
    VerticalWrap m_vertical = VerticalWrap::Overflow;
    float m_line_spacing = 1;
    FontStyle m_style = FontStyle::Normal;

    TextLayoutResult m_layout;
    bool m_layout_valid = false;
    Rect m_layout_rect;
    float m_layout_scale = 0;
    Color m_layout_color;
    mutable float m_pref_width = -1;
    mutable float m_pref_height = -1;
    mutable float m_pref_height_width = -1;
    mutable float m_pref_scale = 0;
};

} // namespace engine::ui
