// Line traces against a landscape-sized height field with a thousand boxes in the scene.
#include "Geometry/CollisionScene.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{

using namespace fenwold::engine;

constexpr int fieldSize = 1009;
constexpr float fieldScale = 100.0f;

std::shared_ptr<const HeightField> RollingTerrain()
{
    std::vector<std::uint16_t> samples;
    // Row after row, 1,018,081 samples in all.
    samples.reserve(fieldSize * fieldSize);
    for (int r = 0; r < fieldSize; ++r)
    {
        for (int c = 0; c < fieldSize; ++c)
        {
            // The two waves add up to at most 6900 either way, so samples stay between 25868 and
            // 39668 and fit in 16 bits.
            const float hills =
                6000.0f * std::sin(c * 0.021f) * std::cos(r * 0.017f) + 900.0f * std::sin(c * 0.31f + r * 0.13f);
            samples.push_back(static_cast<std::uint16_t>(32768.0f + hills));
        }
    }
    return std::make_shared<HeightField>(fieldSize, fieldSize, samples,
                                         HeightFieldPlacement{{-50000, -50000, 0}, {fieldScale, fieldScale, 100}});
}

struct Level
{
    // Kept beside the scene because Rays needs the bare terrain's height, without the boxes.
    std::shared_ptr<const HeightField> terrain = RollingTerrain();
    CollisionScene scene;

    Level()
    {
        scene.AddHeightField(terrain);
        std::mt19937 random(5);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const Bounds3 bounds = terrain->WorldBounds();
        for (int i = 0; i < 1000; ++i)
        {
            const float x = bounds.min.x + unit(random) * (bounds.max.x - bounds.min.x);
            const float y = bounds.min.y + unit(random) * (bounds.max.y - bounds.min.y);
            // The result is dereferenced untested, so x and y must lie on the field; they are
            // drawn from its own bounds.
            const float z = *terrain->SurfaceHeightAt(x, y);
            // Used below as the half angle of a quaternion, so a range of 0 to pi covers a full
            // turn: 0.785 turns the box by 90 degrees.
            const float yaw = unit(random) * 3.14159265f;
            // Half sizes run from 50 to 300, and the box is centred on the surface, so part of it
            // is buried.
            const Vec3 half{50 + unit(random) * 250, 50 + unit(random) * 250, 50 + unit(random) * 250};
            scene.AddBox(
                OrientedBox(-half, half, Transform{{0, 0, std::sin(yaw), std::cos(yaw)}, {x, y, z}, {1, 1, 1}}));
        }
    }
};

const Level& TheLevel()
{
    // Built once, on first use, and shared by both benchmarks. RunTraces asks for it before its
    // loop, so the building is not timed.
    static const Level level;
    return level;
}

std::vector<std::pair<Vec3, Vec3>> Rays(bool vertical)
{
    const HeightField& terrain = *TheLevel().terrain;
    const Bounds3 bounds = terrain.WorldBounds();
    std::mt19937 random(9);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    std::vector<std::pair<Vec3, Vec3>> rays;
    // The count must stay a power of two, because RunTraces wraps its index with a mask.
    for (int i = 0; i < (1 << 20); ++i)
    {
        const float x = bounds.min.x + unit(random) * (bounds.max.x - bounds.min.x);
        const float y = bounds.min.y + unit(random) * (bounds.max.y - bounds.min.y);
        // Starting 600 above the ground with a length of 1200, a vertical ray ends 600 below it.
        const Vec3 start{x, y, *terrain.SurfaceHeightAt(x, y) + 600.0f};
        // The downward part is fixed at -0.5 before normalising, so a slanted ray drops at least
        // 1200 * 0.577, about 693. It also draws two more random numbers per ray, so the two sets
        // share only their first start point.
        const Vec3 direction =
            vertical ? Vec3{0, 0, -1} : Normalized(Vec3{unit(random) - 0.5f, unit(random) - 0.5f, -0.5f});
        rays.emplace_back(start, start + direction * 1200.0f);
    }
    return rays;
}

void RunTraces(benchmark::State& state, bool vertical)
{
    const CollisionScene& scene = TheLevel().scene;
    const auto rays = Rays(vertical);
    std::size_t next = 0;
    std::int64_t hits = 0;
    for (auto _ : state)
    {
        const auto& [start, end] = rays[next];
        // Equal to a remainder only because the size is a power of two.
        next = (next + 1) & (rays.size() - 1);
        const auto hit = scene.Trace(start, end);
        hits += hit.has_value();
        benchmark::DoNotOptimize(hit);
    }
    state.SetItemsProcessed(state.iterations());
    // Shows how much of the load is hits, since a miss and a hit may cost differently.
    state.counters["hit_fraction"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_VerticalTrace(benchmark::State& state)
{
    RunTraces(state, true);
}
BENCHMARK(BM_VerticalTrace);

void BM_SlantedTrace(benchmark::State& state)
{
    RunTraces(state, false);
}
BENCHMARK(BM_SlantedTrace);

} // namespace

BENCHMARK_MAIN();
