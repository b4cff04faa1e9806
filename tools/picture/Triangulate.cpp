// Ear clipping with hole bridging.
// [SECTION] Node list
// [SECTION] Hole bridging
// [SECTION] Spatial index
// [SECTION] Ear clipping

#include "tools/picture/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tools::picture {

double signed_area2(Ring const& ring)
{
    double sum = 0;
    size_t n = ring.size();
    for (size_t i = 0, j = n ? n - 1 : 0; i < n; j = i++)
        sum += (double(ring[j].x) - ring[i].x) * (double(ring[j].y) + ring[i].y);
    return sum;
}

double ring_area(Ring const& ring) { return std::abs(signed_area2(ring)) * 0.5; }

namespace {

// [SECTION] Node list -------------------------------------------------------------------------

struct Node {
    double x, y;
    uint32_t index; // into the caller's points
    int prev, next;
    bool removed = false;
};

class Polygon {
public:
    std::vector<Node> nodes;

    // Appends a ring as a closed loop with the wanted winding; returns its first node.
    int add_ring(Ring const& ring, uint32_t first_index, bool counter_clockwise)
    {
        int n = int(ring.size());
        bool ccw = signed_area2(ring) > 0;
        int start = int(nodes.size());
        for (int k = 0; k < n; ++k) {
            int i = ccw == counter_clockwise ? k : n - 1 - k;
            nodes.push_back({ring[i].x, ring[i].y, first_index + uint32_t(i), 0, 0});
        }
        for (int k = 0; k < n; ++k) {
            nodes[start + k].prev = start + (k + n - 1) % n;
            nodes[start + k].next = start + (k + 1) % n;
        }
        return start;
    }

    int duplicate(int of)
    {
        Node copy = nodes[of];
        nodes.push_back(copy);
        return int(nodes.size()) - 1;
    }
};

double cross(Node const& a, Node const& b, Node const& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool same_point(Node const& a, Node const& b) { return a.x == b.x && a.y == b.y; }

// [SECTION] Hole bridging -----------------------------------------------------------------------

// Joins the hole loop that starts at `hole` into the outer loop through `outer` (a vertex the
// hole's rightmost vertex can see), by two coincident edges.
void splice(Polygon& poly, int outer, int hole)
{
    int outer2 = poly.duplicate(outer);
    int hole2 = poly.duplicate(hole);
    auto& N = poly.nodes;
    int outer_next = N[outer].next;
    int hole_prev = N[hole].prev;
    N[outer].next = hole;
    N[hole].prev = outer;
    N[hole2].next = outer2;
    N[outer2].prev = hole2;
    N[outer2].next = outer_next;
    N[outer_next].prev = outer2;
    N[hole_prev].next = hole2;
    N[hole2].prev = hole_prev;
}

bool inside_triangle(double ax, double ay, double bx, double by, double cx, double cy, double px, double py)
{
    double d1 = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    double d2 = (cx - bx) * (py - by) - (cy - by) * (px - bx);
    double d3 = (ax - cx) * (py - cy) - (ay - cy) * (px - cx);
    bool neg = d1 < 0 || d2 < 0 || d3 < 0;
    bool pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Whether p lies inside the corner of the loop at node b (between its two edges, on the
// interior side).
bool sector_contains(Polygon const& poly, int b, Node const& p)
{
    auto const& N = poly.nodes;
    Node const& a = N[N[b].prev];
    Node const& c = N[N[b].next];
    bool left_of_in = cross(a, N[b], p) >= 0;
    bool left_of_out = cross(N[b], c, p) >= 0;
    return cross(a, N[b], c) >= 0 ? left_of_in && left_of_out : left_of_in || left_of_out;
}

// Finds an outer vertex visible from the hole vertex m (Eberly's method): cast a ray towards +x,
// take the nearest edge hit, then the reflex vertex in the hit triangle closest in angle.
int find_bridge(Polygon const& poly, int outer_start, int m)
{
    auto const& N = poly.nodes;
    double const mx = N[m].x, my = N[m].y;
    double hit_x = std::numeric_limits<double>::infinity();
    int candidate = -1;
    int p = outer_start;
    do {
        int q = N[p].next;
        Node const& a = N[p];
        Node const& b = N[q];
        if (a.y != b.y && my >= std::min(a.y, b.y) && my <= std::max(a.y, b.y)) {
            double x = a.x + (my - a.y) * (b.x - a.x) / (b.y - a.y);
            if (x >= mx && x < hit_x) {
                hit_x = x;
                if (x == a.x && my == a.y)
                    candidate = p;
                else if (x == b.x && my == b.y)
                    candidate = q;
                else
                    candidate = a.x > b.x ? p : q;
            }
        }
        p = q;
    } while (p != outer_start);
    if (candidate < 0)
        return -1;
    Node const& c = N[candidate];
    if (c.x == hit_x && c.y == my)
        return candidate;

    // A vertex inside the triangle (m, hit, candidate) may hide the candidate; the reflex one
    // with the smallest angle to the ray is then visible instead.
    int chosen = candidate;
    double best_tan = std::numeric_limits<double>::infinity();
    double best_dist = std::numeric_limits<double>::infinity();
    p = outer_start;
    do {
        Node const& n = N[p];
        if (p != candidate && n.x >= mx && !(n.x == c.x && n.y == c.y)
            && inside_triangle(mx, my, hit_x, my, c.x, c.y, n.x, n.y) && cross(N[n.prev], n, N[n.next]) <= 0) {
            double dx = n.x - mx;
            double t = dx > 0 ? std::abs(my - n.y) / dx : std::numeric_limits<double>::max();
            double d = dx * dx + (my - n.y) * (my - n.y);
            if (t < best_tan || (t == best_tan && d < best_dist)) {
                chosen = p;
                best_tan = t;
                best_dist = d;
            }
        }
        p = N[p].next;
    } while (p != outer_start);

    // Several bridges may meet at one point; join at the copy whose corner opens towards m,
    // or the new bridge would cross an earlier one.
    Node const& at = N[chosen];
    p = outer_start;
    do {
        if (same_point(N[p], at) && sector_contains(poly, p, N[m]))
            return p;
        p = N[p].next;
    } while (p != outer_start);
    return chosen;
}

// [SECTION] Spatial index -----------------------------------------------------------------------

// A uniform grid over the nodes so the ear test only looks at nodes near the candidate ear.
class Grid {
public:
    Grid(std::vector<Node> const& nodes)
    {
        double min_x = std::numeric_limits<double>::infinity(), min_y = min_x;
        double max_x = -min_x, max_y = -min_x;
        for (auto const& n : nodes) {
            min_x = std::min(min_x, n.x);
            max_x = std::max(max_x, n.x);
            min_y = std::min(min_y, n.y);
            max_y = std::max(max_y, n.y);
        }
        m_min_x = min_x;
        m_min_y = min_y;
        int side = std::max(1, int(std::sqrt(double(nodes.size()) / 2)));
        m_cols = m_rows = side;
        m_cell_w = std::max((max_x - min_x) / side, 1e-12);
        m_cell_h = std::max((max_y - min_y) / side, 1e-12);
        m_cells.assign(size_t(m_cols) * m_rows, {});
        for (int i = 0; i < int(nodes.size()); ++i)
            m_cells[cell(nodes[i].x, nodes[i].y)].push_back(i);
    }

    template<typename Fn>
    bool any_in(double x0, double y0, double x1, double y1, Fn&& fn) const
    {
        int c0 = col(x0), c1 = col(x1), r0 = row(y0), r1 = row(y1);
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                for (int i : m_cells[size_t(r) * m_cols + c]) {
                    if (fn(i))
                        return true;
                }
            }
        }
        return false;
    }

private:
    int col(double x) const { return std::clamp(int((x - m_min_x) / m_cell_w), 0, m_cols - 1); }
    int row(double y) const { return std::clamp(int((y - m_min_y) / m_cell_h), 0, m_rows - 1); }
    size_t cell(double x, double y) const { return size_t(row(y)) * m_cols + col(x); }

    double m_min_x = 0, m_min_y = 0, m_cell_w = 1, m_cell_h = 1;
    int m_cols = 1, m_rows = 1;
    std::vector<std::vector<int>> m_cells;
};

// [SECTION] Ear clipping ------------------------------------------------------------------------

enum class EarTest { Strict, IgnoreNeighbours, Any };

bool is_ear(Polygon const& poly, Grid const& grid, int b, EarTest test)
{
    auto const& N = poly.nodes;
    Node const& A = N[N[b].prev];
    Node const& B = N[b];
    Node const& C = N[N[b].next];
    if (cross(A, B, C) <= 0)
        return false;
    if (test == EarTest::Any)
        return true;
    double x0 = std::min({A.x, B.x, C.x}), x1 = std::max({A.x, B.x, C.x});
    double y0 = std::min({A.y, B.y, C.y}), y1 = std::max({A.y, B.y, C.y});
    int const a_id = B.prev, c_id = B.next;
    return !grid.any_in(x0, y0, x1, y1, [&](int i) {
        Node const& P = N[i];
        if (P.removed || i == a_id || i == b || i == c_id)
            return false;
        if (same_point(P, A) || same_point(P, B) || same_point(P, C))
            return false;
        if (!inside_triangle(A.x, A.y, B.x, B.y, C.x, C.y, P.x, P.y))
            return false;
        if (test == EarTest::IgnoreNeighbours) {
            // Only a point strictly inside blocks the ear.
            double d1 = cross(A, B, P), d2 = cross(B, C, P), d3 = cross(C, A, P);
            return d1 > 1e-12 && d2 > 1e-12 && d3 > 1e-12;
        }
        return true;
    });
}

} // namespace

std::vector<uint32_t> triangulate(std::span<Ring const> rings)
{
    std::vector<uint32_t> out;
    if (rings.empty() || rings[0].size() < 3)
        return out;

    Polygon poly;
    uint32_t first = 0;
    int outer = poly.add_ring(rings[0], 0, true);
    first = uint32_t(rings[0].size());

    struct Hole {
        int start;
        int rightmost;
    };
    std::vector<Hole> holes;
    for (size_t h = 1; h < rings.size(); ++h) {
        if (rings[h].size() < 3) {
            first += uint32_t(rings[h].size());
            continue;
        }
        int start = poly.add_ring(rings[h], first, false);
        first += uint32_t(rings[h].size());
        int right = start;
        for (int i = start; i < start + int(rings[h].size()); ++i) {
            auto const& n = poly.nodes[i];
            auto const& r = poly.nodes[right];
            if (n.x > r.x || (n.x == r.x && n.y < r.y))
                right = i;
        }
        holes.push_back({start, right});
    }
    std::sort(holes.begin(), holes.end(),
              [&](Hole const& a, Hole const& b) { return poly.nodes[a.rightmost].x > poly.nodes[b.rightmost].x; });
    for (auto const& hole : holes) {
        int bridge = find_bridge(poly, outer, hole.rightmost);
        if (bridge < 0)
            continue; // a hole outside the outline: leave it out
        splice(poly, bridge, hole.rightmost);
    }

    Grid grid(poly.nodes);
    int count = 0;
    for (int p = outer;;) {
        ++count;
        p = poly.nodes[p].next;
        if (p == outer)
            break;
    }
    out.reserve(size_t(std::max(0, count - 2)) * 3);

    auto& N = poly.nodes;
    auto remove = [&](int b) {
        N[b].removed = true;
        N[N[b].prev].next = N[b].next;
        N[N[b].next].prev = N[b].prev;
        --count;
    };
    auto emit = [&](int b) {
        out.push_back(N[N[b].prev].index);
        out.push_back(N[b].index);
        out.push_back(N[N[b].next].index);
    };

    int current = outer;
    int stalled = 0;
    EarTest test = EarTest::Strict;
    while (count > 3) {
        int a = N[current].prev, c = N[current].next;
        double turn = cross(N[a], N[current], N[c]);
        if (same_point(N[current], N[c]) || turn == 0) {
            // A repeated point or a straight run adds no area: drop it.
            remove(current);
            current = c;
            stalled = 0;
            continue;
        }
        if (is_ear(poly, grid, current, test)) {
            emit(current);
            remove(current);
            current = N[c].next; // skipping ahead keeps the triangles from fanning
            stalled = 0;
            test = EarTest::Strict;
            continue;
        }
        current = c;
        if (++stalled > count) {
            // A full turn without an ear: relax the test, then fall back to any vertex.
            stalled = 0;
            if (test == EarTest::Strict) {
                test = EarTest::IgnoreNeighbours;
            } else if (test == EarTest::IgnoreNeighbours) {
                test = EarTest::Any;
            } else {
                emit(current);
                int next = N[current].next;
                remove(current);
                current = next;
            }
        }
    }
    if (count == 3 && cross(N[N[current].prev], N[current], N[N[current].next]) > 0)
        emit(current);
    return out;
}

} // namespace tools::picture
