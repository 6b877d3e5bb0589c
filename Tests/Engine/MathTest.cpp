/*
 * Pins down the conventions of the math types with small cases whose results can be worked out by
 * hand: axis directions, the order in which products apply, fallbacks for degenerate input, and
 * float-to-integer conversion. Rotations are checked through more than one route, such as
 * quaternion and matrix, so that the routes must agree. Two helpers compare quaternions and
 * vectors within a tolerance, while the direct comparisons use the types' own equality.
 */
#include "CoreMinimal.h"

#include <gtest/gtest.h>

namespace
{
// Compares component by component, so a quaternion and its negation count as different although
// they are the same rotation.
void ExpectQuat(const FQuat& Actual, const FQuat& Expected, float Tolerance = 1e-5f)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
    EXPECT_NEAR(Actual.W, Expected.W, Tolerance);
}

void ExpectVector(const FVector& Actual, const FVector& Expected, float Tolerance = 1e-5f)
{
    EXPECT_NEAR(Actual.X, Expected.X, Tolerance);
    EXPECT_NEAR(Actual.Y, Expected.Y, Tolerance);
    EXPECT_NEAR(Actual.Z, Expected.Z, Tolerance);
}
} // namespace

TEST(Rotator, YawBecomesAQuaternionAboutUp)
{
    // Sine and cosine of 45 degrees: a quaternion holds half the angle, so a yaw of 90 gives Z = W
    // = 0.7071.
    const float H = 0.70710678f;
    ExpectQuat(FRotator(0, 90, 0).Quaternion(), FQuat(0, 0, H, H));
    ExpectQuat(FRotator(0, 0, 0).Quaternion(), FQuat::Identity);
    // Yaw turns forward (X) to right (Y), and positive pitch on the next line lifts forward to up
    // (Z).
    ExpectVector(FRotator(0, 90, 0).Quaternion().RotateVector(FVector(1, 0, 0)), FVector(0, 1, 0));
    ExpectVector(FRotator(90, 0, 0).Quaternion().RotateVector(FVector(1, 0, 0)), FVector(0, 0, 1));
    // Positive roll turns Y down, as the engine's rotation matrix does.
    ExpectVector(FRotator(0, 0, 90).Quaternion().RotateVector(FVector(0, 1, 0)), FVector(0, 0, -1));
    ExpectVector(FRotationMatrix(FRotator(0, 0, 90)).GetUnitAxis(EAxis::Y), FVector(0, 0, -1));
}

TEST(Rotator, SurvivesTheRoundTripThroughAQuaternion)
{
    // The pitch of 89 stays short of 90, where yaw and roll turn about the same axis and cannot be
    // recovered separately.
    const FRotator Rotations[] = {{10, 20, 30}, {-45, 170, -5}, {0, -90, 0}, {89, 0, 0}};
    for (const FRotator& R : Rotations)
    {
        EXPECT_TRUE(R.Quaternion().Rotator().Equals(R, 1e-3f)) << *R.ToString();
    }
}

TEST(Quat, ProductAppliesTheRightOperandFirst)
{
    const FQuat Yaw = FRotator(0, 90, 0).Quaternion();
    // The angle is in radians. A positive turn about X takes Y to Z, the opposite of a positive
    // roll in FRotator.
    const FQuat Tilt = FQuat(FVector(1, 0, 0), PI / 2);
    // Tilt * Yaw: X turns to Y by the yaw, then the tilt about X lifts Y to Z.
    ExpectVector((Tilt * Yaw).RotateVector(FVector(1, 0, 0)), FVector(0, 0, 1));
    // In this order the tilt comes first and leaves X alone, then the yaw turns it to Y.
    ExpectVector((Yaw * Tilt).RotateVector(FVector(1, 0, 0)), FVector(0, 1, 0));
    ExpectQuat(Yaw * FQuat::Identity, Yaw);
}

TEST(Quat, AxisAngleAndSize)
{
    // Half of PI is 90 degrees, so the sine part is 1 and W is 0.
    const FQuat Q(FVector(0, 0, 1), PI);
    ExpectQuat(Q, FQuat(0, 0, 1, 0));
    EXPECT_NEAR(Q.Size(), 1.0f, 1e-6f);
    // The square root of 1 + 4 + 4 + 16 is 5.
    EXPECT_NEAR(FQuat(1, 2, 2, 4).Size(), 5.0f, 1e-6f);
}

TEST(Quat, NormalizeFallsBackToIdentityForTinyOrNaN)
{
    FQuat Scaled(0, 0, 2, 0);
    Scaled.Normalize();
    ExpectQuat(Scaled, FQuat(0, 0, 1, 0));

    // The squared length is 1e-10, below the limit, so the result is the identity instead of a
    // blown-up direction.
    FQuat Tiny(1e-5f, 0, 0, 0);
    Tiny.Normalize();
    EXPECT_EQ(Tiny, FQuat::Identity);

    // Comparisons with NaN are false, so a check written as "too small" would let this value
    // through to the division.
    FQuat NotANumber(std::nanf(""), 0, 0, 1);
    NotANumber.Normalize();
    EXPECT_EQ(NotANumber, FQuat::Identity);

    FQuat AboveTolerance(2e-4f, 0, 0, 0); // squared length 4e-8: kept
    AboveTolerance.Normalize();
    EXPECT_NEAR(AboveTolerance.X, 1.0f, 1e-4f);
}

TEST(RotationMatrix, UnitAxesFollowTheYaw)
{
    const FRotationMatrix Matrix(FRotator(-30, 90, 0));
    const FRotationMatrix YawOnly(FRotator(0, 90, 0));
    ExpectVector(YawOnly.GetUnitAxis(EAxis::X), FVector(0, 1, 0));
    ExpectVector(YawOnly.GetUnitAxis(EAxis::Y), FVector(-1, 0, 0));
    ExpectVector(YawOnly.GetUnitAxis(EAxis::Z), FVector(0, 0, 1));
    // The yaw turns forward to Y and the pitch then points it down: about (0, 0.866, -0.5).
    ExpectVector(Matrix.GetUnitAxis(EAxis::X), FRotator(-30, 90, 0).Vector());
    ExpectVector(Matrix.TransformVector(FVector(1, 0, 0)), FRotator(-30, 90, 0).Quaternion().GetAxisX());
}

TEST(Transform, AppliesScaleRotationThenTranslation)
{
    // For the point (1, 0, 0), the scale gives (2, 0, 0), the yaw (0, 2, 0) and the translation
    // (10, 2, 0).
    const FTransform T(FRotator(0, 90, 0), FVector(10, 0, 0), FVector(2, 2, 2));
    ExpectVector(T.TransformPosition(FVector(1, 0, 0)), FVector(10, 2, 0));
    ExpectVector(T.InverseTransformPosition(FVector(10, 2, 0)), FVector(1, 0, 0));
    const FTransform Shift(FVector(0, 0, 5));
    // A transform product applies the left operand first, unlike FQuat. Shifting first would also
    // scale the shift and give (10, 2, 10).
    ExpectVector((T * Shift).TransformPosition(FVector(1, 0, 0)), FVector(10, 2, 5));
    EXPECT_EQ(FTransform::Identity.GetScale3D(), FVector::OneVector);
}

TEST(Vector, NormalsCrossAndDot)
{
    EXPECT_EQ(FVector(3, 0, 4).GetSafeNormal(), FVector(0.6f, 0, 0.8f));
    // Too short to normalize: the result is the zero vector, not a unit vector along X.
    EXPECT_EQ(FVector(1e-5f, 0, 0).GetSafeNormal(), FVector::ZeroVector);
    EXPECT_EQ(FVector::UpVector ^ FVector::UpVector, FVector::ZeroVector);
    // The ^ operator is the cross product and | the dot product, here 4 + 10 + 18 = 32.
    EXPECT_EQ(FVector::ForwardVector ^ FVector::RightVector, FVector::UpVector);
    EXPECT_FLOAT_EQ(FVector(1, 2, 3) | FVector(4, 5, 6), 32.0f);
}

// Beyond int32 a plain conversion is undefined (x86 gives INT32_MIN, so 3e9 turned negative).
TEST(Math, WholeNumberConversionsSaturateBeyondInt32)
{
    constexpr int32 Max = 2147483647;
    // Written as a subtraction because 2147483648 does not fit an int, so its negation would have
    // a wider type.
    constexpr int32 Min = -2147483647 - 1;
    // Near 2^31 floats below it are 128 apart, so 2147483520 is the largest one that fits and must
    // come out unchanged, while the next one saturates. -2^31 itself fits exactly. NaN gives 0,
    // and -2.5 shows where the four functions differ.
    const struct
    {
        float Value;
        int32 Trunc;
        int32 Floor;
        int32 Ceil;
        int32 Round;
    } Cases[] = {
        {3e9f, Max, Max, Max, Max},
        {2147483648.0f, Max, Max, Max, Max},
        {2147483520.0f, 2147483520, 2147483520, 2147483520, 2147483520},
        {INFINITY, Max, Max, Max, Max},
        {-3e9f, Min, Min, Min, Min},
        {-2147483648.0f, Min, Min, Min, Min},
        {-INFINITY, Min, Min, Min, Min},
        {NAN, 0, 0, 0, 0},
        {-2.5f, -2, -3, -2, -2},
    };
    for (const auto& Case : Cases)
    {
        // Adds the input value to a failure message, since the checks below are shared by all
        // rows.
        SCOPED_TRACE(Case.Value);
        EXPECT_EQ(FMath::TruncToInt(Case.Value), Case.Trunc);
        EXPECT_EQ(FMath::FloorToInt(Case.Value), Case.Floor);
        EXPECT_EQ(FMath::CeilToInt(Case.Value), Case.Ceil);
        EXPECT_EQ(FMath::RoundToInt(Case.Value), Case.Round);
    }
}

TEST(Math, RoundsHalvesUpAndTruncatesTowardZero)
{
    EXPECT_EQ(FMath::RoundToInt(1.5f), 2);
    // A half goes toward positive infinity, not away from zero: -1.5 + 0.5 = -1, whose floor is
    // -1.
    EXPECT_EQ(FMath::RoundToInt(-1.5f), -1);
    EXPECT_EQ(FMath::TruncToInt(-2.7f), -2);
    EXPECT_EQ(FMath::Clamp(5, 0, 3), 3);
    // The axis is brought into the range around zero: 270 - 360 = -90.
    EXPECT_FLOAT_EQ(FRotator::NormalizeAxis(270.f), -90.f);
}
