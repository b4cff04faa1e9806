#pragma once
// DamageRegion: the part of a target that must be drawn again, as a set of the rasteriser's
// 64 x 64 pixel tiles. Retained drawing marks here what a change covers; the rasteriser, the
// compositor and the painters then touch only these tiles (Rasterizer::set_region), so a frame
// without a change draws nothing and a small change costs its tiles only. Pixels are in
// rows-top-first coordinates, as ScissorRect.

#include "engine/render/RasterTarget.h"

#include <cstdint>
#include <vector>

namespace engine {

class DamageRegion {
public:
    static constexpr int kTileShift = 6;
    static constexpr int kTileSize = 1 << kTileShift;

    DamageRegion() = default;
    DamageRegion(int width, int height) { reset(width, height); }

    // An empty region over a width x height target.
    void reset(int width, int height);
    void clear();

    int width() const { return m_width; }
    int height() const { return m_height; }
    int tiles_x() const { return m_tiles_x; }
    int tiles_y() const { return m_tiles_y; }
    int tile_total() const { return m_tiles_x * m_tiles_y; }

    // Marks the tiles the rectangle touches (clipped to the target).
    void add(ScissorRect r);
    void add_all();
    // Another region over a target of the same size.
    void add(DamageRegion const& other);

    bool empty() const { return m_count == 0; }
    bool full() const { return m_count == tile_total() && m_count > 0; }
    int tile_count() const { return m_count; }
    bool has_tile(int tile) const { return m_tiles[size_t(tile)] != 0; }
    bool has_tile(int tx, int ty) const { return m_tiles[size_t(ty * m_tiles_x + tx)] != 0; }
    bool intersects(ScissorRect r) const;
    // The pixels of one tile.
    ScissorRect tile_rect(int tile) const;
    // The smallest rectangle around the marked tiles (empty when none).
    ScissorRect bounds() const;
    // The marked tiles, in order.
    std::vector<int> const& tile_list() const;
    // Marked pixels, counting whole tiles clipped to the target.
    size_t pixel_count() const;

private:
    int m_width = 0;
    int m_height = 0;
    int m_tiles_x = 0;
    int m_tiles_y = 0;
    int m_count = 0;
    std::vector<uint8_t> m_tiles;
    mutable std::vector<int> m_list;
    mutable bool m_list_valid = false;
};

} // namespace engine
