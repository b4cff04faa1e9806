/*
 * Turns a sprite and a rectangle into quads or a triangle fan, according to the image type.
 * Graphic::mesh() calls on_populate_mesh, which first shrinks the rectangle if the aspect is kept
 * and then hands it to one populate method. Filled images pass through populate_filled, which
 * crops straight fills itself and leaves partial radial ones to populate_radial. Setters that
 * affect only the drawing dirty the vertices, while a new sprite also dirties the layout, since
 * the preferred size comes from it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

// [SECTION] Properties
// [SECTION] Mesh: simple, sliced, filled, radial

// [SECTION] Properties

void Image::set_sprite(std::shared_ptr<Sprite> sprite)
{
    if (sprite == m_sprite)
        return;
    m_sprite = std::move(sprite);
    set_all_dirty();
}

void Image::set_fill_amount(float a)
{
    // Clamping before the comparison means that setting 1.5 on a full image triggers no rebuild.
    a = clamp01(a);
    if (a == m_fill_amount)
        return;
    m_fill_amount = a;
    set_vertices_dirty();
}

void Image::set_native_size()
{
    auto* rt = rect_transform();
    if (!rt || !m_sprite)
        return;
    Vec2 size = m_sprite->native_size();
    // Both anchors must meet in one point, or the size delta would be added to the stretch between
    // them instead of being the whole size.
    rt->set_anchor_max(rt->anchor_min());
    rt->set_size_delta(size);
}

std::shared_ptr<Texture> Image::main_texture() const { return m_sprite ? m_sprite->texture : nullptr; }

float Image::preferred_width() const
{
    if (!m_sprite)
        return 0;
    // A sliced image can stretch its middle freely, so it asks only for its two borders: 10 + 10
    // at 1 pixel per unit and a multiplier of 2 gives 10.
    if (m_type == Type::Sliced)
        return (m_sprite->border.x + m_sprite->border.z) / (m_sprite->pixels_per_unit * m_ppu_multiplier);
    return m_sprite->native_size().x;
}

float Image::preferred_height() const
{
    if (!m_sprite)
        return 0;
    if (m_type == Type::Sliced)
        return (m_sprite->border.y + m_sprite->border.w) / (m_sprite->pixels_per_unit * m_ppu_multiplier);
    return m_sprite->native_size().y;
}

// [SECTION] Mesh: simple, sliced, filled, radial

void Image::on_populate_mesh(UiMesh& mesh, Rect rect)
{
    Rect uv = m_sprite ? m_sprite->uv_rect() : Rect{0, 0, 1, 1};
    // Both heights are divisors below, hence the tests. Sliced images are left out because their
    // borders already keep their shape.
    if (m_preserve_aspect && m_sprite && m_type != Type::Sliced && m_sprite->rect.height > 0 && rect.height > 0) {
        float sprite_ratio = m_sprite->rect.width / m_sprite->rect.height;
        float rect_ratio = rect.width / rect.height;
        auto* rt = rect_transform();
        Vec2 pivot = rt ? rt->pivot() : Vec2{0.5f, 0.5f};
        // The sprite is relatively wider than the rectangle, so the width stays and the height
        // shrinks. A 200x100 sprite in a 100x100 rectangle gets h = 50, and a pivot.y of 0.5 moves
        // it up by 25.
        if (sprite_ratio > rect_ratio) {
            float h = rect.width / sprite_ratio;
            rect.y += (rect.height - h) * pivot.y;
            rect.height = h;
        } else {
            float w = rect.height * sprite_ratio;
            rect.x += (rect.width - w) * pivot.x;
            rect.width = w;
        }
    }
    switch (m_type) {
    case Type::Simple:
        populate_simple(mesh, rect, uv);
        break;
    case Type::Sliced:
        if (m_sprite && m_sprite->has_border())
            populate_sliced(mesh, rect);
        else
            populate_simple(mesh, rect, uv);
        break;
    case Type::Filled:
        populate_filled(mesh, rect, uv);
        break;
    }
}

void Image::populate_simple(UiMesh& mesh, Rect rect, Rect uv) const
{
    mesh.add_quad(rect.min(), rect.max(), uv.min(), uv.max(), vertex_color());
}

void Image::populate_sliced(UiMesh& mesh, Rect rect) const
{
    // Needs a sprite; on_populate_mesh comes here only when there is one with a border.
    Sprite const& s = *m_sprite;
    float unit = s.pixels_per_unit * m_ppu_multiplier;
    Vec4 b{s.border.x / unit, s.border.y / unit, s.border.z / unit, s.border.w / unit};
    // Borders larger than the rectangle shrink in proportion, as the engine's usual image does.
    if (b.x + b.z > rect.width && b.x + b.z > 0) {
        // Borders of 30 and 10 on a width of 20 give k = 0.5, so 15 and 5; the middle column is
        // then empty and the loop skips it.
        float k = rect.width / (b.x + b.z);
        b.x *= k;
        b.z *= k;
    }
    if (b.y + b.w > rect.height && b.y + b.w > 0) {
        float k = rect.height / (b.y + b.w);
        b.y *= k;
        b.w *= k;
    }
    float tw = s.texture ? float(s.texture->width()) : 1.0f;
    float th = s.texture ? float(s.texture->height()) : 1.0f;
    float xs[4] = {rect.x, rect.x + b.x, rect.x_max() - b.z, rect.x_max()};
    float ys[4] = {rect.y, rect.y + b.y, rect.y_max() - b.w, rect.y_max()};
    // The uv lines use the sprite's own borders, not the shrunk ones, so a squeezed corner still
    // shows its whole picture.
    float us[4] = {s.rect.x / tw, (s.rect.x + s.border.x) / tw, (s.rect.x_max() - s.border.z) / tw,
                   s.rect.x_max() / tw};
    float vs[4] = {s.rect.y / th, (s.rect.y + s.border.y) / th, (s.rect.y_max() - s.border.w) / th,
                   s.rect.y_max() / th};
    Color32 c = vertex_color();
    auto move_last_quad_to_plain = [&] {
        // Moves the six indices of the quad just added to the list of parts that need no texture.
        // Its vertices stay in place, so the indices remain valid; call it directly after
        // add_quad.
        mesh.plain_indices.insert(mesh.plain_indices.end(), mesh.indices.end() - 6, mesh.indices.end());
        mesh.indices.resize(mesh.indices.size() - 6);
    };
    // The rim of an edge strip, in units and in uv, when only the rim needs the texture.
    float fx = 0, fy = 0, fu = 0, fv = 0;
    if (s.solid_center && s.edge_feather > 0) {
        // The factor by which the borders were shrunk above, 1 if they were not, so that the rim
        // shrinks along with them. Without a border the division would be by zero.
        float kx = s.border.x + s.border.z > 0 ? (b.x + b.z) / ((s.border.x + s.border.z) / unit) : 1;
        float ky = s.border.y + s.border.w > 0 ? (b.y + b.w) / ((s.border.y + s.border.w) / unit) : 1;
        fx = s.edge_feather / unit * kx;
        fy = s.edge_feather / unit * ky;
        fu = s.edge_feather / tw;
        fv = s.edge_feather / th;
    }
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !m_fill_center)
                continue;
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0)
                continue;
            bool centre = i == 1 && j == 1;
            // True for the four edge cells: exactly one index is the middle one, which excludes
            // corners and centre.
            bool strip = (i == 1) != (j == 1);
            if (strip && fx > 0 && fy > 0) {
                // Rim (textured) and the solid rest of the strip.
                Vec2 mn{xs[i], ys[j]}, mx{xs[i + 1], ys[j + 1]};
                Vec2 uv0{us[i], vs[j]}, uv1{us[i + 1], vs[j + 1]};
                Vec2 rim_mn = mn, rim_mx = mx, rim_uv0 = uv0, rim_uv1 = uv1, in_mn = mn, in_mx = mx;
                if (j == 0) {
                    // The rim lies on the outer side and never exceeds the strip: a strip 10 high
                    // with a rim of 2 leaves 8 solid, while one 1 high is all rim. The other three
                    // sides mirror this.
                    rim_mx.y = std::min(mx.y, mn.y + fy);
                    rim_uv1.y = uv0.y + fv;
                    in_mn.y = rim_mx.y;
                } else if (j == 2) {
                    rim_mn.y = std::max(mn.y, mx.y - fy);
                    rim_uv0.y = uv1.y - fv;
                    in_mx.y = rim_mn.y;
                } else if (i == 0) {
                    rim_mx.x = std::min(mx.x, mn.x + fx);
                    rim_uv1.x = uv0.x + fu;
                    in_mn.x = rim_mx.x;
                } else {
                    rim_mn.x = std::max(mn.x, mx.x - fx);
                    rim_uv0.x = uv1.x - fu;
                    in_mx.x = rim_mn.x;
                }
                mesh.add_quad(rim_mn, rim_mx, rim_uv0, rim_uv1, c);
                if (in_mx.x > in_mn.x && in_mx.y > in_mn.y) {
                    // Both uv corners are the same point in the middle of the sprite, so the quad
                    // has one even colour even if it is sampled.
                    Vec2 mid{(us[1] + us[2]) / 2, (vs[1] + vs[2]) / 2};
                    mesh.add_quad(in_mn, in_mx, mid, mid, c);
                    move_last_quad_to_plain();
                }
                continue;
            }
            mesh.add_quad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, {us[i], vs[j]}, {us[i + 1], vs[j + 1]}, c);
            if (centre && s.solid_center)
                move_last_quad_to_plain();
        }
    }
}

void Image::populate_filled(UiMesh& mesh, Rect rect, Rect uv) const
{
    // A nearly empty fill adds nothing, leaving the mesh empty.
    if (m_fill_amount <= 0.001f)
        return;
    if (m_fill_method == FillMethod::Horizontal || m_fill_method == FillMethod::Vertical) {
        bool horizontal = m_fill_method == FillMethod::Horizontal;
        float f = m_fill_amount;
        if (horizontal) {
            float w = rect.width * f, uw = uv.width * f;
            if (m_fill_origin == 1) {
                // The far end stays fixed: width 100 filled to 0.25 covers 75 to 100. This must
                // precede the new width, because x_max() depends on the old one.
                rect.x = rect.x_max() - w;
                uv.x = uv.x_max() - uw;
            }
            rect.width = w;
            uv.width = uw;
        } else {
            float h = rect.height * f, uh = uv.height * f;
            if (m_fill_origin == 1) {
                rect.y = rect.y_max() - h;
                uv.y = uv.y_max() - uh;
            }
            rect.height = h;
            uv.height = uh;
        }
        populate_simple(mesh, rect, uv);
        return;
    }
    if (m_fill_amount >= 0.999f) {
        populate_simple(mesh, rect, uv);
        return;
    }
    populate_radial(mesh, rect, uv);
}

void Image::populate_radial(UiMesh& mesh, Rect rect, Rect uv) const
{
    // The fill is the part of the rectangle swept by a ray from the pivot point P, starting at
    // one end of the allowed range of angles and turning by fill_amount of it.
    Vec2 p;
    float lo = 0, sweep = 360;
    // The mask keeps any integer, negative ones included, within the four-entry tables.
    int o = m_fill_origin & 3;
    float x0 = rect.x, x1 = rect.x_max(), y0 = rect.y, y1 = rect.y_max();
    Vec2 c = rect.center();
    if (m_fill_method == FillMethod::Radial90) {
        sweep = 90;
        // Angles are in degrees, counter-clockwise from the right with y up. Each entry starts the
        // quarter that faces into the rectangle: 0 to 90 from the bottom left, 270 to 360 from the
        // top left.
        static constexpr float kLo[4] = {0, 270, 180, 90};
        Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
        p = corners[o];
        lo = kLo[o];
    } else if (m_fill_method == FillMethod::Radial180) {
        sweep = 180;
        static constexpr float kLo[4] = {0, 270, 180, 90};
        Vec2 edges[4] = {{c.x, y0}, {x0, c.y}, {c.x, y1}, {x1, c.y}};
        p = edges[o];
        lo = kLo[o];
    } else {
        static constexpr float kStart[4] = {270, 0, 90, 180};
        p = c;
        // Clockwise turns from the start angle downwards, counter-clockwise upwards.
        lo = m_fill_clockwise ? kStart[o] - 360 : kStart[o];
    }
    float hi = lo + sweep;
    float f = m_fill_amount;
    auto angle_at = [&](float t) { return m_fill_clockwise ? hi - t * sweep : lo + t * sweep; };
    // Finds where a ray from p leaves the rectangle, by taking the nearest wall in its direction.
    auto boundary = [&](float degrees) {
        float r = degrees * kDeg2Rad;
        Vec2 d{std::cos(r), std::sin(r)};
        float t = 1e30f;
        // Tiny components count as zero. The sine of 180 degrees comes out near 1e-7, and for a
        // pivot on an edge that would give a distance of 0 to its own wall and collapse the point
        // onto p.
        if (d.x > 1e-6f)
            t = std::min(t, (x1 - p.x) / d.x);
        else if (d.x < -1e-6f)
            t = std::min(t, (x0 - p.x) / d.x);
        if (d.y > 1e-6f)
            t = std::min(t, (y1 - p.y) / d.y);
        else if (d.y < -1e-6f)
            t = std::min(t, (y0 - p.y) / d.y);
        if (t > 1e29f)
            t = 0;
        Vec2 q = p + d * t;
        return Vec2{std::clamp(q.x, x0, x1), std::clamp(q.y, y0, y1)};
    };
    // Corners strictly inside the swept part, in sweep order.
    std::vector<std::pair<float, Vec2>> points;
    points.emplace_back(0.0f, boundary(angle_at(0)));
    Vec2 corners[4] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
    for (Vec2 k : corners) {
        Vec2 d = k - p;
        // With Radial90 the pivot is itself a corner and has no angle.
        if (d.sqr_length() < 1e-8f)
            continue;
        float a = std::atan2(d.y, d.x) * kRad2Deg;
        float t = m_fill_clockwise ? (hi - a) / sweep : (a - lo) / sweep;
        // Bring the angle into the range by whole turns.
        float turn = 360.0f / sweep;
        // For Radial90 from the top left, counter-clockwise, on a square, the bottom right corner
        // has a = -45 and lo = 270, so t = -3.5; adding a turn of 4 gives 0.5, halfway through the
        // sweep.
        while (t < 0)
            t += turn;
        while (t >= turn)
            t -= turn;
        // A corner at either end would duplicate a boundary point and add a triangle without area.
        if (t > 1e-5f && t < f - 1e-5f)
            points.emplace_back(t, k);
    }
    points.emplace_back(f, boundary(angle_at(f)));
    // The ends stay put; only the corners between them, collected in a fixed order, need sorting.
    std::sort(points.begin() + 1, points.end() - 1, [](auto const& a, auto const& b) { return a.first < b.first; });

    Color32 col = vertex_color();
    auto uv_of = [&](Vec2 q) {
        float u = rect.width > 0 ? (q.x - x0) / rect.width : 0;
        float v = rect.height > 0 ? (q.y - y0) / rect.height : 0;
        return Vec2{uv.x + u * uv.width, uv.y + v * uv.height};
    };
    // A fan around the pivot. Half a Radial360 on a square, clockwise from the top, has the points
    // top middle, top right, bottom right and bottom middle: three triangles. The winding follows
    // the fill direction.
    uint32_t centre = mesh.add_vertex(p, uv_of(p), col);
    uint32_t prev = mesh.add_vertex(points[0].second, uv_of(points[0].second), col);
    for (size_t i = 1; i < points.size(); ++i) {
        uint32_t next = mesh.add_vertex(points[i].second, uv_of(points[i].second), col);
        mesh.add_triangle(centre, prev, next);
        prev = next;
    }
}

} // namespace engine::ui
