/*
 * Converts angles in degrees to a quaternion, a direction or a rotated vector, and wraps angles
 * into a standard range.
 */
#include "Math/Rotator.h"

#include "Math/Quat.h"

FRotator::FRotator(const FQuat& Quat) : FRotator(Quat.Rotator()) {}

FQuat FRotator::Quaternion() const
{
    // Quaternions use half angles, so this factor both halves and converts to radians: a pitch of
    // 90 goes in as 45 degrees.
    const float DivideBy2 = PI / 180.f / 2.f;
    float SP, SY, SR;
    float CP, CY, CR;
    FMath::SinCos(&SP, &CP, Pitch * DivideBy2);
    FMath::SinCos(&SY, &CY, Yaw * DivideBy2);
    FMath::SinCos(&SR, &CR, Roll * DivideBy2);
    return FQuat(CR * SP * SY - SR * CP * CY, -CR * SP * CY - SR * CP * SY, CR * CP * SY - SR * SP * CY,
                 CR * CP * CY + SR * SP * SY);
}

FVector FRotator::Vector() const
{
    float CP, SP, CY, SY;
    FMath::SinCos(&SP, &CP, FMath::DegreesToRadians(Pitch));
    FMath::SinCos(&SY, &CY, FMath::DegreesToRadians(Yaw));
    return FVector(CP * CY, CP * SY, SP);
}

FVector FRotator::RotateVector(const FVector& V) const
{
    return Quaternion().RotateVector(V);
}

bool FRotator::Equals(const FRotator& R, float Tolerance) const
{
    // The wrapped difference is compared, so 359 and -1 match: their difference of 360 becomes 0.
    return FMath::Abs(NormalizeAxis(Pitch - R.Pitch)) <= Tolerance &&
           FMath::Abs(NormalizeAxis(Yaw - R.Yaw)) <= Tolerance && FMath::Abs(NormalizeAxis(Roll - R.Roll)) <= Tolerance;
}

float FRotator::ClampAxis(float Angle)
{
    // Fmod keeps the sign of its input, so -450 gives -90 and the next line lifts it to 270.
    Angle = FMath::Fmod(Angle, 360.f);
    return Angle < 0.f ? Angle + 360.f : Angle;
}

float FRotator::NormalizeAxis(float Angle)
{
    Angle = ClampAxis(Angle);
    // 270 becomes -90, while exactly 180 stays 180.
    return Angle > 180.f ? Angle - 360.f : Angle;
}
