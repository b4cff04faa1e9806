// Region canvas.
// [SECTION] Filling
// [SECTION] Clean-up of the raster
// [SECTION] Boundary tracing
// [SECTION] Trace

#include "tools/picture/RegionCanvas.h"

#include "tools/picture/Stroke.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_map>

namespace tools::picture {

using engine::Vec2;

RegionCanvas::RegionCanvas(float width, float height, int pixels_wide, int background)
    : m_width(width), m_height(height)
{
    m_w = std::max(8, pixels_wide);
    m_h = std::max(8, int(std::lround(m_w * height / width)));
    m_sx = width / float(m_w);
    m_sy = height / float(m_h);
    m_ids.assign(size_t(m_w) * m_h, 0);
    m_colours.push_back(background);
}

// [SECTION] Filling -------------------------------------------------------------------------------

void RegionCanvas::scan_fill(std::span<Ring const> rings, uint32_t id, int64_t over)
{
    float lo_y = INFINITY, hi_y = -INFINITY;
    for (auto const& ring : rings) {
        for (Vec2 p : ring) {
            lo_y = std::min(lo_y, p.y);
            hi_y = std::max(hi_y, p.y);
        }
    }
    if (!(lo_y < hi_y))
        return;
    // Rows whose centre lies inside [lo_y, hi_y]; row 0 is the top.
    int row0 = std::max(0, int(std::floor(m_h - hi_y / m_sy - 0.5f)));
    int row1 = std::min(m_h - 1, int(std::ceil(m_h - lo_y / m_sy - 0.5f)));
    std::vector<float> xs;
    for (int row = row0; row <= row1; ++row) {
        float y = (m_h - row - 0.5f) * m_sy;
        xs.clear();
        for (auto const& ring : rings) {
            size_t n = ring.size();
            for (size_t i = 0, j = n ? n - 1 : 0; i < n; j = i++) {
                Vec2 a = ring[j], b = ring[i];
                if ((a.y > y) != (b.y > y)) {
                    float x = a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y);
                    xs.push_back(std::isfinite(x) ? std::clamp(x, -1.0f, m_width + 1) : -1.0f);
                }
            }
        }
        std::sort(xs.begin(), xs.end());
        uint32_t* line = m_ids.data() + size_t(row) * m_w;
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Pixels whose centre lies in [xs[k], xs[k+1]).
            int c0 = std::max(0, int(std::ceil(xs[k] / m_sx - 0.5f)));
            int c1 = std::min(m_w - 1, int(std::ceil(xs[k + 1] / m_sx - 0.5f)) - 1);
            for (int c = c0; c <= c1; ++c) {
                if (over < 0 || line[c] == uint32_t(over))
                    line[c] = id;
            }
        }
    }
}

int RegionCanvas::fill(std::span<Ring const> rings, int colour)
{
    uint32_t id = uint32_t(m_colours.size());
    m_colours.push_back(colour);
    scan_fill(rings, id);
    return int(id);
}

int RegionCanvas::fill_over(std::span<Ring const> rings, int colour, int over)
{
    uint32_t id = uint32_t(m_colours.size());
    m_colours.push_back(colour);
    scan_fill(rings, id, over);
    return int(id);
}

void RegionCanvas::fill_into(int shape, std::span<Ring const> rings)
{
    if (shape >= 0 && shape < int(m_colours.size()))
        scan_fill(rings, uint32_t(shape));
}

int RegionCanvas::fill_where(Vec2 lo, Vec2 hi, std::function<bool(Vec2)> const& inside, int colour)
{
    uint32_t id = uint32_t(m_colours.size());
    m_colours.push_back(colour);
    int x0 = std::max(0, int(std::floor(lo.x / m_sx))), x1 = std::min(m_w - 1, int(std::ceil(hi.x / m_sx)));
    int y0 = std::max(0, int(std::floor(m_h - hi.y / m_sy))), y1 = std::min(m_h - 1, int(std::ceil(m_h - lo.y / m_sy)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            if (inside(point_of(x, y)))
                m_ids[size_t(y) * m_w + x] = id;
        }
    }
    return int(id);
}

int RegionCanvas::fill_cells(Vec2 lo, Vec2 hi, int count, std::function<int(Vec2)> const& cell_at,
                             std::function<int(int)> const& colour_of)
{
    uint32_t first = uint32_t(m_colours.size());
    for (int k = 0; k < count; ++k)
        m_colours.push_back(colour_of(k));
    int x0 = std::max(0, int(std::floor(lo.x / m_sx))), x1 = std::min(m_w - 1, int(std::ceil(hi.x / m_sx)));
    int y0 = std::max(0, int(std::floor(m_h - hi.y / m_sy))), y1 = std::min(m_h - 1, int(std::ceil(m_h - lo.y / m_sy)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int cell = cell_at(point_of(x, y));
            if (cell >= 0 && cell < count)
                m_ids[size_t(y) * m_w + x] = first + uint32_t(cell);
        }
    }
    return int(first);
}

// [SECTION] Clean-up of the raster ------------------------------------------------------------------

namespace {

struct Raster {
    int w, h;
    std::vector<uint32_t>& ids;
    uint32_t& at(int x, int y) { return ids[size_t(y) * w + x]; }
};

// A pixel that shares its shape with none of its four neighbours takes the most common one.
void remove_specks(Raster r)
{
    for (int y = 1; y + 1 < r.h; ++y) {
        for (int x = 1; x + 1 < r.w; ++x) {
            uint32_t v = r.at(x, y);
            std::array<uint32_t, 4> n{r.at(x - 1, y), r.at(x + 1, y), r.at(x, y - 1), r.at(x, y + 1)};
            if (n[0] == v || n[1] == v || n[2] == v || n[3] == v)
                continue;
            uint32_t best = n[0];
            int best_count = 0;
            for (uint32_t c : n) {
                int count = int(std::count(n.begin(), n.end(), c));
                if (count > best_count) {
                    best = c;
                    best_count = count;
                }
            }
            r.at(x, y) = best;
        }
    }
}

// Two pixels of one shape that touch only at a corner would make a boundary that touches
// itself; joining them through one of the other two pixels keeps every traced ring simple.
void join_diagonals(Raster r)
{
    for (int pass = 0; pass < 16; ++pass) {
        bool changed = false;
        for (int y = 0; y + 1 < r.h; ++y) {
            for (int x = 0; x + 1 < r.w; ++x) {
                uint32_t a = r.at(x, y), b = r.at(x + 1, y), c = r.at(x, y + 1), d = r.at(x + 1, y + 1);
                if (a == d && b != a && c != a) {
                    r.at(x + 1, y) = a;
                    changed = true;
                } else if (b == c && a != b && d != b) {
                    r.at(x, y) = b;
                    changed = true;
                }
            }
        }
        if (!changed)
            break;
    }
}

struct Components {
    std::vector<int32_t> of;     // per pixel
    std::vector<uint32_t> shape; // per component
    std::vector<int32_t> start;  // pixel list offsets per component (size count + 1)
    std::vector<int32_t> pixels; // pixel indices grouped by component
    int count() const { return int(shape.size()); }
    int area(int c) const { return start[size_t(c) + 1] - start[size_t(c)]; }
};

Components label(Raster r)
{
    Components comps;
    size_t n = size_t(r.w) * r.h;
    comps.of.assign(n, -1);
    std::vector<int32_t> stack;
    for (size_t p = 0; p < n; ++p) {
        if (comps.of[p] >= 0)
            continue;
        int32_t id = int32_t(comps.shape.size());
        uint32_t s = r.ids[p];
        comps.shape.push_back(s);
        comps.of[p] = id;
        stack.push_back(int32_t(p));
        while (!stack.empty()) {
            int32_t q = stack.back();
            stack.pop_back();
            int x = q % r.w, y = q / r.w;
            auto visit = [&](int nx, int ny) {
                int32_t k = ny * r.w + nx;
                if (comps.of[size_t(k)] < 0 && r.ids[size_t(k)] == s) {
                    comps.of[size_t(k)] = id;
                    stack.push_back(k);
                }
            };
            if (x > 0)
                visit(x - 1, y);
            if (x + 1 < r.w)
                visit(x + 1, y);
            if (y > 0)
                visit(x, y - 1);
            if (y + 1 < r.h)
                visit(x, y + 1);
        }
    }
    comps.start.assign(comps.shape.size() + 1, 0);
    for (int32_t c : comps.of)
        ++comps.start[size_t(c) + 1];
    for (size_t i = 1; i < comps.start.size(); ++i)
        comps.start[i] += comps.start[i - 1];
    comps.pixels.resize(n);
    std::vector<int32_t> fill(comps.start.begin(), comps.start.end() - 1);
    for (size_t p = 0; p < n; ++p)
        comps.pixels[size_t(fill[size_t(comps.of[p])]++)] = int32_t(p);
    return comps;
}

// Gives every piece smaller than `min_area` to the neighbour it shares the longest edge with.
bool merge_small(Raster r, Components const& comps, int min_area)
{
    bool changed = false;
    std::unordered_map<int32_t, int> shared;
    for (int c = 0; c < comps.count(); ++c) {
        if (comps.area(c) >= min_area)
            continue;
        shared.clear();
        for (int32_t i = comps.start[size_t(c)]; i < comps.start[size_t(c) + 1]; ++i) {
            int32_t p = comps.pixels[size_t(i)];
            int x = p % r.w, y = p / r.w;
            auto look = [&](int nx, int ny) {
                if (nx < 0 || ny < 0 || nx >= r.w || ny >= r.h)
                    return;
                int32_t other = comps.of[size_t(ny) * r.w + nx];
                if (other != c)
                    ++shared[other];
            };
            look(x - 1, y);
            look(x + 1, y);
            look(x, y - 1);
            look(x, y + 1);
        }
        int32_t best = -1;
        int best_count = 0;
        for (auto [other, count] : shared) {
            if (count > best_count || (count == best_count && other < best)) {
                best = other;
                best_count = count;
            }
        }
        if (best < 0)
            continue;
        uint32_t to = comps.shape[size_t(best)];
        for (int32_t i = comps.start[size_t(c)]; i < comps.start[size_t(c) + 1]; ++i)
            r.ids[size_t(comps.pixels[size_t(i)])] = to;
        changed = true;
    }
    return changed;
}

// [SECTION] Boundary tracing ------------------------------------------------------------------------

// Directions on the pixel lattice (row down): east, north (up the screen), west, south. A
// traced edge keeps its piece on the left as seen with y up, so outlines run counter-clockwise
// and holes clockwise. Side k of a pixel is the edge walked in direction k.
constexpr int kDx[4] = {1, 0, -1, 0};
constexpr int kDy[4] = {0, -1, 0, 1};

struct Loop {
    std::vector<Vec2> midpoints; // lattice units, row down
    std::vector<int32_t> across; // per midpoint: the piece on the other side, -1 outside
};

Loop trace_loop(Components const& comps, int w, int h, int32_t pixel, int side, std::vector<uint8_t>& visited)
{
    int32_t const comp = comps.of[size_t(pixel)];
    auto piece = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h ? comps.of[size_t(y) * w + x] : -1; };
    int px = pixel % w, py = pixel / w;
    // Start vertex of each side's edge.
    constexpr int kStartX[4] = {0, 1, 1, 0};
    constexpr int kStartY[4] = {1, 1, 0, 0};
    int x = px + kStartX[side], y = py + kStartY[side];
    int const x0 = x, y0 = y, d0 = side;
    int d = side;
    Loop loop;
    do {
        // The pixel on the left of this edge owns it as side d; the one on the right is across.
        int l = (d + 1) & 3, r = (d + 3) & 3;
        int ox = x + (kDx[d] + kDx[l] - 1) / 2, oy = y + (kDy[d] + kDy[l] - 1) / 2;
        visited[size_t(oy) * w + ox] |= uint8_t(1u << d);
        loop.midpoints.push_back({x + kDx[d] * 0.5f, y + kDy[d] * 0.5f});
        loop.across.push_back(piece(x + (kDx[d] + kDx[r] - 1) / 2, y + (kDy[d] + kDy[r] - 1) / 2));
        x += kDx[d];
        y += kDy[d];
        bool ahead_left = piece(x + (kDx[d] + kDx[l] - 1) / 2, y + (kDy[d] + kDy[l] - 1) / 2) == comp;
        bool ahead_right = piece(x + (kDx[d] + kDx[r] - 1) / 2, y + (kDy[d] + kDy[r] - 1) / 2) == comp;
        if (!ahead_left)
            d = l;
        else if (ahead_right)
            d = r;
    } while (!(x == x0 && y == y0 && d == d0));
    return loop;
}

// Smooths the pixel staircase (closed) and converts it to picture units, y up.
Ring smooth_loop(std::vector<Vec2> pts, int passes, float sx, float sy, int h)
{
    size_t n = pts.size();
    std::vector<Vec2> tmp(n);
    for (int pass = 0; pass < passes && n >= 4; ++pass) {
        for (size_t i = 0; i < n; ++i)
            tmp[i] = (pts[(i + n - 1) % n] + pts[i] * 2 + pts[(i + 1) % n]) * 0.25f;
        pts.swap(tmp);
    }
    Ring ring;
    ring.reserve(n);
    for (Vec2 p : pts)
        ring.push_back({p.x * sx, (float(h) - p.y) * sy});
    return ring;
}

// Each boundary is drawn once: by the piece with the higher number, or by the piece itself at
// the picture's edge and next to uncoloured pieces. Runs end one point past their last edge
// so that neighbouring runs meet.
void add_line_art(Ring const& dense, std::vector<int32_t> const& across, int32_t self, Components const& comps,
                  std::vector<int> const& colours, TraceOptions const& options, float tolerance,
                  std::vector<Stroke>& out)
{
    size_t const n = dense.size();
    auto draws = [&](size_t i) {
        int32_t other = across[i];
        return other < 0 || other < self || colours[comps.shape[size_t(other)]] < 0;
    };
    size_t first_gap = n;
    for (size_t i = 0; i < n; ++i) {
        if (!draws(i)) {
            first_gap = i;
            break;
        }
    }
    if (first_gap == n) {
        out.push_back({simplify(dense, tolerance, true), true, options.line_width});
        return;
    }
    // Walk once round the loop starting at a gap, collecting the drawn runs.
    Ring run;
    for (size_t k = 1; k <= n; ++k) {
        size_t i = (first_gap + k) % n;
        if (draws(i)) {
            run.push_back(dense[i]);
            continue;
        }
        if (!run.empty()) {
            run.push_back(dense[i]);
            out.push_back({simplify(run, tolerance, false), false, options.line_width});
            run.clear();
        }
    }
}

} // namespace

// [SECTION] Trace -----------------------------------------------------------------------------------

TracedPicture RegionCanvas::trace(TraceOptions const& options)
{
    std::vector<uint32_t> ids = m_ids;
    Raster raster{m_w, m_h, ids};
    remove_specks(raster);
    Components comps;
    for (int round = 0;; ++round) {
        join_diagonals(raster);
        comps = label(raster);
        if (round == 3 || !merge_small(raster, comps, options.min_area_px))
            break;
    }

    TracedPicture out;
    std::vector<uint8_t> visited(ids.size(), 0);
    float const tolerance = options.tolerance_px * std::min(m_sx, m_sy);
    for (int c = 0; c < comps.count(); ++c) {
        int colour = m_colours[comps.shape[size_t(c)]];
        Region region;
        region.colour = colour;
        Ring outer;
        double outer_area = 0;
        for (int32_t i = comps.start[size_t(c)]; i < comps.start[size_t(c) + 1]; ++i) {
            int32_t p = comps.pixels[size_t(i)];
            int x = p % m_w, y = p / m_w;
            for (int side = 0; side < 4; ++side) {
                if (visited[size_t(p)] & (1u << side))
                    continue;
                // Side k borders the pixel walked into by turning right from direction k.
                int r = (side + 3) & 3;
                int nx = x + kDx[r], ny = y + kDy[r];
                bool same = nx >= 0 && ny >= 0 && nx < m_w && ny < m_h && comps.of[size_t(ny) * m_w + nx] == c;
                if (same)
                    continue;
                Loop loop = trace_loop(comps, m_w, m_h, p, side, visited);
                Ring dense = smooth_loop(loop.midpoints, options.smoothing_passes, m_sx, m_sy, m_h);
                if (colour >= 0)
                    add_line_art(dense, loop.across, c, comps, m_colours, options, tolerance, out.outlines);
                Ring ring = simplify(dense, tolerance, true);
                if (ring.size() < 3)
                    continue;
                double area = signed_area2(ring);
                if (area > 0) {
                    if (area > outer_area) {
                        if (!outer.empty())
                            region.rings.push_back(std::move(outer));
                        outer = std::move(ring);
                        outer_area = area;
                    }
                } else {
                    region.rings.push_back(std::move(ring));
                }
            }
        }
        if (colour < 0 || outer.empty())
            continue;
        // Only clockwise rings are holes; a stray second outline is dropped.
        std::erase_if(region.rings, [](Ring const& ring) { return signed_area2(ring) > 0; });
        region.rings.insert(region.rings.begin(), std::move(outer));
        out.regions.push_back(std::move(region));
    }
    return out;
}

} // namespace tools::picture
