// Engine layer: FQuat, a rotation quaternion (X, Y, Z, W).
// [x] Identity, axis-angle constructor, FQuat(FRotator), * (product: B first, then A), RotateVector,
//     UnrotateVector, * FVector, Inverse, Size, SizeSquared, Normalize, GetNormalized, IsNormalized, Equals,
//     GetAxisX/Y/Z, Rotator, ToString
// [ ] slerp, swing-twist
#pragma once

#include "Math/Rotator.h"
#include "Math/Vector.h"

struct FQuat
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    float W = 0.0f;

    static const FQuat Identity;

    constexpr FQuat() = default;
    constexpr FQuat(float InX, float InY, float InZ, float InW) : X(InX), Y(InY), Z(InZ), W(InW) {}
    explicit constexpr FQuat(EForceInit) : W(1.0f) {}
    /** Rotation by AngleRad radians about Axis (expected to be unit length). */
    FQuat(const FVector& Axis, float AngleRad)
    {
        const float HalfAngle = 0.5f * AngleRad;
        float S;
        float C;
        FMath::SinCos(&S, &C, HalfAngle);
        X = S * Axis.X;
        Y = S * Axis.Y;
        Z = S * Axis.Z;
        W = C;
    }
    explicit FQuat(const FRotator& R) : FQuat(R.Quaternion()) {}

    /** Hamilton product: the result rotates by Q first, then by this. */
    constexpr FQuat operator*(const FQuat& Q) const
    {
        return {W * Q.X + X * Q.W + Y * Q.Z - Z * Q.Y, W * Q.Y - X * Q.Z + Y * Q.W + Z * Q.X,
                W * Q.Z + X * Q.Y - Y * Q.X + Z * Q.W, W * Q.W - X * Q.X - Y * Q.Y - Z * Q.Z};
    }
    FQuat& operator*=(const FQuat& Q) { return *this = *this * Q; }
    FVector operator*(const FVector& V) const { return RotateVector(V); }
    constexpr bool operator==(const FQuat& Q) const { return X == Q.X && Y == Q.Y && Z == Q.Z && W == Q.W; }
    constexpr bool operator!=(const FQuat& Q) const { return !(*this == Q); }

    FVector RotateVector(const FVector& V) const
    {
        const FVector Q(X, Y, Z);
        const FVector T = 2.0f * FVector::CrossProduct(Q, V);
        return V + (W * T) + FVector::CrossProduct(Q, T);
    }
    FVector UnrotateVector(const FVector& V) const { return Inverse().RotateVector(V); }
    constexpr FQuat Inverse() const { return {-X, -Y, -Z, W}; }

    float SizeSquared() const { return X * X + Y * Y + Z * Z + W * W; }
    float Size() const { return FMath::Sqrt(SizeSquared()); }
    bool IsNormalized() const { return FMath::Abs(1.0f - SizeSquared()) < 0.01f; }
    /** Unit length when the squared length is at least Tolerance, the identity otherwise (NaN included). */
    void Normalize(float Tolerance = SMALL_NUMBER)
    {
        const float SquareSum = SizeSquared();
        if (SquareSum >= Tolerance)
        {
            const float Scale = FMath::InvSqrt(SquareSum);
            X *= Scale;
            Y *= Scale;
            Z *= Scale;
            W *= Scale;
        }
        else
        {
            *this = Identity;
        }
    }
    FQuat GetNormalized(float Tolerance = SMALL_NUMBER) const
    {
        FQuat Result = *this;
        Result.Normalize(Tolerance);
        return Result;
    }
    bool Equals(const FQuat& Q, float Tolerance = KINDA_SMALL_NUMBER) const;

    FVector GetAxisX() const { return RotateVector(FVector(1.0f, 0.0f, 0.0f)); }
    FVector GetAxisY() const { return RotateVector(FVector(0.0f, 1.0f, 0.0f)); }
    FVector GetAxisZ() const { return RotateVector(FVector(0.0f, 0.0f, 1.0f)); }

    FRotator Rotator() const;
    FString ToString() const { return FString::Printf(TEXT("X=%.9f Y=%.9f Z=%.9f W=%.9f"), X, Y, Z, W); }
};

inline const FQuat FQuat::Identity(0.0f, 0.0f, 0.0f, 1.0f);
