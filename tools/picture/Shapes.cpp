/*
 * Builds outlines by stepping a parameter, often an angle, and pushing sampled points into a ring.
 * Loops over a full turn stop one step short, so the edge from the last point back to the first is
 * implied. Segment and side counts are divisors and have to be at least 1. bezier yields an open
 * polyline that band can widen into a closed outline, and transformed moves a finished ring. The
 * noise functions blend hashed lattice values, so equal inputs give equal results.
 */
#include "tools/picture/Shapes.h"

#include <algorithm>
#include <cmath>

namespace tools::picture::shapes {

using engine::kDeg2Rad;
using engine::kPi;

Ring circle(Vec2 centre, float radius, int segments) { return ellipse(centre, {radius, radius}, 0, segments); }

Ring ellipse(Vec2 centre, Vec2 radii, float rotation_deg, int segments)
{
    Ring ring;
    float rot = rotation_deg * kDeg2Rad, c = std::cos(rot), s = std::sin(rot);
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        Vec2 p{radii.x * std::cos(a), radii.y * std::sin(a)};
        // The radii apply before the rotation: radii {2, 1} at 90 degrees put the first point at
        // centre + (0, 2).
        ring.push_back({centre.x + p.x * c - p.y * s, centre.y + p.x * s + p.y * c});
    }
    return ring;
}

Ring rect(Vec2 lo, Vec2 hi) { return {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}}; }

Ring rounded_rect(Vec2 lo, Vec2 hi, float radius, int corner_segments)
{
    // Beyond half the shorter side the corner arcs would overlap: a 10 by 4 rect with radius 3
    // gets 2.
    radius = std::min({radius, (hi.x - lo.x) / 2, (hi.y - lo.y) / 2});
    Ring ring;
    Vec2 corners[4] = {{hi.x - radius, lo.y + radius},
                       {hi.x - radius, hi.y - radius},
                       {lo.x + radius, hi.y - radius},
                       {lo.x + radius, lo.y + radius}};
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= corner_segments; ++i) {
            // Corner k starts at -90 + 90k degrees, which must match the order of corners: k = 0
            // sweeps -90 to 0 about the lower right.
            float a = (-90.0f + 90.0f * k + 90.0f * float(i) / float(corner_segments)) * kDeg2Rad;
            ring.push_back({corners[k].x + radius * std::cos(a), corners[k].y + radius * std::sin(a)});
        }
    }
    return ring;
}

Ring regular_polygon(Vec2 centre, float radius, int sides, float rotation_deg)
{
    Ring ring;
    for (int i = 0; i < sides; ++i) {
        float a = (rotation_deg + 360.0f * float(i) / float(sides)) * kDeg2Rad;
        ring.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return ring;
}

Ring star(Vec2 centre, float outer, float inner, int points, float rotation_deg)
{
    Ring ring;
    for (int i = 0; i < points * 2; ++i) {
        // Outer and inner vertices alternate, so 5 points give 10 vertices, 36 degrees apart.
        float r = i % 2 == 0 ? outer : inner;
        float a = (rotation_deg + 180.0f * float(i) / float(points)) * kDeg2Rad;
        ring.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return ring;
}

Ring petal(Vec2 base, Vec2 tip, float width, int segments)
{
    Vec2 axis = tip - base;
    float len = axis.length();
    if (len <= 0)
        return {};
    Vec2 u = axis / len, n{-u.y, u.x};
    Ring ring;
    // Two arcs: widest a little below the middle, pointed at the tip, round at the base.
    for (int i = 0; i <= segments; ++i) {
        float t = float(i) / float(segments);
        // Offset to one side of the axis. The sine and power product peaks at about 0.80 near t =
        // 0.44, so 0.62 makes both sides together about 0.99 of width.
        float w = std::sin(kPi * t) * std::pow(1 - t, 0.35f) * width * 0.62f;
        ring.push_back(base + u * (t * len) + n * w);
    }
    // The way back skips base and tip, which both sides share; 32 segments give 64 points.
    for (int i = segments - 1; i >= 1; --i) {
        float t = float(i) / float(segments);
        float w = std::sin(kPi * t) * std::pow(1 - t, 0.35f) * width * 0.62f;
        ring.push_back(base + u * (t * len) - n * w);
    }
    return ring;
}

Ring ring_sector(Vec2 centre, float inner, float outer, float from_deg, float to_deg, int segments)
{
    Ring ring;
    for (int i = 0; i <= segments; ++i) {
        float a = (from_deg + (to_deg - from_deg) * float(i) / float(segments)) * kDeg2Rad;
        ring.push_back({centre.x + outer * std::cos(a), centre.y + outer * std::sin(a)});
    }
    // The inner arc runs backwards so that the outline does not cross itself.
    for (int i = segments; i >= 0; --i) {
        float a = (from_deg + (to_deg - from_deg) * float(i) / float(segments)) * kDeg2Rad;
        if (inner > 0)
            ring.push_back({centre.x + inner * std::cos(a), centre.y + inner * std::sin(a)});
    }
    // Without an inner radius the sector is a pie slice, closed by one centre point instead of a
    // pile of equal ones.
    if (inner <= 0)
        ring.push_back(centre);
    return ring;
}

Ring heart(Vec2 centre, float size, int segments)
{
    Ring ring;
    for (int i = 0; i < segments; ++i) {
        float t = 2 * kPi * float(i) / float(segments);
        float x = 16 * std::pow(std::sin(t), 3.0f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        // x spans -16 to 16, so dividing by 32 makes the heart size wide; its lower tip lies 17/32
        // of size below centre.
        ring.push_back({centre.x + x * size / 32, centre.y + y * size / 32});
    }
    return ring;
}

Ring polar(Vec2 centre, std::function<float(float)> const& radius_at, int segments)
{
    Ring ring;
    for (int i = 0; i < segments; ++i) {
        float a = 2 * kPi * float(i) / float(segments);
        // The callback gets radians from 0 up to, but not including, 2 pi; unless its values meet
        // there, the outline closes with a jump.
        float r = radius_at(a);
        ring.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
    }
    return ring;
}

Ring bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, int segments)
{
    Ring line;
    for (int i = 0; i <= segments; ++i) {
        float t = float(i) / float(segments), u = 1 - t;
        line.push_back(a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t));
    }
    return line;
}

Ring band(Ring const& line, float width)
{
    Ring left, right;
    size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
        // The direction at a point runs from its previous to its next neighbour, clamped at the
        // ends: (0,0), (1,0), (1,1) gives (1,1) in the middle.
        Vec2 d = line[std::min(i + 1, n - 1)] - line[i == 0 ? 0 : i - 1];
        float len = d.length();
        // Coinciding neighbours give no direction, so a fixed normal avoids dividing by zero.
        Vec2 nrm = len > 0 ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
        left.push_back(line[i] + nrm * (width / 2));
        right.push_back(line[i] - nrm * (width / 2));
    }
    Ring ring = right;
    ring.insert(ring.end(), left.rbegin(), left.rend());
    return ring;
}

Ring transformed(Ring ring, Vec2 offset, float rotation_deg, float scale, Vec2 pivot)
{
    float a = rotation_deg * kDeg2Rad, c = std::cos(a), s = std::sin(a);
    for (auto& p : ring) {
        // Scale and rotation act about the pivot, and the offset is added unscaled: (2,0) about
        // (1,0), doubled, turned 90 degrees and offset by (5,0), lands on (6,2).
        Vec2 q = (p - pivot) * scale;
        p = pivot + Vec2{q.x * c - q.y * s, q.x * s + q.y * c} + offset;
    }
    return ring;
}

namespace {

float hash01(int x, int y, uint32_t seed)
{
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 24 bits fit a float exactly, and the divisor 2^24 - 1 makes both 0 and 1 reachable.
    return float(h & 0xffffff) / 16777215.0f;
}

float smooth(float t) { return t * t * (3 - 2 * t); }

} // namespace

float value_noise(Vec2 p, uint32_t seed)
{
    // floor, unlike a plain cast, keeps the fraction non-negative: -0.25 falls in cell -1 at 0.75.
    int x0 = int(std::floor(p.x)), y0 = int(std::floor(p.y));
    float fx = smooth(p.x - float(x0)), fy = smooth(p.y - float(y0));
    float a = hash01(x0, y0, seed), b = hash01(x0 + 1, y0, seed);
    float c = hash01(x0, y0 + 1, seed), d = hash01(x0 + 1, y0 + 1, seed);
    return engine::lerp(engine::lerp(a, b, fx), engine::lerp(c, d, fx), fy);
}

float fractal_noise(Vec2 p, uint32_t seed, int octaves)
{
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += value_noise(p, seed + uint32_t(i) * 17) * amp;
        norm += amp;
        p = p * 2.03f;
        amp *= 0.5f;
    }
    // Dividing by the summed weights, 0.9375 for 4 octaves, keeps the result in the range of
    // value_noise; octaves must be at least 1.
    return sum / norm;
}

} // namespace tools::picture::shapes
