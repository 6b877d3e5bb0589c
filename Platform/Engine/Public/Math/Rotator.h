// Engine layer: FRotator, pitch, yaw and roll in degrees.
// [x] Pitch, Yaw, Roll, Quaternion, Vector, RotateVector, arithmetic, ==, Equals, IsZero, ZeroRotator,
//     NormalizeAxis, ClampAxis, GetNormalized, ToString
// [ ] Euler conversions beyond the quaternion
#pragma once

#include "Math/Vector.h"

struct FQuat;

struct FRotator
{
    float Pitch = 0.0f;
    float Yaw = 0.0f;
    float Roll = 0.0f;

    static const FRotator ZeroRotator;

    constexpr FRotator() = default;
    constexpr FRotator(float InPitch, float InYaw, float InRoll) : Pitch(InPitch), Yaw(InYaw), Roll(InRoll) {}
    explicit FRotator(EForceInit) {}
    explicit FRotator(const FQuat& Quat);

    /** The rotation as a quaternion, by the engine's formula (half angles in radians). */
    FQuat Quaternion() const;
    /** The unit X axis turned by this rotation. */
    FVector Vector() const;
    FVector RotateVector(const FVector& V) const;

    constexpr FRotator operator+(const FRotator& R) const { return {Pitch + R.Pitch, Yaw + R.Yaw, Roll + R.Roll}; }
    constexpr FRotator operator-(const FRotator& R) const { return {Pitch - R.Pitch, Yaw - R.Yaw, Roll - R.Roll}; }
    constexpr FRotator operator*(float Scale) const { return {Pitch * Scale, Yaw * Scale, Roll * Scale}; }
    FRotator& operator+=(const FRotator& R)
    {
        Pitch += R.Pitch;
        Yaw += R.Yaw;
        Roll += R.Roll;
        return *this;
    }
    constexpr bool operator==(const FRotator& R) const { return Pitch == R.Pitch && Yaw == R.Yaw && Roll == R.Roll; }
    constexpr bool operator!=(const FRotator& R) const { return !(*this == R); }
    bool Equals(const FRotator& R, float Tolerance = KINDA_SMALL_NUMBER) const;
    bool IsZero() const { return Pitch == 0.0f && Yaw == 0.0f && Roll == 0.0f; }

    /** Angle into [0, 360). */
    static float ClampAxis(float Angle);
    /** Angle into (-180, 180]. */
    static float NormalizeAxis(float Angle);
    FRotator GetNormalized() const { return {NormalizeAxis(Pitch), NormalizeAxis(Yaw), NormalizeAxis(Roll)}; }

    FString ToString() const { return FString::Printf(TEXT("P=%f Y=%f R=%f"), Pitch, Yaw, Roll); }
};

inline const FRotator FRotator::ZeroRotator(0.0f, 0.0f, 0.0f);
