/*
 * Turns polylines into triangles and thins out their points. stroke_polyline first drops repeated
 * points, then writes a left and a right vertex per remaining point, joins successive pairs with
 * two triangles and lets add_cap round off open ends. simplify marks the points to keep through
 * simplify_range and copies those in their original order.
 */
#include "tools/picture/Stroke.h"

#include <algorithm>
#include <cmath>

namespace tools::picture {

using engine::Vec2;

namespace {

// Longest mitre, in half widths. It takes effect once the cosine of half the turn drops below 0.4,
// at turns beyond about 133 degrees.
constexpr float kMiterLimit = 2.5f;
constexpr int kCapSegments = 6;

Vec2 left_normal(Vec2 a, Vec2 b)
{
    Vec2 d = b - a;
    float len = d.length();
    return len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{};
}

void add_cap(TriangleMesh& out, Vec2 centre, Vec2 normal, float half_width, uint32_t left, uint32_t right,
             bool at_start)
{
    // A fan of half a circle from the right vertex round to the left one, bulging backwards at
    // the start and forwards at the end.
    Vec2 back = at_start ? Vec2{-normal.y, normal.x} : Vec2{normal.y, -normal.x};
    uint32_t c = uint32_t(out.vertices.size());
    out.vertices.push_back(centre);
    uint32_t prev = at_start ? left : right;
    // The rim points at 0 and 180 degrees already exist as stroke vertices, so a cap adds five rim
    // points and its centre.
    for (int i = 1; i < kCapSegments; ++i) {
        float a = engine::kPi * float(i) / kCapSegments;
        Vec2 side = at_start ? normal : -normal;
        Vec2 p = centre + (side * std::cos(a) + back * std::sin(a)) * half_width;
        uint32_t idx = uint32_t(out.vertices.size());
        out.vertices.push_back(p);
        out.indices.insert(out.indices.end(), {c, prev, idx});
        prev = idx;
    }
    out.indices.insert(out.indices.end(), {c, prev, at_start ? right : left});
}

// Marks the points strictly between first and last that the tolerance requires; the caller marks
// the two ends itself.
void simplify_range(Ring const& pts, size_t first, size_t last, float tol2, std::vector<char>& keep)
{
    // Iterative to stay safe on long rings.
    std::vector<std::pair<size_t, size_t>> stack{{first, last}};
    while (!stack.empty()) {
        auto [a, b] = stack.back();
        stack.pop_back();
        if (b <= a + 1)
            continue;
        Vec2 A = pts[a], B = pts[b], d = B - A;
        float len2 = d.sqr_length();
        float worst = -1;
        size_t worst_i = a;
        for (size_t i = a + 1; i < b; ++i) {
            Vec2 p = pts[i] - A;
            float dist2;
            if (len2 <= 0) {
                dist2 = p.sqr_length();
            } else {
                // Clamping measures to the segment rather than its endless line, so points that
                // overshoot an end count as far away.
                float t = std::clamp(Vec2::dot(p, d) / len2, 0.0f, 1.0f);
                dist2 = (p - d * t).sqr_length();
            }
            if (dist2 > worst) {
                worst = dist2;
                worst_i = i;
            }
        }
        // The farthest point splits the range, and both halves are tested again. With (0,0),
        // (1,0.1), (2,0) and tolerance 0.2, 0.01 is not above 0.04, so the middle point goes.
        if (worst > tol2) {
            keep[worst_i] = 1;
            stack.push_back({a, worst_i});
            stack.push_back({worst_i, b});
        }
    }
}

} // namespace

void stroke_polyline(std::span<Vec2 const> input, bool closed, float width, TriangleMesh& out)
{
    std::vector<Vec2> pts;
    pts.reserve(input.size());
    for (Vec2 p : input) {
        // Equal neighbours would give a zero normal and spoil the join.
        if (pts.empty() || !(p == pts.back()))
            pts.push_back(p);
    }
    if (closed && pts.size() > 1 && pts.front() == pts.back())
        pts.pop_back();
    size_t const n = pts.size();
    if (n < 2 || width <= 0)
        return;
    // Closing two points would lay a second segment over the first.
    if (n == 2)
        closed = false;

    float const hw = width * 0.5f;
    // The mesh may already hold other strokes, so new indices count from here.
    uint32_t const base = uint32_t(out.vertices.size());
    for (size_t i = 0; i < n; ++i) {
        bool has_prev = closed || i > 0;
        bool has_next = closed || i + 1 < n;
        Vec2 p = pts[i];
        Vec2 n_prev = has_prev ? left_normal(pts[(i + n - 1) % n], p) : Vec2{};
        Vec2 n_next = has_next ? left_normal(p, pts[(i + 1) % n]) : Vec2{};
        Vec2 offset;
        if (!has_prev) {
            offset = n_next * hw;
        } else if (!has_next) {
            offset = n_prev * hw;
        } else {
            Vec2 m = n_prev + n_next;
            float ml = m.length();
            if (ml < 1e-6f) {
                offset = n_prev * hw; // the line turns back on itself
            } else {
                m = m / ml;
                float cos_half = Vec2::dot(m, n_next);
                // Stretching by 1 / cos_half keeps the edges parallel at full width: a right-angle
                // turn has cosine 0.707 and needs 1.414 half widths.
                float len = hw / std::max(cos_half, 1.0f / kMiterLimit);
                offset = m * len;
            }
        }
        out.vertices.push_back(p + offset);
        out.vertices.push_back(p - offset);
    }
    size_t segments = closed ? n : n - 1;
    for (size_t i = 0; i < segments; ++i) {
        uint32_t l0 = base + uint32_t(2 * i), r0 = l0 + 1;
        // The modulo leads a closed line's last segment back to the first vertex pair.
        uint32_t l1 = base + uint32_t(2 * ((i + 1) % n)), r1 = l1 + 1;
        out.indices.insert(out.indices.end(), {r0, r1, l1, r0, l1, l0});
    }
    if (!closed) {
        add_cap(out, pts[0], left_normal(pts[0], pts[1]), hw, base, base + 1, true);
        uint32_t last = base + uint32_t(2 * (n - 1));
        add_cap(out, pts[n - 1], left_normal(pts[n - 2], pts[n - 1]), hw, last, last + 1, false);
    }
}

Ring simplify(Ring const& points, float tolerance, bool closed)
{
    size_t n = points.size();
    if (n < 3 || tolerance <= 0)
        return points;
    std::vector<char> keep(n, 0);
    float const tol2 = tolerance * tolerance;
    if (closed) {
        // Split the ring at its first point and the point farthest from it.
        size_t far = 0;
        float best = -1;
        for (size_t i = 1; i < n; ++i) {
            float d = (points[i] - points[0]).sqr_length();
            if (d > best) {
                best = d;
                far = i;
            }
        }
        // Repeating the first point at index n lets the second half of the ring run as the plain
        // range far to n.
        Ring loop(points);
        loop.push_back(points[0]);
        std::vector<char> keep_loop(n + 1, 0);
        keep_loop[0] = keep_loop[far] = keep_loop[n] = 1;
        simplify_range(loop, 0, far, tol2, keep_loop);
        simplify_range(loop, far, n, tol2, keep_loop);
        Ring out;
        for (size_t i = 0; i < n; ++i) {
            if (keep_loop[i])
                out.push_back(points[i]);
        }
        // A ring that lies within tolerance of its splitting chord would shrink to two points, so
        // the input is returned unchanged.
        if (out.size() < 3)
            return points;
        return out;
    }
    // The ends of an open line stay, so simplifying does not shorten it.
    keep[0] = keep[n - 1] = 1;
    simplify_range(points, 0, n - 1, tol2, keep);
    Ring out;
    for (size_t i = 0; i < n; ++i) {
        if (keep[i])
            out.push_back(points[i]);
    }
    return out;
}

} // namespace tools::picture
