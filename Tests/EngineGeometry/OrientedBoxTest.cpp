/*
 * Checks the world bounds and segment traces of a box that is scaled, turned and moved. The tests
 * share one constant box whose long side lies along world Y, so mixing up the axes or the order of
 * scale and rotation changes the results.
 */
#include "Geometry/OrientedBox.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

using namespace fenwold::engine;

constexpr float tolerance = 1e-3f;

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// A quaternion holds half the angle, hence 360 rather than 180: 90 degrees gives sine and cosine
// of 45 degrees.
Quat AboutZ(float degrees)
{
    const float half = degrees * std::numbers::pi_v<float> / 360.0f;
    return {0.0f, 0.0f, std::sin(half), std::cos(half)};
}

// A 100-unit cube at the origin, stretched to 200 along its X and turned 90 degrees about Z: it covers
// X -50..50, Y -100..100, Z -50..50 in the world, then moved up by 1000.
const OrientedBox turnedBox({-50, -50, -50}, {50, 50, 50}, Transform{AboutZ(90), {0, 0, 1000}, {2, 1, 1}});

TEST(OrientedBox, BoundsFollowRotationAndScale)
{
    const Bounds3 bounds = turnedBox.WorldBounds();
    ExpectNear(bounds.min, {-50, -100, 950});
    ExpectNear(bounds.max, {50, 100, 1050});
    // Swapped corners and a negative scale describe the same region, so the bounds must still come
    // out with min below max.
    const OrientedBox mirrored({50, 50, 50}, {-50, -50, -50}, Transform{AboutZ(90), {0, 0, 1000}, {-2, 1, 1}});
    ExpectNear(mirrored.WorldBounds().min, bounds.min);
}

TEST(OrientedBox, SegmentsEnterThroughTheNearestFace)
{
    struct Case
    {
        const char* what;
        Vec3 start, end;
        float time;
        Vec3 normal;
    };
    // Times are distance to the face over length: from above, (1200 - 1050) / 400 = 0.375. The
    // slanted segment passes X = -50 at 0.375 while still at z 1100, and comes down to the top at
    // 0.5, so the later of the two entries decides both time and normal.
    for (const Case& c : {Case{"from above", {10, 20, 1200}, {10, 20, 800}, 150.0f / 400.0f, {0, 0, 1}},
                          Case{"along +Y", {0, -500, 1000}, {0, 500, 1000}, 0.4f, {0, -1, 0}},
                          Case{"along -X", {100, 0, 1000}, {-100, 0, 1000}, 0.25f, {1, 0, 0}},
                          Case{"slanted onto the top", {-200, 0, 1250}, {200, 0, 850}, 0.5f, {0, 0, 1}}})
    {
        const auto hit = turnedBox.Trace(c.start, c.end);
        ASSERT_TRUE(hit) << c.what;
        EXPECT_NEAR(hit->time, c.time, 1e-5f) << c.what;
        ExpectNear(hit->location, c.start + c.time * (c.end - c.start));
        ExpectNear(hit->normal, c.normal);
        EXPECT_FALSE(hit->startPenetrating);
    }
}

TEST(OrientedBox, MissesBesideShortOfAndAlongTheBox)
{
    struct Case
    {
        const char* what;
        Vec3 start, end;
    };
    // X = 60 is outside the turned box but would be inside an unturned one, which reaches X = 100.
    // The segment that ends short stops one unit above the top at 1050. A zero-length segment is a
    // miss even inside the box.
    for (const Case& c :
         {Case{"beside the turned box", {60, 0, 1200}, {60, 0, 800}}, Case{"ends short", {0, 0, 1200}, {0, 0, 1051}},
          Case{"points away", {0, 0, 1200}, {0, 0, 1300}},
          Case{"runs alongside a face", {60, -200, 1000}, {60, 200, 1000}},
          Case{"zero length inside", {0, 0, 1000}, {0, 0, 1000}}})
    {
        EXPECT_FALSE(turnedBox.Trace(c.start, c.end).has_value()) << c.what;
    }
}

TEST(OrientedBox, StartInsideIsAnInitialOverlap)
{
    // Y = 90 is inside only because the stretched side points along Y. The hit stays at the start
    // with time 0, and its normal is opposite to the downward trace.
    const auto hit = turnedBox.Trace({0, 90, 1000}, {0, 90, 0});
    ASSERT_TRUE(hit);
    EXPECT_TRUE(hit->startPenetrating);
    EXPECT_EQ(hit->time, 0.0f);
    ExpectNear(hit->location, {0, 90, 1000});
    ExpectNear(hit->normal, {0, 0, 1});
}

} // namespace
