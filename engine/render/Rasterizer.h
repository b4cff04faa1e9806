#pragma once
// Rasterizer: the tile-based triangle rasteriser behind cameras and painters.
//
// Draws are queued, with their vertices transformed at once; flush() bins the triangles into
// 64 x 64 pixel tiles in parallel and then draws each tile on one thread, triangles in
// submission order, so the picture is the same for any number of threads. Coverage uses the
// top-left fill rule at pixel centres, or at four sample points per pixel on a 4-sample target
// (shading once per pixel), so shared edges are neither doubled nor left open. Triangles that
// cross the near plane or leave a wide guard band around the target are clipped; winding is
// not significant.
//
// Lifetimes: the indices of a draw_mesh() and every texture named in a RasterState must stay
// alive and unchanged until flush(); retain() keeps an object alive until then.
//
// A batch may be limited to a DamageRegion (set_region): its clears and triangles then touch only
// the region's tiles, and every pixel there comes out as a draw of the whole target would make it.

#include "engine/core/Math.h"
#include "engine/render/BlendMode.h"
#include "engine/render/DamageRegion.h"
#include "engine/render/DrawList.h"
#include "engine/render/RasterTarget.h"

#include <climits>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace engine {

class Material;
class Mesh;
class Texture;
class ThreadPool;

enum class RasterProgram {
    Color,    // vertex colour x tint
    Texture,  // vertex colour x tint x texture
    Dissolve, // as Texture (or Color without a texture), cut by a threshold map
};

struct RasterState {
    RasterProgram program = RasterProgram::Color;
    Color32 tint{255, 255, 255, 255};
    Texture const* texture = nullptr;
    Vec4 texture_st{1, 1, 0, 0}; // uv x (x, y) + (z, w)
    Texture const* threshold = nullptr;
    Vec4 threshold_st{1, 1, 0, 0};
    float amount = 1;
    float edge_width = 0;
    Color32 edge_color{255, 255, 255, 255};
    ScissorRect scissor;
    BlendMode blend = BlendMode::Alpha;
    bool depth_test = false; // less-or-equal, when the target has depth
    bool depth_write = false;
    bool operator==(RasterState const&) const = default;
};

// How a material shades (see Material.h for the kinds).
RasterState raster_state_for(Material const& material);

class Rasterizer {
public:
    // Null: ThreadPool::shared().
    explicit Rasterizer(ThreadPool* pool = nullptr);
    ~Rasterizer();
    Rasterizer(Rasterizer const&) = delete;
    Rasterizer& operator=(Rasterizer const&) = delete;

    static constexpr int kTileSize = DamageRegion::kTileSize;

    // Starts a new batch on `target`; anything queued for the old target is flushed first.
    void begin(RasterTarget const& target);
    RasterTarget const& target() const { return m_target; }
    // Limits the current batch to the region's tiles (null: the whole target). The region must
    // cover the target's size and stay alive until flush(), which ends the limit.
    void set_region(DamageRegion const* region) { m_region = region; }

    // Applied by the next flush, tile by tile, before that flush's triangles.
    void clear(Color32 color);
    void clear_depth();

    // Positions go through `model_view_projection` into clip space (depth -1 near, 1 far).
    void draw_mesh(Mesh const& mesh, Mat4 const& model_view_projection, RasterState const& state);
    // Positions in target pixels (origin bottom-left, y up) after `transform`. Copies the data.
    void draw_triangles(std::span<DrawVertex const> vertices, std::span<uint32_t const> indices,
                        Affine2D const& transform, RasterState const& state);
    // The same in two steps, for many index ranges over one vertex array: add_vertices returns
    // the batch's first vertex; draw_indexed takes indices relative to the batch.
    uint32_t add_vertices(std::span<DrawVertex const> vertices, Affine2D const& transform);
    void draw_indexed(uint32_t first_vertex, uint32_t vertex_count, std::span<uint32_t const> indices,
                      RasterState const& state);

    void retain(std::shared_ptr<void const> object);
    void flush();

    struct Stats {
        size_t triangles = 0;   // submitted
        size_t bin_entries = 0; // triangle-tile pairs drawn
        size_t clipped = 0;     // triangles that went through the clipper
    };
    Stats const& last_stats() const { return m_last_stats; }

    // A rasteriser borrowed from a spare list and given back when the lease ends, so that
    // per-frame users (painters, camera renders) allocate nothing once warm.
    class Lease {
    public:
        Lease();
        ~Lease();
        Lease(Lease const&) = delete;
        Lease& operator=(Lease const&) = delete;
        Rasterizer& operator*() const { return *m_rasterizer; }
        Rasterizer* operator->() const { return m_rasterizer.get(); }

    private:
        std::unique_ptr<Rasterizer> m_rasterizer;
    };

    // Gives back the buffers of the spare rasterizers, and the freed heap to the system (after a
    // large picture closed, say); they grow again as the next draws need.
    static void trim_spares();

    // Internal records, public only for the drawing functions in Rasterizer.cpp.
    // Vertex in target space: fixed point x and row y with 8 fraction bits.
    struct Vertex {
        int32_t x, y;
        float z;  // depth, 0 near .. 1 far
        float iw; // 1 / w
        Color32 color;
        float u, v;       // uv / w
        uint32_t outcode; // clip planes outside of; nonzero: the fast path skips the triangle
    };
    struct Draw {
        uint32_t state;
        uint32_t vertex_base;
        uint32_t vertex_count;
        uint32_t triangle_count;
        uint32_t first_triangle; // over all draws of the batch
        uint32_t owned_offset;   // into m_owned_indices, or kExternal
        uint32_t const* indices;
    };
    struct BinEntry {
        uint32_t draw;
        uint32_t triangle;
    };

private:
    static constexpr uint32_t kExternal = UINT32_MAX;

    uint32_t add_state(RasterState const& state);
    Vertex* grow_vertices(uint32_t count);
    void clip_outside_triangles(Mesh const& mesh, Mat4 const& mvp, uint32_t draw_index);
    void bin(int chunk, size_t chunk_size);
    void draw_tile(int tile);

    ThreadPool* m_pool;
    RasterTarget m_target;
    DamageRegion const* m_region = nullptr;
    bool m_clear_color = false;
    bool m_clear_depth = false;
    Color32 m_clear_value;

    std::vector<Vertex> m_vertices; // grows, never shrinks; m_vertex_count are in use
    uint32_t m_vertex_count = 0;
    std::vector<Draw> m_draws;
    std::vector<RasterState> m_states;
    std::vector<uint32_t> m_owned_indices;
    std::vector<std::shared_ptr<void const>> m_retained;

    int m_tiles_x = 0, m_tiles_y = 0;
    int m_chunks = 0;
    std::vector<std::vector<BinEntry>> m_bins; // [chunk * tiles + tile]
    std::vector<size_t> m_chunk_invalid;       // bad indices seen per chunk
    std::vector<uint32_t> m_chunk_outcodes;    // per vertex chunk of the current draw_mesh
    bool m_logged_invalid = false;
    Stats m_stats;
    Stats m_last_stats;
};

} // namespace engine
