/*
 * Compares quaternions as rotations and converts a unit quaternion to pitch, yaw and roll in
 * degrees.
 */
#include "Math/Quat.h"

bool FQuat::Equals(const FQuat& Q, float Tolerance) const
{
    const bool bSame = FMath::Abs(X - Q.X) <= Tolerance && FMath::Abs(Y - Q.Y) <= Tolerance &&
                       FMath::Abs(Z - Q.Z) <= Tolerance && FMath::Abs(W - Q.W) <= Tolerance;
    // Negating all four components leaves the rotation unchanged, so (0, 0, 0, 1) equals (0, 0, 0,
    // -1).
    const bool bNegated = FMath::Abs(X + Q.X) <= Tolerance && FMath::Abs(Y + Q.Y) <= Tolerance &&
                          FMath::Abs(Z + Q.Z) <= Tolerance && FMath::Abs(W + Q.W) <= Tolerance;
    return bSame || bNegated;
}

FRotator FQuat::Rotator() const
{
    // For a unit quaternion this is half the sine of the pitch, reaching 0.5 when pointing
    // straight up. The threshold is met at about 89.9 degrees.
    const float SingularityTest = Z * X - W * Y;
    const float YawY = 2.f * (W * Z + X * Y);
    const float YawX = 1.f - 2.f * (FMath::Square(Y) + FMath::Square(Z));
    const float SingularityThreshold = 0.4999995f;
    const float RadToDeg = 180.f / PI;

    FRotator Result;
    Result.Yaw = FMath::Atan2(YawY, YawX) * RadToDeg;
    if (SingularityTest < -SingularityThreshold)
    {
        Result.Pitch = -90.f;
        // Near a pole, yaw and roll turn about the same line, so only their combination is known;
        // roll takes what the chosen yaw leaves over.
        Result.Roll = FRotator::NormalizeAxis(-Result.Yaw - (2.f * FMath::Atan2(X, W) * RadToDeg));
    }
    else if (SingularityTest > SingularityThreshold)
    {
        Result.Pitch = 90.f;
        Result.Roll = FRotator::NormalizeAxis(Result.Yaw - (2.f * FMath::Atan2(X, W) * RadToDeg));
    }
    else
    {
        Result.Pitch = FMath::Asin(2.f * SingularityTest) * RadToDeg;
        Result.Roll =
            FMath::Atan2(-2.f * (W * X + Y * Z), 1.f - 2.f * (FMath::Square(X) + FMath::Square(Y))) * RadToDeg;
    }
    return Result;
}
