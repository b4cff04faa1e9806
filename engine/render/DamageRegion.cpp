/*
 * Keeps one byte per tile, a running count of the marked ones and a list of their indices that is
 * built on demand. A step that changes a flag also updates the count and drops the list, and the
 * next tile_list() call rebuilds it. reset() has to size the grid before rectangles can mark
 * anything, since they are clipped to its width and height.
 */
#include "engine/render/DamageRegion.h"

#include <algorithm>

namespace engine {

void DamageRegion::reset(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    // Rounds up so that a partial tile at the edge counts: a width of 130 gives (130 + 63) / 64 =
    // 3 tiles, the last one 2 pixels wide.
    m_tiles_x = (m_width + kTileSize - 1) / kTileSize;
    m_tiles_y = (m_height + kTileSize - 1) / kTileSize;
    m_tiles.assign(size_t(m_tiles_x) * size_t(m_tiles_y), 0);
    m_count = 0;
    m_list_valid = false;
}

void DamageRegion::clear()
{
    if (m_count == 0)
        return;
    std::fill(m_tiles.begin(), m_tiles.end(), uint8_t(0));
    m_count = 0;
    m_list_valid = false;
}

void DamageRegion::add(ScissorRect r)
{
    int x0 = std::max(r.x0, 0), y0 = std::max(r.y0, 0);
    int x1 = std::min(r.x1, m_width), y1 = std::min(r.y1, m_height);
    if (x0 >= x1 || y0 >= y1)
        return;
    // x1 and y1 are exclusive, so the last tile comes from x1 - 1: 0 to 64 marks tile 0 alone, 0
    // to 65 also tile 1.
    int tx0 = x0 >> kTileShift, tx1 = (x1 - 1) >> kTileShift;
    int ty0 = y0 >> kTileShift, ty1 = (y1 - 1) >> kTileShift;
    for (int ty = ty0; ty <= ty1; ++ty) {
        uint8_t* row = m_tiles.data() + size_t(ty) * size_t(m_tiles_x);
        for (int tx = tx0; tx <= tx1; ++tx) {
            if (!row[tx]) {
                row[tx] = 1;
                ++m_count;
                m_list_valid = false;
            }
        }
    }
}

void DamageRegion::add_all()
{
    if (full() || m_tiles.empty())
        return;
    std::fill(m_tiles.begin(), m_tiles.end(), uint8_t(1));
    m_count = tile_total();
    m_list_valid = false;
}

void DamageRegion::add(DamageRegion const& other)
{
    // Tile indices don't correspond between grids of different length, so a non-empty region of
    // that kind marks everything instead.
    if (other.m_tiles.size() != m_tiles.size()) {
        if (!other.empty())
            add_all();
        return;
    }
    for (size_t i = 0; i < m_tiles.size(); ++i) {
        if (other.m_tiles[i] && !m_tiles[i]) {
            m_tiles[i] = 1;
            ++m_count;
            m_list_valid = false;
        }
    }
}

bool DamageRegion::intersects(ScissorRect r) const
{
    int x0 = std::max(r.x0, 0), y0 = std::max(r.y0, 0);
    int x1 = std::min(r.x1, m_width), y1 = std::min(r.y1, m_height);
    if (m_count == 0 || x0 >= x1 || y0 >= y1)
        return false;
    for (int ty = y0 >> kTileShift; ty <= (y1 - 1) >> kTileShift; ++ty)
        for (int tx = x0 >> kTileShift; tx <= (x1 - 1) >> kTileShift; ++tx)
            if (has_tile(tx, ty))
                return true;
    return false;
}

ScissorRect DamageRegion::tile_rect(int tile) const
{
    int tx = tile % m_tiles_x, ty = tile / m_tiles_x;
    return {tx * kTileSize, ty * kTileSize, std::min((tx + 1) * kTileSize, m_width),
            std::min((ty + 1) * kTileSize, m_height)};
}

ScissorRect DamageRegion::bounds() const
{
    if (m_count == 0)
        return {0, 0, 0, 0};
    // Starts inside out so that the first marked tile sets all four edges; the count check above
    // ensures there is one.
    int tx0 = m_tiles_x, ty0 = m_tiles_y, tx1 = -1, ty1 = -1;
    for (int ty = 0; ty < m_tiles_y; ++ty) {
        for (int tx = 0; tx < m_tiles_x; ++tx) {
            if (!has_tile(tx, ty))
                continue;
            tx0 = std::min(tx0, tx);
            ty0 = std::min(ty0, ty);
            tx1 = std::max(tx1, tx);
            ty1 = std::max(ty1, ty);
        }
    }
    return {tx0 * kTileSize, ty0 * kTileSize, std::min((tx1 + 1) * kTileSize, m_width),
            std::min((ty1 + 1) * kTileSize, m_height)};
}

std::vector<int> const& DamageRegion::tile_list() const
{
    // A const call may write the cache here, and a reference returned earlier shows the new tiles
    // after the rebuild.
    if (!m_list_valid) {
        m_list.clear();
        for (int i = 0; i < tile_total(); ++i)
            if (m_tiles[size_t(i)])
                m_list.push_back(i);
        m_list_valid = true;
    }
    return m_list;
}

size_t DamageRegion::pixel_count() const
{
    size_t n = 0;
    for (int tile : tile_list()) {
        ScissorRect r = tile_rect(tile);
        n += size_t(r.x1 - r.x0) * size_t(r.y1 - r.y0);
    }
    return n;
}

} // namespace engine
