#pragma once
// Shape helpers for authoring sample pictures: closed rings in picture units (y up), sampled
// finely enough that the traced outlines stay smooth.

#include "tools/picture/Triangulate.h"

#include <cstdint>
#include <functional>

namespace tools::picture::shapes {

using engine::Vec2;

Ring circle(Vec2 centre, float radius, int segments = 96);
Ring ellipse(Vec2 centre, Vec2 radii, float rotation_deg = 0, int segments = 96);
Ring rect(Vec2 lo, Vec2 hi);
Ring rounded_rect(Vec2 lo, Vec2 hi, float radius, int corner_segments = 8);
Ring regular_polygon(Vec2 centre, float radius, int sides, float rotation_deg = 0);
Ring star(Vec2 centre, float outer, float inner, int points, float rotation_deg = 90);
// A pointed leaf or petal from `base` to `tip`, `width` at its widest.
Ring petal(Vec2 base, Vec2 tip, float width, int segments = 32);
// The part of an annulus between two angles (degrees, counter-clockwise).
Ring ring_sector(Vec2 centre, float inner, float outer, float from_deg, float to_deg, int segments = 24);
Ring heart(Vec2 centre, float size, int segments = 96);
// A closed curve r(angle) around the centre.
Ring polar(Vec2 centre, std::function<float(float)> const& radius_at, int segments = 180);
// A cubic Bezier (open) sampled into a polyline.
Ring bezier(Vec2 a, Vec2 b, Vec2 c, Vec2 d, int segments = 24);
// The band of `width` around an open polyline, as a closed ring.
Ring band(Ring const& line, float width);

Ring transformed(Ring ring, Vec2 offset, float rotation_deg = 0, float scale = 1, Vec2 pivot = {});

// Deterministic pseudo-random numbers so pictures come out the same on every build.
class Random {
public:
    explicit Random(uint32_t seed) : m_state(seed * 2654435761u + 1) {}
    uint32_t next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }
    float uniform(float lo = 0, float hi = 1) { return lo + (hi - lo) * float(next() >> 8) / 16777216.0f; }
    int below(int n) { return int(next() % uint32_t(n)); }

private:
    uint32_t m_state;
};

// Smooth value noise in [0, 1].
float value_noise(Vec2 p, uint32_t seed);
float fractal_noise(Vec2 p, uint32_t seed, int octaves = 4);

} // namespace tools::picture::shapes
