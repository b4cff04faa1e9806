// The tile rasteriser.
//
// [SECTION] Constants and small helpers
// [SECTION] Material to state
// [SECTION] Queueing draws (vertex transform)
// [SECTION] Clipping of triangles outside the guard band or the depth range
// [SECTION] Binning
// [SECTION] Drawing one triangle in one tile
// [SECTION] Tiles: clear, draw, resolve
// [SECTION] Flush

#include "engine/render/Rasterizer.h"

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/render/ThreadPool.h"
#include "engine/render/detail/Fill.h"
#include "engine/render/detail/Sample.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace engine {

// [SECTION] Constants and small helpers

namespace {

// Tiles use the damage region's grid, so a tile index from a region can be used here unchanged.
constexpr int kTileShift = DamageRegion::kTileShift;
constexpr int kTileSize = DamageRegion::kTileSize;
// Positions carry 8 fractional bits: one pixel is 256 units, and the centre of pixel x lies at 256
// * x + 128.
constexpr int kSubBits = 8;
constexpr int kSub = 1 << kSubBits;
constexpr int kHalf = kSub / 2;
// Vertices farther than this from the target are clipped first, which keeps the fixed point
// edge functions of any drawn triangle well inside 64 bits.
constexpr float kGuardPixels = 32768.0f;
// The 4-sample pattern (rotated grid), offsets from the pixel centre in 1/256 pixel.
constexpr int kSampleDx[4] = {-32, 96, -96, 32};
constexpr int kSampleDy[4] = {-96, -32, 32, 96};
// The largest sample offset on either axis. Pixel boxes are widened by it, so it must follow any
// change of the pattern above, or pixels touched by an outer sample alone would be lost.
constexpr int kSampleReach = 96;

// Clip planes as dot products with (x, y, z, w): inside when >= 0.
enum PlaneBit : uint32_t {
    // One bit for each plane, so the outcodes of several vertices can be combined with | and &.
    // The clipping loop shifts from kNear up to kTop, so these two must stay the first and the
    // last.
    kNear = 1,
    kFar = 2,
    kLeft = 4,
    kRight = 8,
    kBottom = 16,
    kTop = 32,
};

// x / 255 rounded, for 0 <= x <= 255 * 255.
inline unsigned div255(unsigned x)
{
    // Avoids a division. For x = 32640 the sum is 32768, its high part adds 128, and 32896 >> 8
    // gives 128.
    x += 128;
    return (x + (x >> 8)) >> 8;
}

[[gnu::always_inline]] inline Color32 blend_over(Color32 dst, Color32 src)
{
    unsigned sa = src.a;
    if (sa == 255)
        return src;
    if (sa == 0)
        return dst;
    // An opaque destination stays opaque, so one weighted mean is enough: 200 at alpha 128 over
    // 100 gives (200 * 128 + 100 * 127) / 255, rounded to 150.
    if (dst.a == 255) {
        unsigned ia = 255 - sa;
        return {uint8_t(div255(src.r * sa + dst.r * ia)), uint8_t(div255(src.g * sa + dst.g * ia)),
                uint8_t(div255(src.b * sa + dst.b * ia)), 255};
    }
    // Straight alpha over a translucent destination.
    unsigned da = detail::mul8(dst.a, 255 - sa);
    // da is what remains visible of the destination, and dividing by the combined alpha returns
    // the colour to straight form. With sa 128 and da 64, source 255 over destination 0 gives
    // (32640 + 96) / 192 = 170.
    unsigned oa = sa + da;
    if (oa == 0)
        return {0, 0, 0, 0};
    auto ch = [&](unsigned d, unsigned s) { return uint8_t((s * sa + d * da + oa / 2) / oa); };
    return {ch(dst.r, src.r), ch(dst.g, src.g), ch(dst.b, src.b), uint8_t(oa)};
}

// Adds the source weighted by its alpha. Over a translucent destination the colours add as
// premultiplied values and the alpha grows as source-over does, so the result stays straight.
[[gnu::always_inline]] inline Color32 blend_add(Color32 dst, Color32 src)
{
    unsigned sa = src.a;
    if (sa == 0)
        return dst;
    if (dst.a == 255) {
        auto ch = [&](unsigned d, unsigned s) { return uint8_t(std::min(255u, d + div255(s * sa))); };
        return {ch(dst.r, src.r), ch(dst.g, src.g), ch(dst.b, src.b), 255};
    }
    unsigned da = dst.a;
    unsigned oa = sa + detail::mul8(da, 255 - sa);
    // Unlike in blend_over, the destination keeps its full weight, so the quotient can pass 255.
    // Two 255 channels, both at alpha 128, give 65280 / 192, about 340, which the minimum holds at
    // 255.
    auto ch = [&](unsigned d, unsigned s) { return uint8_t(std::min(255u, (s * sa + d * da + oa / 2) / oa)); };
    return {ch(dst.r, src.r), ch(dst.g, src.g), ch(dst.b, src.b), uint8_t(oa)};
}

// Clamps before converting, because interpolation can overshoot slightly and a float outside the
// byte range has no defined conversion. Values below 255 are rounded to the nearest integer.
inline uint8_t to_byte(float v) { return uint8_t(v <= 0.0f ? 0.0f : (v >= 255.0f ? 255.0f : v + 0.5f)); }

// Pixels to fixed point, rounding half away from zero; callers keep |v| inside the guard band.
inline int32_t to_fixed(float v)
{
    // At the guard limit 32768 pixels become 8388608 units, far inside int32_t, which leaves room
    // for differences between two positions.
    float f = v * float(kSub);
    return int32_t(f >= 0 ? f + 0.5f : f - 0.5f);
}

inline bool usable(Texture const* texture) { return texture && !texture->is_empty(); }

using detail::fill_pixels;

} // namespace

// [SECTION] Material to state

RasterState raster_state_for(Material const& material)
{
    namespace p = material_property;
    // The state holds bare texture pointers. The material, or a call to retain(), must keep those
    // textures alive until the flush that draws with them.
    RasterState s;
    s.tint = Color32::from(material.color(p::Color));
    s.blend = material.blend_mode();
    auto use_texture = [&](std::string_view name) {
        // A missing or empty texture leaves the state untouched and returns false, so the callers
        // below keep the default program and the draw falls back to vertex colours.
        if (auto const& t = material.texture(name); usable(t.get())) {
            s.texture = t.get();
            s.texture_st = material.texture_scale_offset(name);
            return true;
        }
        return false;
    };
    switch (material.shader()) {
    case ShaderKind::VertexColor:
        break;
    case ShaderKind::VertexColorUnderlay:
        if (use_texture(p::Emission))
            s.program = RasterProgram::Texture;
        break;
    case ShaderKind::DigitLabel:
        if (use_texture(p::MainTex))
            s.program = RasterProgram::Texture;
        break;
    case ShaderKind::Dissolve:
        // The program is chosen even when neither texture is usable; draw_triangle() tests each of
        // the two pointers itself and falls back to the amount when there is no threshold texture.
        s.program = RasterProgram::Dissolve;
        use_texture(p::MainTex);
        if (auto const& t = material.texture(p::DissolveSrc); usable(t.get())) {
            s.threshold = t.get();
            s.threshold_st = material.texture_scale_offset(p::DissolveSrc);
        }
        s.amount = material.get_float(p::Amount);
        s.edge_width = material.get_float(p::EdgeWidth);
        s.edge_color = Color32::from(material.color(p::EdgeColor));
        break;
    }
    return s;
}

// [SECTION] Queueing draws (vertex transform)

Rasterizer::Rasterizer(ThreadPool* pool) : m_pool(pool ? pool : &ThreadPool::shared()) {}

Rasterizer::~Rasterizer() = default;

namespace {
// Guards s_spare, since leases can begin and end on different threads.
std::mutex s_spare_mutex;
// Idle rasterisers wait here with the storage of their vectors, so the next lease need not
// allocate it again.
std::vector<std::unique_ptr<Rasterizer>> s_spare;
} // namespace

Rasterizer::Lease::Lease()
{
    {
        // The lock covers just the list. A new rasteriser is built after it is released, so other
        // leases do not wait for that.
        std::lock_guard lock(s_spare_mutex);
        if (!s_spare.empty()) {
            m_rasterizer = std::move(s_spare.back());
            s_spare.pop_back();
        }
    }
    if (!m_rasterizer)
        m_rasterizer = std::make_unique<Rasterizer>();
}

Rasterizer::Lease::~Lease()
{
    // Queued work is drawn while the target is still bound; begin({}) then drops the target's
    // pointers, so an idle spare holds no reference to memory that may be freed. Both happen
    // before the lock is taken, which keeps drawing out of the critical section.
    m_rasterizer->flush();
    m_rasterizer->begin({});
    std::lock_guard lock(s_spare_mutex);
    // At most four spares are kept. A surplus rasteriser stays in the lease and is destroyed with
    // it.
    if (s_spare.size() < 4)
        s_spare.push_back(std::move(m_rasterizer));
}

void Rasterizer::trim_spares()
{
    // Held for the whole loop, so no lease can take a spare while its members are being replaced.
    // Rasterisers out on lease are not in the list and stay as they are.
    std::lock_guard lock(s_spare_mutex);
    for (auto& spare : s_spare) {
        spare->m_vertices = {};
        spare->m_draws = {};
        spare->m_states = {};
        spare->m_owned_indices = {};
        spare->m_bins = {};
        spare->m_chunk_invalid = {};
        spare->m_chunk_outcodes = {};
    }
#if defined(__GLIBC__)
    // Freed heap pages stay resident until the allocator is asked to give them back.
    malloc_trim(0);
#endif
}

void Rasterizer::begin(RasterTarget const& target)
{
    // Pending work belongs to the old target and is drawn there before the switch, so that
    // target's memory must still be valid at this call.
    if (!m_draws.empty() || m_clear_color || m_clear_depth)
        flush();
    m_target = target;
    m_region = nullptr;
}

void Rasterizer::clear(Color32 color)
{
    // Only notes the clear. The fill happens tile by tile in draw_tile(), ahead of the triangles
    // queued after this call.
    m_clear_color = true;
    m_clear_depth = m_target.depth != nullptr;
    m_clear_value = color;
    // Nothing queued before a clear can show.
    m_draws.clear();
    // The array keeps its storage and just the used count restarts. Bases returned by
    // add_vertices() before the clear are void from here on.
    m_vertex_count = 0;
    m_states.clear();
    m_owned_indices.clear();
}

Rasterizer::Vertex* Rasterizer::grow_vertices(uint32_t count)
{
    // m_vertex_count is the used length, while the vector's size is the room already made. Growth
    // is by at least half, so a full array of 1000 asked for one more becomes 1500. A resize can
    // move the array, so pointers from earlier calls are good until the next one.
    size_t needed = size_t(m_vertex_count) + count;
    if (m_vertices.size() < needed)
        m_vertices.resize(std::max(needed, m_vertices.size() + m_vertices.size() / 2));
    Vertex* first = m_vertices.data() + m_vertex_count;
    m_vertex_count = uint32_t(needed);
    return first;
}

// A target without depth has nothing to clear: no pass over its tiles.
void Rasterizer::clear_depth() { m_clear_depth = m_clear_depth || m_target.depth != nullptr; }

// States refer to textures by bare pointer, so shared ownership is parked here until the flush has
// finished with them.
void Rasterizer::retain(std::shared_ptr<void const> object) { m_retained.push_back(std::move(object)); }

uint32_t Rasterizer::add_state(RasterState const& state)
{
    // Compares with the newest state alone: a run of equal draws shares one entry, while a state
    // that returns after another is stored again. Indices stay valid as the list grows.
    if (m_states.empty() || !(m_states.back() == state))
        m_states.push_back(state);
    return uint32_t(m_states.size() - 1);
}

namespace {

struct TargetMapping {
    float half_w, half_h;
    float guard_x, guard_y; // |x / w| beyond which a vertex leaves the guard band
};

TargetMapping mapping_for(RasterTarget const& t)
{
    TargetMapping m;
    m.half_w = float(t.width) * 0.5f;
    m.half_h = float(t.height) * 0.5f;
    // Turns the guard distance into units of x / w. A target 1920 pixels wide has half_w 960, so
    // the limit is about 34.1, which lies 32768 pixels from the centre. The lower bound of 1 keeps
    // the divisor away from zero.
    m.guard_x = kGuardPixels / std::max(m.half_w, 1.0f);
    m.guard_y = kGuardPixels / std::max(m.half_h, 1.0f);
    return m;
}

// The tests are written so that NaN coordinates fail them and count as outside.
inline uint32_t outcode_of(Vec4 c, TargetMapping const& m)
{
    uint32_t code = 0;
    // A w that is negative or close to zero also counts as outside the near plane, so a vertex
    // with code 0 can be divided by w in project().
    if (!(c.z >= -c.w) || !(c.w > 1e-6f))
        code |= kNear;
    if (!(c.z <= c.w))
        code |= kFar;
    if (!(c.x >= -m.guard_x * c.w))
        code |= kLeft;
    if (!(c.x <= m.guard_x * c.w))
        code |= kRight;
    if (!(c.y >= -m.guard_y * c.w))
        code |= kBottom;
    if (!(c.y <= m.guard_y * c.w))
        code |= kTop;
    return code;
}

// A clip-space vertex inside the guard band to target space.
inline Rasterizer::Vertex project(Vec4 c, Color32 color, Vec2 uv, TargetMapping const& m)
{
    Rasterizer::Vertex v;
    // Maps x / w from -1..1 to 0..width, so 0.5 on a target 800 wide lands at 600. y is flipped
    // because rows count from the top, and z goes from -1..1 to 0..1. u and v are stored divided
    // by w, since in that form they vary linearly across the screen; draw_triangle() multiplies w
    // back in.
    float iw = 1.0f / c.w;
    float x = (c.x * iw + 1.0f) * m.half_w;
    float y = (1.0f - c.y * iw) * m.half_h;
    v.x = to_fixed(x);
    v.y = to_fixed(y);
    v.z = c.z * iw * 0.5f + 0.5f;
    v.iw = iw;
    v.color = color;
    v.u = uv.x * iw;
    v.v = uv.y * iw;
    v.outcode = 0;
    return v;
}

} // namespace

void Rasterizer::draw_mesh(Mesh const& mesh, Mat4 const& mvp, RasterState const& state)
{
    if (!m_target.is_valid() || mesh.index_count() < 3 || mesh.vertex_count() == 0)
        return;
    if (state.scissor.is_empty())
        return;
    uint32_t count = uint32_t(mesh.vertex_count());
    // The base is read before growing, so it is the index of the first new vertex. Nothing else
    // grows the array while the chunks below write through `out`.
    uint32_t base = m_vertex_count;
    Vertex* out = grow_vertices(count);

    Vec3 const* positions = mesh.vertices().data();
    // Colours and coordinates count only when there is one for each vertex. Otherwise the mesh
    // draws white, or with coordinates of zero, instead of reading past a shorter array.
    Color32 const* colors = mesh.colors().size() == count ? mesh.colors().data() : nullptr;
    Vec2 const* uvs = mesh.uv().size() == count ? mesh.uv().data() : nullptr;
    TargetMapping map = mapping_for(m_target);
    // Column-major elements, read directly so the loop below makes no calls.
    float const* m = mvp.m;

    // Large meshes are transformed in parallel; each chunk notes the planes its vertices left.
    constexpr uint32_t kChunk = 8192;
    // Rounds up: 20000 vertices make three chunks, the last one shorter.
    int chunks = int((count + kChunk - 1) / kChunk);
    // Each chunk writes its own slot and its own range of vertices, so the threads need no lock;
    // the slots are merged after the run.
    m_chunk_outcodes.assign(size_t(chunks), 0);
    auto transform_chunk = [&](int chunk, int) {
        uint32_t begin = uint32_t(chunk) * kChunk, end = std::min(count, begin + kChunk);
        uint32_t seen = 0;
        for (uint32_t i = begin; i < end; ++i) {
            Vec3 p = positions[i];
            Vec4 c{m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
                   m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14], m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15]};
            uint32_t code = outcode_of(c, map);
            if (code == 0) {
                out[i] = project(c, colors ? colors[i] : Color32{255, 255, 255, 255}, uvs ? uvs[i] : Vec2{}, map);
            } else {
                // An outside vertex gets no position, because the division by w could fail. Its
                // outcode makes bin() skip the triangles that use it, and clip_outside_triangles()
                // works out the corners again from the mesh.
                out[i] = {};
                out[i].outcode = code;
                seen |= code;
            }
        }
        m_chunk_outcodes[size_t(chunk)] = seen;
    };
    if (chunks > 1)
        m_pool->run(chunks, transform_chunk);
    else
        transform_chunk(0, 0);
    uint32_t any_outside = 0;
    for (uint32_t code : m_chunk_outcodes)
        any_outside |= code;

    Draw d{};
    d.state = add_state(state);
    d.vertex_base = base;
    d.vertex_count = count;
    d.triangle_count = uint32_t(mesh.index_count() / 3);
    d.owned_offset = kExternal;
    // The mesh's index array is referenced, not copied, so it must stay in place and unchanged
    // until the flush. kExternal tells flush() to leave this pointer alone.
    d.indices = mesh.triangles().data();
    m_draws.push_back(d);
    // Meshes wholly inside skip the second pass over their triangles.
    if (any_outside)
        clip_outside_triangles(mesh, mvp, uint32_t(m_draws.size() - 1));
}

void Rasterizer::draw_triangles(std::span<DrawVertex const> vertices, std::span<uint32_t const> indices,
                                Affine2D const& transform, RasterState const& state)
{
    if (!m_target.is_valid() || indices.size() < 3 || vertices.empty() || state.scissor.is_empty())
        return;
    // The checks above repeat those of draw_indexed() so that a draw which would be refused there
    // adds no vertices first.
    uint32_t first = add_vertices(vertices, transform);
    draw_indexed(first, uint32_t(vertices.size()), indices, state);
}

uint32_t Rasterizer::add_vertices(std::span<DrawVertex const> vertices, Affine2D const& transform)
{
    uint32_t base = m_vertex_count;
    uint32_t count = uint32_t(vertices.size());
    Vertex* out = grow_vertices(count);
    float height = float(m_target.height);
    for (uint32_t i = 0; i < count; ++i) {
        DrawVertex const& in = vertices[i];
        Vec2 p = transform.apply(in.pos);
        Vertex& v = out[i];
        v.z = 0;
        // Equal iw values on all corners switch off the perspective division in draw_triangle(),
        // so 2D coordinates interpolate directly.
        v.iw = 1;
        v.color = in.color;
        v.u = in.uv.x;
        v.v = in.uv.y;
        // 2D positions have y up while rows count down: at height 100, y = 30 becomes row 70.
        float row = height - p.y;
        // A NaN coordinate fails these comparisons and takes the branch for dropped vertices, so
        // it never reaches to_fixed().
        if (std::abs(p.x) < kGuardPixels && std::abs(row) < kGuardPixels) {
            v.x = to_fixed(p.x);
            v.y = to_fixed(row);
            v.outcode = 0;
        } else {
            v.x = v.y = 0;
            v.outcode = kLeft; // 2D geometry that far out is dropped, not clipped
        }
    }
    return base;
}

void Rasterizer::draw_indexed(uint32_t first_vertex, uint32_t vertex_count, std::span<uint32_t const> indices,
                              RasterState const& state)
{
    if (!m_target.is_valid() || indices.size() < 3 || state.scissor.is_empty())
        return;
    // Refuses a vertex range that is not in the queue, such as a base obtained before a clear().
    // The sum is made in size_t so that it cannot wrap around and pass.
    if (size_t(first_vertex) + vertex_count > m_vertex_count)
        return;
    Draw d{};
    d.state = add_state(state);
    d.vertex_base = first_vertex;
    d.vertex_count = vertex_count;
    d.triangle_count = uint32_t(indices.size() / 3);
    // An offset is kept instead of a pointer because later draws can make the index array move.
    // flush() sets the pointer once the queue has stopped growing.
    d.owned_offset = uint32_t(m_owned_indices.size());
    d.indices = nullptr;
    // Copies whole triangles only: of 8 indices, 6 are taken. The caller's index memory is free
    // for reuse after this call.
    m_owned_indices.insert(m_owned_indices.end(), indices.begin(), indices.begin() + size_t(d.triangle_count) * 3);
    m_draws.push_back(d);
}

// [SECTION] Clipping of triangles outside the guard band or the depth range

namespace {

// A corner during clipping, still in clip space and not yet divided by w, where positions, colours
// and coordinates can all be interpolated linearly along an edge. Colours are floats so that
// repeated cuts do not round each time.
struct ClipVertex {
    Vec4 c;
    float r, g, b, a;
    float u, v;
};

ClipVertex lerp_clip(ClipVertex const& p, ClipVertex const& q, float t)
{
    auto l = [t](float x, float y) { return x + (y - x) * t; };
    return {{l(p.c.x, q.c.x), l(p.c.y, q.c.y), l(p.c.z, q.c.z), l(p.c.w, q.c.w)},
            l(p.r, q.r),
            l(p.g, q.g),
            l(p.b, q.b),
            l(p.a, q.a),
            l(p.u, q.u),
            l(p.v, q.v)};
}

float plane_distance(uint32_t plane, Vec4 c, TargetMapping const& m)
{
    // Signed distance to the plane, not negative inside. It is linear in c, which lets the caller
    // find a crossing from the distances of the two ends. The default case is kTop.
    switch (plane) {
    case kNear:
        return c.z + c.w;
    case kFar:
        return c.w - c.z;
    case kLeft:
        return c.x + m.guard_x * c.w;
    case kRight:
        return m.guard_x * c.w - c.x;
    case kBottom:
        return c.y + m.guard_y * c.w;
    default:
        return m.guard_y * c.w - c.y;
    }
}

} // namespace

void Rasterizer::clip_outside_triangles(Mesh const& mesh, Mat4 const& mvp, uint32_t draw_index)
{
    // Replaces the triangles that bin() will skip because of an outside vertex. Each is cut to a
    // polygon, and the pieces go into one additional draw with the same state, queued directly
    // after the original. They are therefore drawn after all of the mesh's inside triangles.
    Draw const original = m_draws[draw_index];
    TargetMapping map = mapping_for(m_target);
    auto const& positions = mesh.vertices();
    auto const& colors = mesh.colors();
    auto const& uvs = mesh.uv();
    auto const& indices = mesh.triangles();
    uint32_t count = original.vertex_count;

    Draw extra{};
    extra.state = original.state;
    // New vertices are appended from here without a gap, so one base serves all the pieces.
    extra.vertex_base = m_vertex_count;
    extra.owned_offset = uint32_t(m_owned_indices.size());

    auto clip_vertex = [&](uint32_t i) {
        Vec4 c = mvp * Vec4(positions[i], 1.0f);
        Color32 col = colors.size() == count ? colors[i] : Color32{255, 255, 255, 255};
        Vec2 uv = uvs.size() == count ? uvs[i] : Vec2{};
        return ClipVertex{c, float(col.r), float(col.g), float(col.b), float(col.a), uv.x, uv.y};
    };

    // In exact arithmetic each plane adds at most one corner to a convex polygon, so a triangle
    // cut by six planes has at most nine.
    ClipVertex buffer_a[12], buffer_b[12];
    for (uint32_t t = 0; t < original.triangle_count; ++t) {
        uint32_t i0 = indices[3 * t], i1 = indices[3 * t + 1], i2 = indices[3 * t + 2];
        if (i0 >= count || i1 >= count || i2 >= count)
            continue;
        // Fetched again for each triangle, because grow_vertices() below may have moved the array.
        Vertex const* v = m_vertices.data() + original.vertex_base;
        // The original draw handles triangles whose combined code is 0 and skips the others, so no
        // triangle is drawn by both.
        uint32_t any = v[i0].outcode | v[i1].outcode | v[i2].outcode;
        if (any == 0 || (v[i0].outcode & v[i1].outcode & v[i2].outcode) != 0)
            continue; // fully inside (drawn by the fast path) or fully outside one plane
        ++m_stats.clipped;
        ClipVertex* in = buffer_a;
        ClipVertex* out = buffer_b;
        int n = 3;
        in[0] = clip_vertex(i0);
        in[1] = clip_vertex(i1);
        in[2] = clip_vertex(i2);
        for (uint32_t plane = kNear; plane <= kTop && n > 0; plane <<= 1) {
            // A plane with all three corners inside cannot cut the triangle, and points made by
            // other cuts lie between corners that are already inside it.
            if (!(any & plane))
                continue;
            int m = 0;
            for (int k = 0; k < n; ++k) {
                ClipVertex const& p = in[k];
                ClipVertex const& q = in[(k + 1) % n];
                // With distances 3 and -1 the crossing is at t = 3 / 4, where the interpolated
                // distance is 0. Corners inside are kept, and an edge that changes side adds its
                // crossing, which preserves the order around the polygon.
                float dp = plane_distance(plane, p.c, map), dq = plane_distance(plane, q.c, map);
                if (dp >= 0)
                    out[m++] = p;
                // Step from the inside end: from a corner far outside, t rounds to 1 and the
                // inside corner's coordinates cancel away.
                if ((dp >= 0) != (dq >= 0) && m < 12)
                    out[m++] = dp >= 0 ? lerp_clip(p, q, dp / (dp - dq)) : lerp_clip(q, p, dq / (dq - dp));
            }
            // The result for this plane is the input for the next; the old input buffer is
            // overwritten.
            std::swap(in, out);
            n = m;
        }
        if (n < 3)
            continue;
        // Counted from the base of the additional draw, since binning and drawing add vertex_base
        // themselves.
        uint32_t first = m_vertex_count - extra.vertex_base;
        // The whole polygon is checked before a vertex is stored, so a refused one leaves nothing
        // behind in the array.
        bool ok = true;
        for (int k = 0; k < n; ++k) {
            ClipVertex const& cv = in[k];
            // Clipped vertices sit on the planes; allow for rounding, refuse anything else.
            float w = cv.c.w * 1.001f;
            if (!(cv.c.w > 1e-6f) || !(std::abs(cv.c.x) <= map.guard_x * w) || !(std::abs(cv.c.y) <= map.guard_y * w)
                || !std::isfinite(cv.c.z))
                ok = false;
        }
        if (!ok)
            continue;
        for (int k = 0; k < n; ++k) {
            ClipVertex const& cv = in[k];
            Color32 col{to_byte(cv.r), to_byte(cv.g), to_byte(cv.b), to_byte(cv.a)};
            *grow_vertices(1) = project(cv.c, col, {cv.u, cv.v}, map);
        }
        // A fan from the first corner works because a clipped triangle is convex. Five corners
        // give (0,1,2), (0,2,3) and (0,3,4), with the winding kept.
        for (int k = 1; k + 1 < n; ++k) {
            m_owned_indices.push_back(first);
            m_owned_indices.push_back(first + uint32_t(k));
            m_owned_indices.push_back(first + uint32_t(k) + 1);
        }
    }
    extra.vertex_count = m_vertex_count - extra.vertex_base;
    extra.triangle_count = uint32_t(m_owned_indices.size() - extra.owned_offset) / 3;
    if (extra.triangle_count > 0)
        m_draws.push_back(extra);
}

// [SECTION] Binning

namespace {

struct PixelBox {
    int x0, y0, x1, y1; // exclusive upper bounds
};

// Pixels whose centre (or, with samples, any sample point) may lie in the triangle's box.
inline PixelBox pixel_box(int32_t minx, int32_t miny, int32_t maxx, int32_t maxy, int reach)
{
    // The lower bound rounds up to the first centre inside and the upper bound rounds down: from
    // 300 to 900 units gives pixels 1 to 3, with centres at 384 and 896, and an exclusive bound of
    // 4. The 64-bit shift rounds towards minus infinity, so negative positions work the same way.
    return {int((int64_t(minx) - kHalf - reach + kSub - 1) >> kSubBits),
            int((int64_t(miny) - kHalf - reach + kSub - 1) >> kSubBits),
            int((int64_t(maxx) - kHalf + reach) >> kSubBits) + 1, int((int64_t(maxy) - kHalf + reach) >> kSubBits) + 1};
}

} // namespace

void Rasterizer::bin(int chunk, size_t chunk_size)
{
    // Sorts one contiguous range of the flush's triangles into tiles. Each chunk has its own set
    // of bins, so chunks run in parallel without locks, and reading the sets in chunk order gives
    // back the order of the draws.
    size_t tiles = size_t(m_tiles_x) * size_t(m_tiles_y);
    std::vector<BinEntry>* bins = m_bins.data() + size_t(chunk) * tiles;
    size_t begin = size_t(chunk) * chunk_size;
    size_t end = begin + chunk_size;
    int reach = m_target.samples > 1 ? kSampleReach : 0;
    size_t invalid = 0;

    // The first draw that holds triangle `begin`.
    auto it = std::upper_bound(m_draws.begin(), m_draws.end(), begin,
                               [](size_t t, Draw const& d) { return t < d.first_triangle; });
    // upper_bound finds the first draw that starts after `begin`, so the one before it holds the
    // triangle. With draws starting at 0, 10 and 25 and begin 12, it finds index 2 and the search
    // starts at 1.
    size_t draw_index = size_t(it - m_draws.begin()) - 1;
    for (; draw_index < m_draws.size(); ++draw_index) {
        Draw const& d = m_draws[draw_index];
        if (d.first_triangle >= end)
            break;
        RasterState const& state = m_states[d.state];
        // Cutting the scissor to the target also bounds the tile numbers below, which index m_bins
        // without a further check.
        int cx0 = std::max(state.scissor.x0, 0), cy0 = std::max(state.scissor.y0, 0);
        int cx1 = std::min(state.scissor.x1, m_target.width), cy1 = std::min(state.scissor.y1, m_target.height);
        if (cx0 >= cx1 || cy0 >= cy1)
            continue;
        // From numbers over the whole flush to numbers within the draw: for a chunk from 4096 to
        // 8192 and a draw of 1000 triangles starting at 4000, t runs from 96 to 1000.
        size_t t0 = std::max(begin, size_t(d.first_triangle)) - d.first_triangle;
        size_t t1 = std::min(end, size_t(d.first_triangle) + d.triangle_count) - d.first_triangle;
        Vertex const* v = m_vertices.data() + d.vertex_base;
        uint32_t const* idx = d.indices;
        uint32_t n = d.vertex_count;
        for (size_t t = t0; t < t1; ++t) {
            uint32_t i0 = idx[3 * t], i1 = idx[3 * t + 1], i2 = idx[3 * t + 2];
            if (i0 == i1 && i1 == i2)
                continue; // the zeroed triangles of unfilled blocks
            // Indices are tested before any vertex is read. The count stays local to the chunk and
            // is added up and logged by flush().
            if (i0 >= n || i1 >= n || i2 >= n) {
                ++invalid;
                continue;
            }
            Vertex const& a = v[i0];
            Vertex const& b = v[i1];
            Vertex const& c = v[i2];
            // Outside vertices have no usable position. For meshes the clipped pieces stand in for
            // these triangles; 2D triangles are dropped here.
            if (a.outcode | b.outcode | c.outcode)
                continue;
            int32_t minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
            int32_t miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
            PixelBox box = pixel_box(minx, miny, maxx, maxy, reach);
            box.x0 = std::max(box.x0, cx0);
            box.y0 = std::max(box.y0, cy0);
            box.x1 = std::min(box.x1, cx1);
            box.y1 = std::min(box.y1, cy1);
            if (box.x0 >= box.x1 || box.y0 >= box.y1)
                continue;
            // Twice the signed area in fixed-point units. Zero means a line or a point, which
            // covers nothing; both signs are kept, so back faces are drawn too.
            int64_t area = int64_t(b.x - a.x) * (c.y - a.y) - int64_t(b.y - a.y) * (c.x - a.x);
            if (area == 0)
                continue;
            // Upper bounds are exclusive, so the last pixel is x1 - 1. Without the subtraction, a
            // box that ends on a tile border would also enter the next tile.
            int tx0 = box.x0 >> kTileShift, tx1 = (box.x1 - 1) >> kTileShift;
            int ty0 = box.y0 >> kTileShift, ty1 = (box.y1 - 1) >> kTileShift;
            BinEntry entry{uint32_t(draw_index), uint32_t(t)};
            // The box decides, so a slanted triangle can be listed in tiles it does not reach; the
            // edge tests in draw_triangle() then find no pixel there.
            for (int ty = ty0; ty <= ty1; ++ty)
                for (int tx = tx0; tx <= tx1; ++tx)
                    if (!m_region || m_region->has_tile(tx, ty))
                        bins[size_t(ty) * size_t(m_tiles_x) + size_t(tx)].push_back(entry);
        }
    }
    m_chunk_invalid[size_t(chunk)] = invalid;
}

// [SECTION] Drawing one triangle in one tile

namespace {

// The kinds of pixel work, chosen per triangle by draw_dispatch(). The two flat kinds use one
// vertex colour and so interpolate no colour channels.
enum class Shade { Flat, Gouraud, Texture, TextureFlat, Dissolve };

struct Edge {
    int64_t a, b, c; // E(x, y) = a x + b y + c, >= 0 inside (bias included)
};

// Edge from p to q; inside is on the side of the third vertex when the triangle's area > 0.
inline Edge make_edge(Rasterizer::Vertex const& p, Rasterizer::Vertex const& q)
{
    Edge e;
    // E is zero along the line through p and q. From (0, 0) to (256, 0) it is 256 * y, positive in
    // the rows below, so that edge counts as a top edge.
    e.a = int64_t(p.y) - q.y;
    e.b = int64_t(q.x) - p.x;
    e.c = -(e.a * p.x + e.b * p.y);
    // Top-left rule: pixels exactly on a right or bottom edge belong to the neighbour.
    bool top_left = e.a > 0 || (e.a == 0 && e.b > 0);
    // The values are integers, so taking 1 away turns the later test >= 0 into > 0. Two triangles
    // that share an edge see it with opposite signs, so a point exactly on it goes to one of them
    // and is not blended twice.
    if (!top_left)
        e.c -= 1;
    return e;
}

// The target together with the pixel bounds of one tile, upper bounds exclusive.
struct Tile {
    RasterTarget const* target;
    int x0, y0, x1, y1;
};

inline void store(Color32& dst, Color32 src)
{
    if (src.a == 255)
        dst = src;
    else if (src.a != 0)
        dst = blend_over(dst, src);
}

inline void store(Color32& dst, Color32 src, bool additive)
{
    if (additive)
        dst = blend_add(dst, src);
    else
        store(dst, src);
}

// A 4-sample pixel whose samples are all equal keeps its colour in `pixels` alone (expanded 0);
// only a partial write that changes something spreads it into its samples. Inside a region of
// one colour the inner triangle edges therefore cost no sample traffic and no resolve.
[[gnu::always_inline]] inline void store_samples(RasterTarget const& t, size_t pixel, unsigned mask, Color32 src,
                                                 bool additive)
{
    uint8_t& expanded = t.expanded[pixel];
    Color32& colour = t.pixels[pixel];
    Color32* samples = t.sample_colors + pixel * 4;
    if (!expanded) {
        if (mask == 0xf) {
            store(colour, src, additive);
            return;
        }
        // The samples still share one colour, so a single blend serves all those in the mask.
        Color32 blended = additive ? blend_add(colour, src) : blend_over(colour, src);
        if (blended == colour)
            return;
        // The sample memory was stale until now, so all four are written, including the ones the
        // triangle misses.
        for (int s = 0; s < 4; ++s)
            samples[s] = (mask >> s) & 1u ? blended : colour;
        expanded = 1;
        return;
    }
    // An opaque write to all samples makes them equal again, so the pixel leaves the expanded
    // state and needs no resolve. A translucent one must still be blended into each sample,
    // because their colours may differ.
    if (mask == 0xf && src.a == 255 && !additive) {
        colour = src;
        expanded = 0;
        return;
    }
    // The pixel colour is left behind here; resolve_tile() brings it up to date after the tile's
    // last triangle.
    for (int s = 0; s < 4; ++s) {
        if ((mask >> s) & 1u)
            store(samples[s], src, additive);
    }
}

// Narrows [lo, hi) to the pixels x of a row where the edge value w + (x - x0) * sx is not
// negative. False when none is left.
inline bool narrow_span(int64_t w, int64_t sx, int x0, int& lo, int& hi)
{
    if (sx == 0) {
        if (w < 0)
            hi = lo;
    } else if (sx > 0) {
        // The number of steps until the value is not negative, rounded up: w = -10 and sx = 4 need
        // 3 steps to reach 2. It is compared in 64 bits first, because a shallow edge can give a
        // count that does not fit an int.
        int64_t n = w >= 0 ? 0 : (-w + sx - 1) / sx;
        if (n > int64_t(hi) - x0)
            hi = lo;
        else
            lo = std::max(lo, x0 + int(n));
    } else {
        if (w < 0) {
            hi = lo;
        } else {
            // The last step that is still not negative: w = 10 and sx = -4 allow 2 steps, leaving
            // 2, so the exclusive end is x0 + 3.
            int64_t n = w / -sx;
            if (n < int64_t(hi) - x0)
                hi = std::min(hi, x0 + int(n) + 1);
        }
    }
    return lo < hi;
}

// Attribute slots interpolated across a triangle.
enum Slot { kZ, kIw, kU, kV, kR, kG, kB, kA, kSlots };

// Draws the part of one triangle that lies in one tile. The kind of shading, the samples per pixel
// and the use of depth are template parameters, so their tests are settled at compile time and not
// for each pixel.
template<Shade K, int S, bool kDepth>
void draw_triangle(Tile const& tile, RasterState const& st, Rasterizer::Vertex const* a, Rasterizer::Vertex const* b,
                   Rasterizer::Vertex const* c)
{
    constexpr bool kColor = K == Shade::Gouraud || K == Shade::Texture || K == Shade::Dissolve;
    constexpr bool kUv = K == Shade::Texture || K == Shade::TextureFlat || K == Shade::Dissolve;
    // The attribute slots this kind interpolates, as one compile-time range.
    constexpr int kFirst = kDepth ? kZ : kIw;
    // Flat shading without depth interpolates nothing: -1 makes the range empty and the attribute
    // loops vanish.
    constexpr int kLast = kColor ? kA : (kUv ? kV : (kDepth ? kZ : -1));

    int64_t area = int64_t(b->x - a->x) * (c->y - a->y) - int64_t(b->y - a->y) * (c->x - a->x);
    if (area == 0)
        return;
    // Swapping two corners reverses the winding, so the edge functions are positive inside for
    // both orientations. Attributes are read through the same pointers afterwards and follow the
    // swap.
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    constexpr int reach = S > 1 ? kSampleReach : 0;
    PixelBox box = pixel_box(std::min({a->x, b->x, c->x}), std::min({a->y, b->y, c->y}), std::max({a->x, b->x, c->x}),
                             std::max({a->y, b->y, c->y}), reach);
    // Limiting the box to the tile is also what lets tiles be drawn in parallel: no two of them
    // write the same pixel.
    int x0 = std::max({box.x0, tile.x0, st.scissor.x0}), x1 = std::min({box.x1, tile.x1, st.scissor.x1});
    int y0 = std::max({box.y0, tile.y0, st.scissor.y0}), y1 = std::min({box.y1, tile.y1, st.scissor.y1});
    if (x0 >= x1 || y0 >= y1)
        return;

    // e0 weighs a, e1 weighs b, e2 weighs c.
    Edge e[3] = {make_edge(*b, *c), make_edge(*c, *a), make_edge(*a, *b)};
    // Edges are evaluated exactly at the first pixel centre and then stepped by integers, so
    // coverage does not drift and is the same whichever tile asks.
    int64_t px = int64_t(x0) * kSub + kHalf, py = int64_t(y0) * kSub + kHalf;
    int64_t row0 = e[0].a * px + e[0].b * py + e[0].c;
    int64_t row1 = e[1].a * px + e[1].b * py + e[1].c;
    int64_t row2 = e[2].a * px + e[2].b * py + e[2].c;
    int64_t const sx0 = e[0].a * kSub, sx1 = e[1].a * kSub, sx2 = e[2].a * kSub;
    int64_t const sy0 = e[0].b * kSub, sy1 = e[1].b * kSub, sy2 = e[2].b * kSub;
    // Sample offsets per edge, and their extremes: a pixel whose centre value plus the largest
    // offset is negative on some edge has no sample inside; one whose centre value plus the
    // smallest offset is non-negative on every edge has all four inside.
    int64_t o0[4] = {}, o1[4] = {}, o2[4] = {};
    int64_t hi0 = 0, hi1 = 0, hi2 = 0, lo0 = 0, lo1 = 0, lo2 = 0;
    if constexpr (S > 1) {
        for (int s = 0; s < 4; ++s) {
            o0[s] = e[0].a * kSampleDx[s] + e[0].b * kSampleDy[s];
            o1[s] = e[1].a * kSampleDx[s] + e[1].b * kSampleDy[s];
            o2[s] = e[2].a * kSampleDx[s] + e[2].b * kSampleDy[s];
        }
        hi0 = std::max({o0[0], o0[1], o0[2], o0[3]});
        hi1 = std::max({o1[0], o1[1], o1[2], o1[3]});
        hi2 = std::max({o2[0], o2[1], o2[2], o2[3]});
        lo0 = std::min({o0[0], o0[1], o0[2], o0[3]});
        lo1 = std::min({o1[0], o1[1], o1[2], o1[3]});
        lo2 = std::min({o2[0], o2[1], o2[2], o2[3]});
    }

    RasterTarget const& target = *tile.target;
    float* const depth = target.depth;
    // With equal iw on the three corners one constant w serves the whole triangle, which saves a
    // division per pixel.
    bool const perspective = kColor || kUv ? !(a->iw == b->iw && b->iw == c->iw) : false;
    float const inv_area = 1.0f / float(area);

    // Attributes as planes over the pixel grid: value at a row start from the exact edge
    // values, then one add per pixel.
    float f0[kSlots], d0[kSlots], d1[kSlots], step[kSlots];
    auto set_slot = [&](int k, float va, float vb, float vc) {
        // The weights are b0 = w0 / area and b1 = w1 / area, and the third is 1 - b0 - b1. The
        // value is therefore vc + (va - vc) * b0 + (vb - vc) * b1, and the step is its change over
        // one pixel in x.
        f0[k] = vc;
        d0[k] = va - vc;
        d1[k] = vb - vc;
        step[k] = (d0[k] * float(sx0) + d1[k] * float(sx1)) * inv_area;
    };
    // Depth was already divided by w in project() and is linear on the screen, so it is not scaled
    // by iw here.
    if constexpr (kDepth)
        set_slot(kZ, a->z, b->z, c->z);
    if constexpr (kColor || kUv) {
        set_slot(kIw, a->iw, b->iw, c->iw);
        set_slot(kU, a->u, b->u, c->u);
        set_slot(kV, a->v, b->v, c->v);
    }
    if constexpr (kColor) {
        // Colours are interpolated multiplied by iw, as u and v are, and each pixel multiplies by
        // w to get the true value back.
        set_slot(kR, a->color.r * a->iw, b->color.r * b->iw, c->color.r * c->iw);
        set_slot(kG, a->color.g * a->iw, b->color.g * b->iw, c->color.g * c->iw);
        set_slot(kB, a->color.b * a->iw, b->color.b * b->iw, c->color.b * c->iw);
        set_slot(kA, a->color.a * a->iw, b->color.a * b->iw, c->color.a * c->iw);
    }
    float const fixed_w = perspective ? 0.0f : 1.0f / a->iw;

    Color32 const flat = detail::mul(a->color, st.tint);
    detail::TexView texture, threshold;
    if constexpr (kUv) {
        if (st.texture)
            texture = detail::TexView::of(*st.texture);
        if (st.threshold)
            threshold = detail::TexView::of(*st.threshold);
    }
    // Threshold samples are bytes, so the limits are scaled to match. Amount 0.5 with edge width
    // 0.1 gives 127.5 and about 102: samples from 102 to 127 take the edge colour, higher ones are
    // dropped and lower ones draw normally.
    float const threshold_limit = st.amount * 255.0f;
    float const edge_start = (st.amount - st.edge_width) * 255.0f;
    size_t const width = size_t(target.width);
    bool const additive = st.blend == BlendMode::Additive;

    // Rows of wide triangles are cut to the pixels their edges allow, and a run of a flat opaque
    // colour that covers whole pixels is filled without per-pixel work: the same pixels as the
    // test of every pixel gives.
    bool const spans = x1 - x0 >= 16;
    // Filling is allowed when the result depends on nothing already stored: no depth test, no
    // blending, and one opaque colour for the whole triangle.
    bool const fill_opaque = K == Shade::Flat && !kDepth && flat.a == 255 && !additive;
    float value[kSlots];
    int64_t w0 = 0, w1 = 0, w2 = 0;
    // Computes everything afresh at x from the row start. It is needed wherever the loop jumps
    // over pixels, and it stops the rounding of the repeated float steps from building up across
    // rows.
    auto set_at = [&](int x) {
        int64_t dx = int64_t(x - x0);
        w0 = row0 + dx * sx0;
        w1 = row1 + dx * sx1;
        w2 = row2 + dx * sx2;
        if constexpr (kFirst <= kLast) {
            float b0 = float(w0) * inv_area, b1 = float(w1) * inv_area;
            for (int k = kFirst; k <= kLast; ++k)
                value[k] = f0[k] + d0[k] * b0 + d1[k] * b1;
        }
    };
    for (int y = y0; y < y1; ++y) {
        int xa = x0, xb = x1; // pixels that may have a sample inside
        int fa = x1, fb = x1; // pixels with every sample inside (a flat opaque run fills these)
        if (spans) {
            // Uses the largest sample offsets, so a pixel is cut away only when none of its
            // samples can be inside.
            bool any = narrow_span(row0 + hi0, sx0, x0, xa, xb) && narrow_span(row1 + hi1, sx1, x0, xa, xb)
                       && narrow_span(row2 + hi2, sx2, x0, xa, xb);
            if (!any) {
                // The row values are running sums, so a skipped row must advance them too.
                row0 += sy0;
                row1 += sy1;
                row2 += sy2;
                continue;
            }
            if (fill_opaque) {
                fa = xa;
                fb = xb;
                // The smallest offsets leave the pixels whose samples are all inside. When there
                // are none, the empty range at x1 switches the fill off for this row.
                if (!(narrow_span(row0 + lo0, sx0, x0, fa, fb) && narrow_span(row1 + lo1, sx1, x0, fa, fb)
                      && narrow_span(row2 + lo2, sx2, x0, fa, fb)))
                    fa = fb = x1;
            }
        }
        set_at(xa);
        for (int x = xa; x < xb; ++x) {
            if (x == fa && fa < fb) {
                size_t first = size_t(y) * width + size_t(fa);
                fill_pixels(target.pixels + first, size_t(fb - fa), flat);
                // The fill writes pixel colours alone, so the flags must be cleared, or the
                // resolve would put old samples back over it.
                if constexpr (S > 1)
                    std::memset(target.expanded + first, 0, size_t(fb - fa));
                // The loop's own increment moves on to fb. The continue skips the stepping at the
                // end of the body, so the values are set for fb here.
                x = fb - 1;
                set_at(fb);
                continue;
            }
            unsigned mask;
            if constexpr (S == 1) {
                // The | of signed values is negative as soon as one of them is, so one comparison
                // tests all three edges.
                mask = (w0 | w1 | w2) >= 0 ? 1u : 0u;
            } else {
                // Most work is saved by the two extreme tests; the samples are tested one by one
                // just for pixels that an edge may cross.
                if (((w0 + hi0) | (w1 + hi1) | (w2 + hi2)) < 0) {
                    mask = 0;
                } else if (((w0 + lo0) | (w1 + lo1) | (w2 + lo2)) >= 0) {
                    mask = 0xf;
                } else {
                    mask = 0;
                    for (int s = 0; s < 4; ++s)
                        mask |= unsigned(((w0 + o0[s]) | (w1 + o1[s]) | (w2 + o2[s])) >= 0) << s;
                }
            }
            size_t const pixel = size_t(y) * width + size_t(x);
            // Wrapped in a lambda so that a return abandons this pixel but still reaches the
            // stepping below, which the next pixel depends on.
            [&] {
                if (!mask)
                    return;
                Color32 src = flat;
                if constexpr (kColor || kUv) {
                    float w = perspective ? 1.0f / value[kIw] : fixed_w;
                    if constexpr (kColor)
                        src = detail::mul({to_byte(value[kR] * w), to_byte(value[kG] * w), to_byte(value[kB] * w),
                                           to_byte(value[kA] * w)},
                                          st.tint);
                    if constexpr (kUv) {
                        Vec2 uv{value[kU] * w, value[kV] * w};
                        bool on_edge = false;
                        if constexpr (K == Shade::Dissolve) {
                            if (st.threshold) {
                                Vec2 tuv{uv.x * st.threshold_st.x + st.threshold_st.z,
                                         uv.y * st.threshold_st.y + st.threshold_st.w};
                                float t = float(threshold.sample_bits(tuv) & 0xffu);
                                if (t >= threshold_limit)
                                    return;
                                // Without a threshold texture the amount decides for the whole
                                // triangle: it is drawn when above zero and dropped otherwise.
                                on_edge = st.edge_width > 0 && t >= edge_start;
                            } else if (st.amount <= 0) {
                                return;
                            }
                        }
                        if (on_edge) {
                            // The edge colour replaces vertex colour, tint and texture together.
                            src = st.edge_color;
                        } else if (st.texture) {
                            // x and y scale, z and w shift: with (2, 2, 0.5, 0), u = 0.25 reads
                            // the texture at 1.0.
                            Vec2 suv{uv.x * st.texture_st.x + st.texture_st.z,
                                     uv.y * st.texture_st.y + st.texture_st.w};
                            src = detail::mul(src, texture.sample(suv));
                        }
                    }
                }
                // A fully transparent pixel changes no colour, but it goes on when the state
                // writes depth, because it then still hides what is drawn behind it later.
                if (src.a == 0 && !(kDepth && st.depth_write))
                    return;
                if constexpr (kDepth) {
                    // One depth, taken at the pixel centre, stands for all the samples of the
                    // pixel.
                    float z = value[kZ];
                    float* d = depth + pixel * S;
                    for (int s = 0; s < S; ++s) {
                        if (!((mask >> s) & 1u))
                            continue;
                        // Smaller is nearer, and equal depth passes, so a later draw at the same
                        // depth shows. Samples that fail leave the mask, so colour is written just
                        // where the test passed.
                        if (st.depth_test && z > d[s])
                            mask &= ~(1u << s);
                        else if (st.depth_write)
                            d[s] = z;
                    }
                    if (!mask)
                        return;
                }
                if constexpr (S == 1)
                    store(target.pixels[pixel], src, additive);
                else
                    store_samples(target, pixel, mask, src, additive);
            }();
            w0 += sx0;
            w1 += sx1;
            w2 += sx2;
            if constexpr (kFirst <= kLast) {
                for (int k = kFirst; k <= kLast; ++k)
                    value[k] += step[k];
            }
        }
        row0 += sy0;
        row1 += sy1;
        row2 += sy2;
    }
}

template<int S, bool kDepth>
void draw_dispatch(Tile const& tile, RasterState const& st, Rasterizer::Vertex const* a, Rasterizer::Vertex const* b,
                   Rasterizer::Vertex const* c)
{
    bool const one_colour = a->color == b->color && b->color == c->color;
    switch (st.program) {
    case RasterProgram::Color:
        if (one_colour)
            draw_triangle<Shade::Flat, S, kDepth>(tile, st, a, b, c);
        else
            draw_triangle<Shade::Gouraud, S, kDepth>(tile, st, a, b, c);
        return;
    case RasterProgram::Texture:
        // A texture program without a texture has nothing to sample and is drawn with interpolated
        // vertex colours.
        if (!st.texture)
            draw_triangle<Shade::Gouraud, S, kDepth>(tile, st, a, b, c);
        else if (one_colour)
            draw_triangle<Shade::TextureFlat, S, kDepth>(tile, st, a, b, c);
        else
            draw_triangle<Shade::Texture, S, kDepth>(tile, st, a, b, c);
        return;
    case RasterProgram::Dissolve:
        draw_triangle<Shade::Dissolve, S, kDepth>(tile, st, a, b, c);
        return;
    }
}

void draw_any(Tile const& tile, RasterState const& st, Rasterizer::Vertex const* a, Rasterizer::Vertex const* b,
              Rasterizer::Vertex const* c)
{
    // The depth variants are used only when there is a buffer and the state reads or writes it;
    // otherwise the cheaper loops run and the buffer pointer is not touched.
    bool depth = tile.target->depth && (st.depth_test || st.depth_write);
    if (tile.target->samples > 1)
        depth ? draw_dispatch<4, true>(tile, st, a, b, c) : draw_dispatch<4, false>(tile, st, a, b, c);
    else
        depth ? draw_dispatch<1, true>(tile, st, a, b, c) : draw_dispatch<1, false>(tile, st, a, b, c);
}

// [SECTION] Tiles: clear, draw, resolve

[[gnu::always_inline]] inline void resolve_pixel(RasterTarget const& t, size_t pixel)
{
    Color32 const* s = t.sample_colors + pixel * 4;
    // Equal samples return the pixel to the cheap unexpanded state. Pixels that go on below keep
    // their flag, because later draws still need the separate samples.
    if (s[0] == s[1] && s[1] == s[2] && s[2] == s[3]) {
        t.pixels[pixel] = s[0];
        t.expanded[pixel] = 0;
        return;
    }
    unsigned sa = unsigned(s[0].a) + s[1].a + s[2].a + s[3].a;
    Color32 out;
    if (sa == 4 * 255) {
        // Adding 2 rounds the mean: samples 255, 255, 0 and 0 give 512 >> 2 = 128.
        out = {uint8_t((s[0].r + s[1].r + s[2].r + s[3].r + 2) >> 2),
               uint8_t((s[0].g + s[1].g + s[2].g + s[3].g + 2) >> 2),
               uint8_t((s[0].b + s[1].b + s[2].b + s[3].b + 2) >> 2), 255};
    } else if (sa == 0) {
        out = {0, 0, 0, 0};
    } else {
        // Straight alpha: weigh each sample's colour by its coverage.
        auto ch = [&](auto member) {
            // A transparent sample has no weight, so it cannot darken an edge. One opaque sample
            // of 255 beside three empty ones keeps colour 255 and gets alpha 257 >> 2 = 64.
            unsigned sum = 0;
            for (int i = 0; i < 4; ++i)
                sum += unsigned(s[i].*member) * s[i].a;
            return uint8_t((sum + sa / 2) / sa);
        };
        out = {ch(&Color32::r), ch(&Color32::g), ch(&Color32::b), uint8_t((sa + 2) >> 2)};
    }
    t.pixels[pixel] = out;
}

bool any_flag(uint8_t const* flags, size_t count)
{
    size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        uint64_t word;
        // memcpy reads eight flags at once without requiring an aligned address.
        std::memcpy(&word, flags + i, sizeof word);
        if (word)
            return true;
    }
    for (; i < count; ++i)
        if (flags[i])
            return true;
    return false;
}

void resolve_tile(RasterTarget const& t, Tile const& tile)
{
    for (int y = tile.y0; y < tile.y1; ++y) {
        size_t row = size_t(y) * size_t(t.width);
        uint8_t const* flags = t.expanded + row;
        int x = tile.x0;
        // Most pixels are uniform: their flags are skipped eight at a time.
        for (; x + 8 <= tile.x1; x += 8) {
            uint64_t word;
            std::memcpy(&word, flags + x, sizeof word);
            if (!word)
                continue;
            for (int k = x; k < x + 8; ++k)
                if (flags[k])
                    resolve_pixel(t, row + size_t(k));
        }
        // Handles the rest of a row when a tile at the right border has a width that is not a
        // multiple of eight.
        for (; x < tile.x1; ++x)
            if (flags[x])
                resolve_pixel(t, row + size_t(x));
    }
}

} // namespace

void Rasterizer::draw_tile(int tile_index)
{
    // Runs on a pool thread and touches just this tile's part of the target. The order matters:
    // clear first, then triangles, then the resolve, which needs the final samples.
    RasterTarget const& t = m_target;
    int tx = tile_index % m_tiles_x, ty = tile_index / m_tiles_x;
    // Tiles at the right and bottom borders are cut to the target's size.
    Tile tile{&t, tx * kTileSize, ty * kTileSize, std::min((tx + 1) * kTileSize, t.width),
              std::min((ty + 1) * kTileSize, t.height)};
    size_t tiles = size_t(m_tiles_x) * size_t(m_tiles_y);
    // Only triangles leave samples to resolve: a clear makes every pixel uniform.
    bool touched = false;

    if (m_clear_color || m_clear_depth) {
        for (int y = tile.y0; y < tile.y1; ++y) {
            size_t row = size_t(y) * size_t(t.width);
            // Depth is stored per sample, so both the offset and the count are scaled by the
            // samples per pixel.
            size_t first = (row + size_t(tile.x0)) * size_t(t.samples);
            size_t count = size_t(tile.x1 - tile.x0) * size_t(t.samples);
            if (m_clear_color) {
                // Cleared 4-sample pixels are uniform: the colour lives in the pixel alone.
                fill_pixels(t.pixels + row + tile.x0, size_t(tile.x1 - tile.x0), m_clear_value);
                // Flags read as zero are not written: pages no draw reached stay unmapped.
                if (t.expanded && any_flag(t.expanded + row + tile.x0, size_t(tile.x1 - tile.x0)))
                    std::memset(t.expanded + row + tile.x0, 0, size_t(tile.x1 - tile.x0));
            }
            if (m_clear_depth && t.depth)
                std::fill_n(t.depth + first, count, 1.0f);
        }
    }

    // Chunks hold rising ranges of triangles, so visiting them in order keeps the order of the
    // draws, on which blending and equal depths depend.
    for (int chunk = 0; chunk < m_chunks; ++chunk) {
        auto const& entries = m_bins[size_t(chunk) * tiles + size_t(tile_index)];
        if (entries.empty())
            continue;
        touched = true;
        for (BinEntry const& entry : entries) {
            Draw const& d = m_draws[entry.draw];
            RasterState const& st = m_states[d.state];
            uint32_t const* idx = d.indices + size_t(entry.triangle) * 3;
            Vertex const* v = m_vertices.data() + d.vertex_base;
            draw_any(tile, st, &v[idx[0]], &v[idx[1]], &v[idx[2]]);
        }
    }

    if (touched && t.samples > 1)
        resolve_tile(t, tile);
}

// [SECTION] Flush

void Rasterizer::flush()
{
    // A region of another size has another tile grid, so its tile numbers would point at the wrong
    // tiles or past the end.
    if (m_region && (m_region->width() != m_target.width || m_region->height() != m_target.height)) {
        Log::error("render: a damage region of another size than its target; the whole target is drawn");
        m_region = nullptr;
    }
    // Nothing can be drawn, so the queue is dropped as after a normal flush. With an empty region
    // that includes queued draws and a pending clear.
    if (!m_target.is_valid() || (m_draws.empty() && !m_clear_color && !m_clear_depth)
        || (m_region && m_region->empty())) {
        m_draws.clear();
        m_vertex_count = 0;
        m_states.clear();
        m_owned_indices.clear();
        m_retained.clear();
        m_clear_color = m_clear_depth = false;
        m_region = nullptr;
        return;
    }

    size_t total = 0;
    for (Draw& d : m_draws) {
        // No more indices are added before drawing, so the array stays in place and offsets can
        // become pointers.
        if (d.owned_offset != kExternal)
            d.indices = m_owned_indices.data() + d.owned_offset;
        // Running totals number all triangles of the flush: draws of 10, 15 and 5 start at 0, 10
        // and 25. bin() searches these starts.
        d.first_triangle = uint32_t(total);
        total += d.triangle_count;
    }
    m_stats.triangles = total;

    m_tiles_x = (m_target.width + kTileSize - 1) / kTileSize;
    m_tiles_y = (m_target.height + kTileSize - 1) / kTileSize;
    size_t tiles = size_t(m_tiles_x) * size_t(m_tiles_y);
    int threads = m_pool->thread_count();
    // Aims at four chunks per thread, so that uneven ones balance out, but keeps each at 4096
    // triangles or more. 100000 triangles on 4 threads give a size of 6250 and 16 chunks.
    size_t chunk_size = std::max<size_t>(4096, (total + size_t(threads) * 4 - 1) / (size_t(threads) * 4));
    m_chunks = total == 0 ? 0 : int((total + chunk_size - 1) / chunk_size);
    // The list of bins only grows here, and clearing a bin keeps its storage, so steady frames
    // need few allocations.
    if (m_bins.size() < size_t(m_chunks) * tiles)
        m_bins.resize(size_t(m_chunks) * tiles);
    for (size_t i = 0; i < size_t(m_chunks) * tiles; ++i)
        m_bins[i].clear();
    m_chunk_invalid.assign(size_t(m_chunks), 0);

    // Binning must be complete before any tile is drawn, since a tile reads its bin from every
    // chunk.
    m_pool->run(m_chunks, [&](int chunk, int) { bin(chunk, chunk_size); });
    if (m_region) {
        // Only the region's tiles are visited, so a clear is limited to them as well.
        std::vector<int> const& list = m_region->tile_list();
        m_pool->run(int(list.size()), [&](int i, int) { draw_tile(list[size_t(i)]); });
    } else {
        m_pool->run(int(tiles), [&](int tile, int) { draw_tile(tile); });
    }

    size_t invalid = 0;
    for (size_t n : m_chunk_invalid)
        invalid += n;
    // Logged when the previous drawing flush had none, so a broken mesh drawn every frame reports
    // once and not each time.
    if (invalid && !m_logged_invalid)
        Log::error("render: " + std::to_string(invalid) + " triangles with indices beyond their mesh were skipped");
    m_logged_invalid = invalid > 0;
    size_t entries = 0;
    for (size_t i = 0; i < size_t(m_chunks) * tiles; ++i)
        entries += m_bins[i].size();
    m_stats.bin_entries = entries;

    // Publishes this flush's figures and starts new ones. The count of clipped triangles was
    // gathered earlier, while the draws were queued.
    m_last_stats = m_stats;
    m_stats = {};
    m_clear_color = m_clear_depth = false;
    m_region = nullptr;
    m_draws.clear();
    m_vertex_count = 0;
    m_states.clear();
    m_owned_indices.clear();
    // Released after all tiles are drawn, because the states point into these objects until then.
    m_retained.clear();
}

} // namespace engine
