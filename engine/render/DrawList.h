#pragma once
// Plain 2D draw data, as the UI toolkit emits it and the Painter consumes it. Positions are in
// target pixels with the origin at the bottom-left and y up (the engine's screen convention);
// uvs have their origin at the texture's bottom-left. A command draws `index_count` indices
// from `first_index` with one texture (null: white) and one blend mode inside one clip rectangle. Triangles may
// wind either way. clear() keeps the capacity, so an unchanged frame allocates nothing.

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

struct DrawVertex {
    Vec2 pos;
    Vec2 uv;
    Color32 color{255, 255, 255, 255};
};

struct DrawCommand {
    static constexpr Rect kNoClip{-1e9f, -1e9f, 2e9f, 2e9f};

    std::shared_ptr<Texture> texture;
    Rect clip_rect = kNoClip; // target pixels
    BlendMode blend = BlendMode::Alpha;
    uint32_t first_index = 0;
    uint32_t index_count = 0;
};

// A 2D affine map: p' = (a x + c y + tx, b x + d y + ty).
struct Affine2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2D translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2D scaling(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2D rotation(float degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // (this * o).apply(p) == this->apply(o.apply(p)).
    Affine2D operator*(Affine2D const& o) const
    {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    bool is_identity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
    // The bounding box of the mapped rectangle.
    Rect map_rect(Rect r) const;
};

class DrawList {
public:
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;

    void clear()
    {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
    bool empty() const { return commands.empty(); }

    // Appends triangles (indices relative to `vertices`), extending the last command when it
    // has the same texture, clip and blend mode.
    void add_triangles(std::shared_ptr<Texture> const& texture, std::span<DrawVertex const> vertices,
                       std::span<uint32_t const> indices, Rect clip = DrawCommand::kNoClip,
                       BlendMode blend = BlendMode::Alpha);
    // An axis-aligned rectangle with the texture's uv rectangle.
    void add_quad(std::shared_ptr<Texture> const& texture, Rect rect, Rect uv, Color32 color,
                  Rect clip = DrawCommand::kNoClip);
    void add_rect_filled(Rect rect, Color32 color, Rect clip = DrawCommand::kNoClip)
    {
        add_quad(nullptr, rect, {0, 0, 1, 1}, color, clip);
    }

private:
    DrawCommand& command_for(std::shared_ptr<Texture> const& texture, Rect clip, BlendMode blend);
};

} // namespace engine
