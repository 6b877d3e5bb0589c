// Engine layer: FVector2D.
// [x] X, Y, arithmetic, ==, Size, SizeSquared, DotProduct, ZeroVector, UnitVector, ToString
// [ ] rotation, intrinsics
#pragma once

#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"

// Two-float counterpart of FVector for planar values, with the same split between operators that
// return new values and compound assignments that change the vector in place. Size takes the root
// of SizeSquared, and Equals compares each axis within a tolerance where == is exact. FVector has
// a constructor that takes one of these plus a Z.
struct FVector2D
{
    float X = 0.0f;
    float Y = 0.0f;

    static const FVector2D ZeroVector;
    static const FVector2D UnitVector;

    constexpr FVector2D() = default;
    constexpr FVector2D(float InX, float InY) : X(InX), Y(InY) {}
    explicit FVector2D(EForceInit) {}

    constexpr FVector2D operator+(const FVector2D& V) const { return {X + V.X, Y + V.Y}; }
    constexpr FVector2D operator-(const FVector2D& V) const { return {X - V.X, Y - V.Y}; }
    constexpr FVector2D operator*(float Scale) const { return {X * Scale, Y * Scale}; }
    // A zero Scale is not caught and yields infinities or NaN.
    constexpr FVector2D operator/(float Scale) const { return {X / Scale, Y / Scale}; }
    constexpr FVector2D operator-() const { return {-X, -Y}; }
    FVector2D& operator+=(const FVector2D& V)
    {
        X += V.X;
        Y += V.Y;
        return *this;
    }
    FVector2D& operator-=(const FVector2D& V)
    {
        X -= V.X;
        Y -= V.Y;
        return *this;
    }
    constexpr bool operator==(const FVector2D& V) const { return X == V.X && Y == V.Y; }
    constexpr bool operator!=(const FVector2D& V) const { return !(*this == V); }

    float SizeSquared() const { return X * X + Y * Y; }
    // For (3,4) the squared size is 25 and the result 5; SizeSquared alone is enough for comparing
    // lengths.
    float Size() const { return FMath::Sqrt(SizeSquared()); }
    static float DotProduct(const FVector2D& A, const FVector2D& B) { return A.X * B.X + A.Y * B.Y; }
    bool Equals(const FVector2D& V, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance;
    }
    FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f"), X, Y); }
};

inline constexpr FVector2D operator*(float Scale, const FVector2D& V)
{
    return V * Scale;
}

inline const FVector2D FVector2D::ZeroVector(0.0f, 0.0f);
// Both components are 1, so its length is about 1.414; as a direction it would need scaling first.
inline const FVector2D FVector2D::UnitVector(1.0f, 1.0f);
