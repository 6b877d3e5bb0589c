/*
 * Tests tracing lines through a CollisionScene of height fields and oriented boxes. Small scenes
 * pin down the closest hit, the shape ids and removal. A randomised test then runs the same rays
 * through the scene's grid and through a plain loop over the shapes, and expects identical
 * answers.
 */
#include "Geometry/CollisionScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace
{

using namespace fenwold::engine;

// One square cell at height z. A unit of height is 128 sample steps around 32768, so z = 1 gives
// 32896; z has to stay from -256 to just below 256 to fit 16 bits.
std::shared_ptr<const HeightField> FlatField(float z, float size)
{
    const std::uint16_t sample = static_cast<std::uint16_t>(32768 + z * 128);
    return std::make_shared<HeightField>(2, 2, std::vector<std::uint16_t>(4, sample),
                                         HeightFieldPlacement{{0, 0, 0}, {size, size, 1}});
}

// Location is the box's centre: at z = 50 with half size 50 it stands on 0 and its top is at 100.
OrientedBox BoxAt(Vec3 location, float halfSize)
{
    return OrientedBox({-halfSize, -halfSize, -halfSize}, {halfSize, halfSize, halfSize},
                       Transform{{}, location, {1, 1, 1}});
}

TEST(CollisionScene, ReportsTheClosestShapeAndItsId)
{
    CollisionScene scene(100.0f);
    const ShapeId ground = scene.AddHeightField(FlatField(0, 1000));
    const ShapeId box = scene.AddBox(BoxAt({500, 500, 50}, 50));

    const auto onBox = scene.Trace({500, 500, 600}, {500, 500, -600});
    ASSERT_TRUE(onBox);
    EXPECT_EQ(onBox->shape, box);
    EXPECT_NEAR(onBox->hit.location.z, 100.0f, 1e-3f);

    const auto onGround = scene.Trace({700, 500, 600}, {700, 500, -600});
    ASSERT_TRUE(onGround);
    EXPECT_EQ(onGround->shape, ground);
    // The ray falls from 600 to -600 and meets the ground at 0, halfway along.
    EXPECT_NEAR(onGround->hit.time, 0.5f, 1e-5f);

    // Stops 1 unit above the ground, so there is no hit.
    EXPECT_FALSE(scene.Trace({700, 500, 600}, {700, 500, 1}).has_value());
    EXPECT_FALSE(scene.Trace({700, 500, NAN}, {700, 500, -600}).has_value());
}

TEST(CollisionScene, RemovedShapesAreNoLongerHitAndIdsAreNotReused)
{
    CollisionScene scene(100.0f);
    const ShapeId ground = scene.AddHeightField(FlatField(0, 1000));
    const ShapeId first = scene.AddBox(BoxAt({500, 500, 50}, 50));
    EXPECT_TRUE(scene.Remove(first));
    // Removing the same id again, or one that was never given out, returns false and changes
    // nothing.
    EXPECT_FALSE(scene.Remove(first));
    EXPECT_FALSE(scene.Remove(12345));
    EXPECT_EQ(scene.Trace({500, 500, 600}, {500, 500, -600})->shape, ground);

    const ShapeId second = scene.AddBox(BoxAt({500, 500, 50}, 50));
    EXPECT_NE(second, first);
    EXPECT_EQ(scene.Trace({500, 500, 600}, {500, 500, -600})->shape, second);

    EXPECT_TRUE(scene.Remove(ground));
    // X = 700 lies outside the box, which spans 450 to 550, so with the ground gone nothing is
    // left to hit.
    EXPECT_FALSE(scene.Trace({700, 500, 600}, {700, 500, -600}).has_value());
    EXPECT_EQ(scene.ShapeCount(), 1u);
}

// The reference answer: traces every shape in turn without a grid.
struct BruteForce
{
    std::vector<std::pair<ShapeId, OrientedBox>> boxes;
    std::vector<std::pair<ShapeId, std::shared_ptr<const HeightField>>> fields;

    std::optional<SceneHit> Trace(Vec3 start, Vec3 end) const
    {
        std::optional<SceneHit> closest;
        const auto consider = [&](ShapeId id, const std::optional<TraceHit>& hit)
        {
            // At equal times the lower id wins, so the result does not depend on the order in
            // which shapes are visited. The scene has to break ties the same way.
            if (hit &&
                (!closest || hit->time < closest->hit.time || (hit->time == closest->hit.time && id < closest->shape)))
            {
                closest = SceneHit{*hit, id};
            }
        };
        for (const auto& [id, field] : fields)
        {
            consider(id, field->Trace(start, end));
        }
        for (const auto& [id, box] : boxes)
        {
            consider(id, box.Trace(start, end));
        }
        return closest;
    }
};

TEST(CollisionScene, GridAgreesWithTestingEveryShape)
{
    struct Case
    {
        const char* what;
        float cellSize;
        float maxHalfSize;
        float maxRayLength;
        bool vertical;
        // Agreement on rays that all miss would prove little, so each case demands a number of
        // real hits.
        int minimumHits;
    };
    for (const Case& c : {Case{"small boxes, long slanted rays", 50, 40, 3000, false, 500},
                          Case{"boxes over many cells", 20, 200, 2000, false, 500},
                          Case{"vertical rays", 100, 60, 1200, true, 500}, Case{"short rays", 100, 60, 30, false, 40}})
    {
        // Fixed seeds make a failing ray number reproducible.
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        CollisionScene scene(c.cellSize);
        BruteForce brute;
        std::mt19937 heights(3);
        std::vector<std::uint16_t> samples(33 * 33);
        for (auto& sample : samples)
        {
            // Offsets of -2000 to 1999 steps are heights within about 15.6 units of 0.
            sample = static_cast<std::uint16_t>(32768 + int(heights() % 4000) - 2000);
        }
        // 32 gaps of 62.5 units span -1000 to 1000. Boxes and rays reach further out, so places
        // beyond the field are covered too.
        auto field =
            std::make_shared<HeightField>(33, 33, samples, HeightFieldPlacement{{-1000, -1000, 0}, {62.5f, 62.5f, 1}});
        brute.fields.emplace_back(scene.AddHeightField(field), field);
        for (int i = 0; i < 300; ++i)
        {
            const float angle = unit(random) * 6.2831855f;
            const Quat rotation =
                Normalized(Quat{unit(random) - 0.5f, unit(random) - 0.5f, std::sin(angle), std::cos(angle)});
            const Vec3 location{unit(random) * 2200 - 1100, unit(random) * 2200 - 1100, unit(random) * 200 - 50};
            // The added 1 keeps boxes from becoming flat.
            const Vec3 half{1 + unit(random) * c.maxHalfSize, 1 + unit(random) * c.maxHalfSize, 1 + unit(random) * 40};
            const OrientedBox box(-half, half, Transform{rotation, location, {1, 1, 1}});
            brute.boxes.emplace_back(scene.AddBox(box), box);
        }
        // Removes the last 50 boxes from both sides, leaving 250, so that stale grid entries would
        // show up as wrong hits.
        for (int i = 0; i < 50; ++i)
        {
            const ShapeId id = brute.boxes.back().first;
            brute.boxes.pop_back();
            ASSERT_TRUE(scene.Remove(id));
        }
        int hits = 0;
        for (int i = 0; i < 2000; ++i)
        {
            const Vec3 start{unit(random) * 2400 - 1200, unit(random) * 2400 - 1200, unit(random) * 400 - 50};
            Vec3 direction = c.vertical
                                 ? Vec3{0, 0, -1}
                                 : Normalized(Vec3{unit(random) - 0.5f, unit(random) - 0.5f, unit(random) - 0.7f});
            const Vec3 end = start + direction * (unit(random) * c.maxRayLength);
            const auto expected = brute.Trace(start, end);
            const auto actual = scene.Trace(start, end);
            // An ASSERT, because the lines below read both results.
            ASSERT_EQ(actual.has_value(), expected.has_value()) << c.what << ", ray " << i;
            if (expected)
            {
                ++hits;
                EXPECT_EQ(actual->shape, expected->shape) << c.what << ", ray " << i;
                // Compared exactly: the grid may only choose which shapes to test, not alter the
                // hit time.
                EXPECT_EQ(actual->hit.time, expected->hit.time) << c.what << ", ray " << i;
            }
        }
        EXPECT_GE(hits, c.minimumHits) << c.what;
    }
}

} // namespace
