// Sphere casts into a picture cut into 2,000 block colliders of 100 triangles each (200,000 in
// all), as a tap on the painting view makes them. Target: a median of at most 1 ms per cast.

#include "engine/core/DeviceClock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

namespace {

using namespace engine;

constexpr int kColumns = 50, kRows = 40; // 2,000 blocks
constexpr float kBlock = 0.2f;           // picture 10 x 8 units
// Shared by the scene and the cast mask, so that taps look for the layer the pieces are on.
constexpr uint32_t kBlockLayer = 13;

// One block: a 5 x 10 patch of quads with a little relief, in its own local space.
std::shared_ptr<ColliderMesh const> block_mesh(std::mt19937& rng)
{
    // The relief of at most 0.002 units either way keeps the triangles of a block from all lying
    // in one plane.
    std::uniform_real_distribution<float> bump(-0.002f, 0.002f);
    std::vector<Vec3> pos;
    std::vector<uint32_t> idx;
    int const nx = 5, ny = 10;
    // Both bounds are inclusive, since 5 x 10 quads need 6 x 11 = 66 corner points.
    for (int y = 0; y <= ny; ++y)
        for (int x = 0; x <= nx; ++x)
            pos.push_back({x * kBlock / nx, y * kBlock / ny, bump(rng)});
    for (int y = 0; y < ny; ++y)
        for (int x = 0; x < nx; ++x) {
            // r is the length of a row of points, 6. The quad at x = 2, y = 1 starts at i = 8 and
            // gives the triangles 8, 9, 15 and 8, 15, 14, which share the diagonal and the same
            // winding.
            uint32_t i = uint32_t(y * (nx + 1) + x), r = uint32_t(nx + 1);
            idx.insert(idx.end(), {i, i + 1, i + r + 1, i, i + r + 1, i + r});
        }
    return std::make_shared<ColliderMesh const>(std::move(pos), std::move(idx));
}

struct Scene {
    Engine engine;
    std::vector<Vec3> taps;
    // In front of the picture's centre: scaled by 1.5 and shifted, the picture spans x from -2.5
    // to 12.5 and y from -2 to 10.
    Vec3 camera{5, 4, -20};

    Scene()
    {
        DeviceClock::set_simulated(true);
        std::mt19937 rng(1);
        // A zoomed picture root with two block layers, the pieces of each laid side by side.
        auto* root = GameObject::create("neonRoot");
        root->transform().set_local_scale({1.5f, 1.5f, 1.5f});
        root->transform().set_local_position({-2.5f, -2, 0});
        GameObject* layers[2] = {GameObject::create("layer0", root), GameObject::create("layer1", root)};
        for (int y = 0; y < kRows; ++y)
            for (int x = 0; x < kColumns; ++x) {
                // The layer index is 0 for rows 0 to 19 and 1 for rows 20 to 39: 19 * 2 / 40 = 0,
                // 20 * 2 / 40 = 1.
                auto* piece = GameObject::create(std::to_string(y * kColumns + x + 1), layers[y * 2 / kRows]);
                // A quarter of the pieces, 500 in a diagonal pattern, go on layer 14, which the
                // tap's mask leaves out. A tap in the middle of one finds nothing, as the 0.1
                // sphere does not reach past a block 0.3 units wide in the world.
                piece->set_layer((x + y) % 4 == 0 ? 14 : int(kBlockLayer));
                piece->transform().set_local_position({x * kBlock, y * kBlock, -0.002f});
                piece->add_component<MeshCollider>()->set_shared_mesh(block_mesh(rng));
            }
        std::uniform_real_distribution<float> ux(0, kColumns * kBlock), uy(0, kRows * kBlock);
        // The points are drawn in the picture's own space and stored in world space, so the root
        // must not be moved after this.
        for (int i = 0; i < 1024; ++i)
            taps.push_back(root->transform().transform_point({ux(rng), uy(rng), 0}));
    }

    std::optional<RaycastHit> tap(int i) const
    {
        // The index wraps round, so any non-negative i works: 1024 gives the first point again.
        Vec3 dir = (taps[size_t(i) % taps.size()] - camera).normalized();
        // The mask has just bit 13 set. The farthest corner of the picture is about 22 units from
        // the camera, well within the distance of 100.
        return Physics::sphere_cast(camera, 0.1f, dir, 100, 1u << kBlockLayer);
    }
};

Scene& scene()
{
    // One scene for the whole program, built on first use, so the colliders are not made again for
    // each benchmark or repetition.
    static Scene s;
    return s;
}

void BM_SphereCastTap(benchmark::State& state)
{
    Scene& s = scene();
    int i = 0, hits = 0;
    for (auto _ : state) {
        auto hit = s.tap(i++);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    // The max guards the division when no iteration has run.
    state.counters["hit_rate"] = double(hits) / double(std::max(i, 1));
}

void BM_SphereCastMiss(benchmark::State& state)
{
    Scene& s = scene();
    for (auto _ : state) {
        // Straight up from the camera, parallel to the picture and 20 units in front of it, so no
        // collider is met: the cost of finding nothing.
        auto hit = Physics::sphere_cast(s.camera, 0.1f, {0, 1, 0}, 100, 1u << kBlockLayer);
        benchmark::DoNotOptimize(hit);
    }
}

void BM_SphereCastAll(benchmark::State& state)
{
    Scene& s = scene();
    int i = 0;
    for (auto _ : state) {
        Vec3 dir = (s.taps[size_t(i++) % s.taps.size()] - s.camera).normalized();
        // Unlike tap, this takes all layers and gathers the hits along the whole way instead of
        // one.
        auto hits = Physics::sphere_cast_all(s.camera, 0.1f, dir, 100, kAllLayers);
        benchmark::DoNotOptimize(hits);
    }
}

} // namespace

BENCHMARK(BM_SphereCastTap)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
BENCHMARK(BM_SphereCastMiss)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereCastAll)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    // The target, measured cast by cast so the median is of single taps.
    Scene& s = scene();
    std::vector<double> us;
    for (int i = 0; i < 2000; ++i) {
        // The clock is read around each cast, so its own small cost is part of each sample. The
        // 2,000 casts go through the 1,024 points nearly twice.
        auto t0 = std::chrono::steady_clock::now();
        auto hit = s.tap(i);
        benchmark::DoNotOptimize(hit);
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    // The median needs just the middle element in its sorted place, index 1000 here, not a full
    // sort.
    std::nth_element(us.begin(), us.begin() + long(us.size() / 2), us.end());
    std::printf("physics_cast: median sphere cast over %zu colliders: %.1f us (target <= 1000 us)\n",
                Physics::collider_count(), us[us.size() / 2]);

    // Started after the target figure is printed, so a benchmark filter does not suppress it.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
