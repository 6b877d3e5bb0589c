/*
 * Checks the height field's sample-to-world mapping, its ray traces and the PNG loader that builds
 * such a field. Synthetic fields are made from local heights that are first turned into 16-bit
 * samples, so the tests pass through the same decoding as loaded data. Most expected hits are
 * worked out by hand from simple shapes; random rays are instead compared with a slow march that
 * relies only on surface height lookups. The PNG tests write small images into a temporary
 * directory, load them back and read heights at the vertices.
 */
#include "Geometry/HeightField.h"
#include "Geometry/HeightMapPng.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cmath>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace
{

using namespace fenwold::engine;

constexpr float tolerance = 1e-3f;

// Inverse of HeightField::LocalHeight: 0 becomes 32768 and 1 becomes 32896. Steps are 1/128, so
// other heights are rounded by up to 1/256. The input must stay within -256 to 32767/128, because
// the cast does not clamp.
std::uint16_t SampleForLocalZ(float localZ)
{
    return static_cast<std::uint16_t>(std::lround(localZ * 128.0f + 32768.0f));
}

/** A field whose local height at vertex (c, r) is heightAt(c, r). */
template <typename F> HeightField MakeField(int columns, int rows, HeightFieldPlacement placement, F heightAt)
{
    // Samples go in row by row with the column changing fastest. heightAt is called once per
    // vertex in that same order, which matters when it draws from a random generator.
    std::vector<std::uint16_t> samples;
    for (int r = 0; r < rows; ++r)
    {
        for (int c = 0; c < columns; ++c)
        {
            samples.push_back(SampleForLocalZ(heightAt(c, r)));
        }
    }
    return HeightField(columns, rows, samples, placement);
}

void ExpectNear(Vec3 actual, Vec3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(HeightField, MapsSamplesAsTheEngineDoes)
{
    EXPECT_EQ(HeightField::LocalHeight(32768), 0.0f);
    EXPECT_EQ(HeightField::LocalHeight(0), -256.0f);
    EXPECT_EQ(HeightField::LocalHeight(32768 + 128), 1.0f);
    // The local heights are 0, 1 in the first row and 2, 3 in the second. World height is 50 + 10
    // * local, so vertex (1, 0) gives 60 and vertex (1, 1) gives 80.
    const HeightField field =
        MakeField(2, 2, {{1000, 2000, 50}, {100, 200, 10}}, [](int c, int r) { return c + 2.0f * r; });
    EXPECT_NEAR(*field.SurfaceHeightAt(1100, 2000), 60.0f, tolerance);
    // This point lies on both far edges, 1000 + 100 and 2000 + 200, so the borders count as part
    // of the field. The next two lookups are one unit outside and must give no height.
    EXPECT_NEAR(*field.SurfaceHeightAt(1100, 2200), 80.0f, tolerance);
    EXPECT_FALSE(field.SurfaceHeightAt(999, 2100).has_value());
    EXPECT_FALSE(field.SurfaceHeightAt(1050, 2201).has_value());
}

TEST(HeightField, RejectsBadShapes)
{
    // In turn: a single column, which forms no cell; three samples where 2 x 2 needs four; and a
    // scale of zero along Y.
    EXPECT_THROW(HeightField(1, 5, std::vector<std::uint16_t>(5), {}), std::invalid_argument);
    EXPECT_THROW(HeightField(2, 2, std::vector<std::uint16_t>(3), {}), std::invalid_argument);
    EXPECT_THROW(HeightField(2, 2, std::vector<std::uint16_t>(4), {{}, {1, 0, 1}}), std::invalid_argument);
}

TEST(HeightField, VerticalRayOnASlopeHitsTheSurfaceWithItsNormal)
{
    // World z = x: a 45 degree slope rising along X.
    const HeightField field = MakeField(4, 4, {{0, 0, 0}, {100, 100, 100}}, [](int c, int) { return float(c); });
    const auto hit = field.Trace({150, 50, 1000}, {150, 50, -1000});
    ASSERT_TRUE(hit);
    // The ray falls 2000 units from z 1000 and meets the slope at z = x = 150, so the time is 850
    // / 2000 = 0.425.
    EXPECT_NEAR(hit->time, (1000.0f - 150.0f) / 2000.0f, 1e-5f);
    ExpectNear(hit->location, {150, 50, 150});
    ExpectNear(hit->normal, Normalized(Vec3{-1, 0, 1}));
    EXPECT_FALSE(hit->startPenetrating);
}

TEST(HeightField, EachCellHasTwoTrianglesSplitFromItsFirstToItsLastCorner)
{
    // Only the corner (1, 1) is raised: the triangle with u >= v rises along v, the other along u.
    const HeightField field =
        MakeField(2, 2, {{0, 0, 0}, {10, 20, 40}}, [](int c, int r) { return c == 1 && r == 1 ? 1.0f : 0.0f; });
    struct Case
    {
        float x, y, surfaceZ;
        Vec3 normal;
    };
    // The cell is 10 x 20 units and its raised corner is 40 high. At (7.5, 5), u = 0.75 and v =
    // 0.25, so z = 40 * 0.25 = 10 and the slope along Y is 40 / 20 = 2. At (2.5, 15), u = 0.25
    // gives z = 10 again, with a slope along X of 40 / 10 = 4.
    for (const Case& c : {Case{7.5f, 5.0f, 10.0f, Normalized(Vec3{0, -2, 1})},
                          Case{2.5f, 15.0f, 10.0f, Normalized(Vec3{-4, 0, 1})}, Case{10.0f, 20.0f, 40.0f, {}}})
    {
        const auto hit = field.Trace({c.x, c.y, 100}, {c.x, c.y, -100});
        ASSERT_TRUE(hit) << c.x << ", " << c.y;
        EXPECT_NEAR(hit->location.z, c.surfaceZ, tolerance);
        // The case at the raised corner has no expected normal, since both triangles meet there
        // and either could supply it; only its height is checked.
        if (c.normal.z != 0.0f)
        {
            ExpectNear(hit->normal, c.normal);
        }
    }
}

TEST(HeightField, MissesWhatDoesNotComeDownIntoTheSurfaceFromAbove)
{
    const HeightField field = MakeField(5, 5, {{0, 0, 0}, {100, 100, 100}}, [](int, int) { return 0.0f; });
    struct Case
    {
        const char* what;
        Vec3 start, end;
    };
    // The surface is z = 0 over X and Y 0..400. The slanted case crosses it at (200, 200), well
    // inside the field, and misses only because it comes from below.
    for (const Case& c :
         {Case{"outside the field", {-10, 50, 100}, {-10, 50, -100}},
          Case{"ends above the surface", {50, 50, 100}, {50, 50, 1}},
          Case{"rises from below", {50, 50, -100}, {50, 50, 100}},
          Case{"starts below, goes down", {50, 50, -1}, {50, 50, -100}},
          Case{"slants up through it", {10, 10, -50}, {390, 390, 50}}, Case{"zero length", {50, 50, 0}, {50, 50, 0}}})
    {
        EXPECT_FALSE(field.Trace(c.start, c.end).has_value()) << c.what;
    }
}

TEST(HeightField, StartBelowThenDownIntoARidgeHitsOnTheWayDown)
{
    // A ridge along X = 200: the segment rises out of the ground, then meets the ridge's rising flank.
    const HeightField field =
        MakeField(5, 2, {{0, 0, 0}, {100, 100, 1}}, [](int c, int) { return c == 2 ? 100.0f : 0.0f; });
    // The segment climbs 70 over 140 units of X, so z = -10 + (x - 50) / 2, and it leaves the
    // ground at x = 70. The flank is z = x - 100 from x = 100 on; the two are equal at x = 130, z
    // = 30. The upward crossing must not be reported, nor end the search.
    const auto hit = field.Trace({50, 50, -10}, {190, 50, 60});
    ASSERT_TRUE(hit);
    ExpectNear(hit->location, {130, 50, 30});
    ExpectNear(hit->normal, Normalized(Vec3{-1, 0, 1}));
}

/** First time at which the segment is below the surface, found by small steps. */
std::optional<float> MarchedHitTime(const HeightField& field, Vec3 start, Vec3 end, int steps)
{
    // A hit needs an earlier sample on or above the surface, so a segment that starts below it
    // yields nothing until it has come out.
    bool wasAbove = false;
    for (int i = 0; i <= steps; ++i)
    {
        const float t = float(i) / float(steps);
        const Vec3 p = start + t * (end - start);
        const auto surface = field.SurfaceHeightAt(p.x, p.y);
        if (!surface)
        {
            // Leaving the field forgets the earlier state. A segment that comes in below the
            // surface from the side therefore does not count as a hit.
            wasAbove = false;
            continue;
        }
        const bool above = p.z >= *surface;
        if (wasAbove && !above)
        {
            // This is the first sample already below the surface, so it can lie up to one step
            // after the true crossing.
            return t;
        }
        wasAbove = above;
    }
    return std::nullopt;
}

TEST(HeightField, SlantedRaysAgreeWithMarchingAlongThem)
{
    // One seeded generator supplies the heights first and the rays afterwards, so adding or
    // reordering draws changes every later ray.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> bump(-20.0f, 20.0f);
    // Bumps of -20..20 are scaled by 2 and raised by 5, giving world heights of about -35..45. The
    // ray ends span z -60..80 and 100 units beyond each side, so they fall above, below and
    // outside the field.
    const HeightField field = MakeField(17, 13, {{-300, 200, 5}, {50, 40, 2}}, [&](int, int) { return bump(random); });
    const Bounds3 bounds = field.WorldBounds();
    std::uniform_real_distribution<float> x(bounds.min.x - 100, bounds.max.x + 100);
    std::uniform_real_distribution<float> y(bounds.min.y - 100, bounds.max.y + 100);
    std::uniform_real_distribution<float> z(-60, 80);
    constexpr int steps = 20000;
    int hits = 0;
    for (int i = 0; i < 300; ++i)
    {
        // Braced initialisers are evaluated left to right, which fixes the order of the x, y and z
        // draws.
        const Vec3 start{x(random), y(random), z(random)};
        const Vec3 end{x(random), y(random), z(random)};
        const auto hit = field.Trace(start, end);
        const auto marched = MarchedHitTime(field, start, end, steps);
        // Both methods must agree on whether there is a hit at all, which also makes it valid to
        // dereference marched below.
        ASSERT_EQ(hit.has_value(), marched.has_value()) << "ray " << i;
        if (hit)
        {
            ++hits;
            // The march may be one step late; the extra half step leaves room for rounding.
            EXPECT_NEAR(hit->time, *marched, 1.5f / steps) << "ray " << i;
            EXPECT_NEAR(hit->location.z, *field.SurfaceHeightAt(hit->location.x, hit->location.y), 0.01f);
        }
    }
    // Without a minimum number of hits the test could pass on rays that all miss, never comparing
    // a time or location.
    EXPECT_GT(hits, 30);
}

class HeightMapPng : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The test's name is part of the path, so the tests of this fixture do not overwrite each
        // other's files.
        directory = std::filesystem::temp_directory_path() /
                    ("fenwold-heightmap-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(directory);
    }
    void TearDown() override { std::filesystem::remove_all(directory); }

    // Writes a grey image and returns its full path. The pixels are raw bytes, two per sample at
    // 16 bits with the high byte first. A failed encode is recorded but does not stop the test,
    // since a fatal assertion cannot be used in a function that returns a value.
    std::string Write(const std::string& name, const std::vector<unsigned char>& pixels, unsigned width,
                      unsigned height, unsigned bitDepth)
    {
        const std::string path = (directory / name).string();
        EXPECT_EQ(lodepng::encode(path, pixels, width, height, LCT_GREY, bitDepth), 0u);
        return path;
    }

    std::filesystem::path directory;
};

TEST_F(HeightMapPng, ReadsSixteenBitSamplesAsTheyAre)
{
    // Big-endian samples 32768, 33024 / 0, 65535.
    const std::string path = Write("sixteen.png", {0x80, 0x00, 0x81, 0x00, 0x00, 0x00, 0xFF, 0xFF}, 2, 2, 16);
    // With unit scale at the origin, world height equals local height and vertex (c, r) lies at x
    // = c, y = r. Sample 33024 is 256 above the middle, hence 256 / 128 = 2.
    const HeightMapLoad load = LoadHeightMapPng(path, {{0, 0, 0}, {1, 1, 1}});
    ASSERT_TRUE(load.field) << load.error;
    EXPECT_EQ(load.field->Columns(), 2);
    EXPECT_NEAR(*load.field->SurfaceHeightAt(0, 0), 0.0f, tolerance);
    EXPECT_NEAR(*load.field->SurfaceHeightAt(1, 0), 2.0f, tolerance);
    EXPECT_NEAR(*load.field->SurfaceHeightAt(0, 1), -256.0f, tolerance);
    EXPECT_NEAR(*load.field->SurfaceHeightAt(1, 1), 32767.0f / 128.0f, tolerance);
}

TEST_F(HeightMapPng, ScalesEightBitSamplesToSixteenBits)
{
    const std::string path = Write("eight.png", {0, 128, 255, 1}, 2, 2, 8);
    const HeightMapLoad load = LoadHeightMapPng(path, {{0, 0, 0}, {1, 1, 1}});
    ASSERT_TRUE(load.field) << load.error;
    EXPECT_NEAR(*load.field->SurfaceHeightAt(0, 0), HeightField::LocalHeight(0), tolerance);
    // The factor 257 maps 255 exactly to 65535, so white reaches the top of the range; 128 becomes
    // 32896, a local height of 1.
    EXPECT_NEAR(*load.field->SurfaceHeightAt(1, 0), HeightField::LocalHeight(128 * 257), tolerance);
    EXPECT_NEAR(*load.field->SurfaceHeightAt(0, 1), HeightField::LocalHeight(65535), tolerance);
}

TEST_F(HeightMapPng, ReportsFilesItCannotUse)
{
    // Nothing is written under this name. The error has to contain the path, so that a user can
    // tell which file failed.
    const std::string missing = (directory / "missing.png").string();
    const HeightMapLoad noFile = LoadHeightMapPng(missing, {});
    EXPECT_FALSE(noFile.field);
    EXPECT_NE(noFile.error.find(missing), std::string::npos);

    // This image is a valid PNG, but one pixel cannot form a cell; the error must state the
    // smallest size.
    const HeightMapLoad tooSmall = LoadHeightMapPng(Write("one.png", {7}, 1, 1, 8), {});
    EXPECT_FALSE(tooSmall.field);
    EXPECT_NE(tooSmall.error.find("2 x 2"), std::string::npos);
}

} // namespace
