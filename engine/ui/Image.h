#pragma once
// Image: draws a sprite (or plain colour without one) in its rectangle: simple (stretched),
// sliced (nine-slice, borders kept at their size: rounded cards) or filled (a part of the
// sprite by fill_amount: horizontal, vertical, or radial around a corner, an edge centre or the
// centre). It is a layout element whose preferred size is the sprite's native size.

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine::ui {

class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Origins: Horizontal Left 0 / Right 1; Vertical Bottom 0 / Top 1; Radial90 the corners
    // BottomLeft 0, TopLeft 1, TopRight 2, BottomRight 3; Radial180 the edges Bottom 0, Left 1,
    // Top 2, Right 3; Radial360 the edges Bottom 0, Right 1, Top 2, Left 3.

    std::shared_ptr<Sprite> const& sprite() const { return m_sprite; }
    void set_sprite(std::shared_ptr<Sprite> sprite);
    // The named sprite of the atlas; an unknown name logs and clears the sprite.
    void set_sprite(SpriteAtlas const& atlas, std::string const& name) { set_sprite(atlas.get(name)); }

    Type type() const { return m_type; }
    void set_type(Type t)
    {
        m_type = t;
        set_vertices_dirty();
    }
    FillMethod fill_method() const { return m_fill_method; }
    void set_fill_method(FillMethod m)
    {
        m_fill_method = m;
        set_vertices_dirty();
    }
    int fill_origin() const { return m_fill_origin; }
    void set_fill_origin(int o)
    {
        m_fill_origin = o;
        set_vertices_dirty();
    }
    float fill_amount() const { return m_fill_amount; }
    void set_fill_amount(float a);
    bool fill_clockwise() const { return m_fill_clockwise; }
    void set_fill_clockwise(bool c)
    {
        m_fill_clockwise = c;
        set_vertices_dirty();
    }
    bool fill_center() const { return m_fill_center; }
    void set_fill_center(bool c)
    {
        m_fill_center = c;
        set_vertices_dirty();
    }
    bool preserve_aspect() const { return m_preserve_aspect; }
    void set_preserve_aspect(bool p)
    {
        m_preserve_aspect = p;
        set_vertices_dirty();
    }
    // Scales the sliced borders (2 draws corners half as big).
    float pixels_per_unit_multiplier() const { return m_ppu_multiplier; }
    void set_pixels_per_unit_multiplier(float m)
    {
        m_ppu_multiplier = m > 0.01f ? m : 0.01f;
        set_vertices_dirty();
    }

    // Sizes the rectangle to the sprite's native size.
    void set_native_size();

    std::shared_ptr<Texture> main_texture() const override;

    float preferred_width() const override;
    float preferred_height() const override;
    float min_width() const override { return 0; }
    float min_height() const override { return 0; }

protected:
    void on_populate_mesh(UiMesh& mesh, Rect rect) override;

private:
    void populate_simple(UiMesh& mesh, Rect rect, Rect uv) const;
    void populate_sliced(UiMesh& mesh, Rect rect) const;
    void populate_filled(UiMesh& mesh, Rect rect, Rect uv) const;
    void populate_radial(UiMesh& mesh, Rect rect, Rect uv) const;

    std::shared_ptr<Sprite> m_sprite;
    Type m_type = Type::Simple;
    FillMethod m_fill_method = FillMethod::Radial360;
    int m_fill_origin = 0;
    float m_fill_amount = 1;
    bool m_fill_clockwise = true;
    bool m_fill_center = true;
    bool m_preserve_aspect = false;
    float m_ppu_multiplier = 1;
};

} // namespace engine::ui
