#pragma once
// What the rasteriser draws into: a view of colour pixels (rows top first) and, optionally, a
// multisample colour buffer (4 samples per pixel, pixel after pixel) and a depth buffer (one
// float per sample, 0 near, 1 far). With 4 samples, a pixel whose `expanded` flag is 0 has all
// its samples equal to its pixel colour (the sample buffer is stale there); a flagged pixel's
// samples are the truth and its colour is their resolve, written at the end of each flush.

#include "engine/core/Math.h"
#include "engine/render/Image.h"

#include <climits>
#include <memory>
#include <vector>

namespace engine {

// A pixel rectangle in rows-top-first coordinates, upper bounds exclusive.
struct ScissorRect {
    int x0 = 0, y0 = 0, x1 = INT_MAX, y1 = INT_MAX;
    bool is_empty() const { return x0 >= x1 || y0 >= y1; }
    bool operator==(ScissorRect const&) const = default;
};

struct RasterTarget {
    int width = 0;
    int height = 0;
    int samples = 1; // 1 or 4
    Color32* pixels = nullptr;
    Color32* sample_colors = nullptr; // samples > 1 only
    uint8_t* expanded = nullptr;      // samples > 1 only, one flag per pixel
    float* depth = nullptr;           // optional, width * height * samples
    bool is_valid() const { return width > 0 && height > 0 && pixels; }
};

enum class DepthBuffer { None, Depth };

// Storage for the samples and depth of one target. The samples are allocated without being
// written and the flags zeroed by the allocator, so only the pages that draws reach become
// resident: a 4-sample display costs its flags and the samples of its edges, not four times its
// pixels.
class SampleBuffer {
public:
    // Keeps the allocations when nothing changes. Without memory for the samples, one sample.
    void prepare(int width, int height, int samples, DepthBuffer depth);
    RasterTarget view(Image& pixels);
    int samples() const { return m_samples; }
    bool has_depth() const { return !m_depth.empty(); }
    // After the pixels were written without the samples (a one-sample pass over the same image):
    // every pixel's samples count as its colour again.
    void forget_samples();
    // Gives the memory back; the next prepare() allocates again.
    void release();

private:
    struct Free {
        void operator()(void* p) const;
    };
    int m_samples = 1;
    size_t m_sample_count = 0;
    size_t m_pixel_count = 0;
    std::unique_ptr<Color32[], Free> m_colors;
    std::unique_ptr<uint8_t[], Free> m_expanded;
    std::vector<float> m_depth;
};

} // namespace engine
