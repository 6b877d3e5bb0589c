// Engine layer: FVector.
// [x] X, Y, Z, arithmetic (component-wise * and /), ^ (cross), | (dot), CrossProduct, DotProduct, Dist, Size,
//     SizeSquared, Size2D, GetSafeNormal, Normalize, IsNearlyZero, IsZero, Equals, ZeroVector, OneVector, UpVector,
//     ForwardVector, RightVector, ToString
// [ ] rotation helpers (use FQuat), intrinsics
#pragma once

#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector2D.h"

// Holds three floats and does the component-wise arithmetic, products, lengths and normalisation
// that other math types such as FTransform build on. Operators return new values, while the
// compound assignments and Normalize change the vector in place. Length functions rest on
// SizeSquared, and the two normalising functions test that squared length before dividing by its
// root. Comparison comes in an exact form and in forms with a per-axis tolerance.
struct FVector
{
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    static const FVector ZeroVector;
    static const FVector OneVector;
    static const FVector UpVector;
    static const FVector ForwardVector;
    static const FVector RightVector;

    constexpr FVector() = default;
    constexpr FVector(float InX, float InY, float InZ) : X(InX), Y(InY), Z(InZ) {}
    // Explicit, so that a plain float is not silently taken for a vector with three equal
    // components.
    explicit constexpr FVector(float InF) : X(InF), Y(InF), Z(InF) {}
    constexpr FVector(const FVector2D& V, float InZ) : X(V.X), Y(V.Y), Z(InZ) {}
    // The argument is just a tag; the zeros come from the member initialisers.
    explicit FVector(EForceInit) {}

    constexpr FVector operator+(const FVector& V) const { return {X + V.X, Y + V.Y, Z + V.Z}; }
    constexpr FVector operator-(const FVector& V) const { return {X - V.X, Y - V.Y, Z - V.Z}; }
    constexpr FVector operator*(const FVector& V) const { return {X * V.X, Y * V.Y, Z * V.Z}; }
    // Divisors are not tested: with IEEE floats a zero component gives infinity, or NaN for 0/0.
    constexpr FVector operator/(const FVector& V) const { return {X / V.X, Y / V.Y, Z / V.Z}; }
    constexpr FVector operator*(float Scale) const { return {X * Scale, Y * Scale, Z * Scale}; }
    constexpr FVector operator/(float Scale) const { return {X / Scale, Y / Scale, Z / Scale}; }
    constexpr FVector operator-() const { return {-X, -Y, -Z}; }
    /** Cross product. */
    constexpr FVector operator^(const FVector& V) const
    {
        // Order matters, since swapping the operands flips the sign. ForwardVector ^ RightVector
        // is (0, 0, 1*1 - 0*0), which is UpVector.
        return {Y * V.Z - Z * V.Y, Z * V.X - X * V.Z, X * V.Y - Y * V.X};
    }
    /** Dot product. */
    constexpr float operator|(const FVector& V) const { return X * V.X + Y * V.Y + Z * V.Z; }
    FVector& operator+=(const FVector& V)
    {
        X += V.X;
        Y += V.Y;
        Z += V.Z;
        return *this;
    }
    FVector& operator-=(const FVector& V)
    {
        X -= V.X;
        Y -= V.Y;
        Z -= V.Z;
        return *this;
    }
    FVector& operator*=(float Scale)
    {
        X *= Scale;
        Y *= Scale;
        Z *= Scale;
        return *this;
    }
    // Exact comparison: 0 and -0 match, but a NaN component makes a vector unequal even to itself.
    // Use Equals for computed values.
    constexpr bool operator==(const FVector& V) const { return X == V.X && Y == V.Y && Z == V.Z; }
    constexpr bool operator!=(const FVector& V) const { return !(*this == V); }
    float& operator[](int32 Index)
    {
        // An index outside 0 to 2 ends the program here; without this check it would fall through
        // to Z.
        check(Index >= 0 && Index < 3);
        return Index == 0 ? X : (Index == 1 ? Y : Z);
    }

    static constexpr FVector CrossProduct(const FVector& A, const FVector& B) { return A ^ B; }
    // The named forms also avoid a precedence trap: | and ^ bind more loosely than comparisons and
    // +, so A | B > 0 parses as A | (B > 0).
    static constexpr float DotProduct(const FVector& A, const FVector& B) { return A | B; }
    static float Dist(const FVector& A, const FVector& B) { return (A - B).Size(); }
    // Saves the square root; compare the result with a squared radius, such as 25 for a distance
    // of 5.
    static float DistSquared(const FVector& A, const FVector& B) { return (A - B).SizeSquared(); }

    float SizeSquared() const { return X * X + Y * Y + Z * Z; }
    float Size() const { return FMath::Sqrt(SizeSquared()); }
    // Ignores Z: (3,4,12) gives 5 here and 13 from Size.
    float Size2D() const { return FMath::Sqrt(X * X + Y * Y); }
    bool IsZero() const { return X == 0.0f && Y == 0.0f && Z == 0.0f; }
    bool IsNearlyZero(float Tolerance = KINDA_SMALL_NUMBER) const
    {
        // Tests each axis on its own, so the accepted region is a cube and the length may slightly
        // exceed Tolerance.
        return FMath::Abs(X) <= Tolerance && FMath::Abs(Y) <= Tolerance && FMath::Abs(Z) <= Tolerance;
    }
    bool Equals(const FVector& V, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(X - V.X) <= Tolerance && FMath::Abs(Y - V.Y) <= Tolerance && FMath::Abs(Z - V.Z) <= Tolerance;
    }

    /** Unit vector, or zero when the squared length is below Tolerance. */
    FVector GetSafeNormal(float Tolerance = SMALL_NUMBER) const
    {
        const float SquareSum = SizeSquared();
        if (SquareSum == 1.0f)
        {
            return *this;
        }
        // Tolerance is compared with a squared length, so the default 1e-8 corresponds to a length
        // of about 0.0001. Testing first keeps a zero vector from reaching the division in
        // InvSqrt.
        if (SquareSum < Tolerance)
        {
            return ZeroVector;
        }
        // For (3,0,4) the sum is 25 and the factor 0.2, giving (0.6, 0, 0.8).
        return *this * FMath::InvSqrt(SquareSum);
    }
    /** Scales to unit length; false (and unchanged) when the squared length is not above Tolerance. */
    bool Normalize(float Tolerance = SMALL_NUMBER)
    {
        const float SquareSum = SizeSquared();
        // Strictly greater, so a sum equal to Tolerance is left alone here although GetSafeNormal
        // would scale it. A NaN sum also fails the test and returns false.
        if (SquareSum > Tolerance)
        {
            *this *= FMath::InvSqrt(SquareSum);
            return true;
        }
        return false;
    }

    FString ToString() const { return FString::Printf(TEXT("X=%3.3f Y=%3.3f Z=%3.3f"), X, Y, Z); }
};

inline constexpr FVector operator*(float Scale, const FVector& V)
{
    return V * Scale;
}

// Defined after the struct because its type is incomplete inside its own body; inline lets many
// source files include the header. The constexpr constructor makes these constants ready before
// dynamic initialisers run.
inline const FVector FVector::ZeroVector(0.0f, 0.0f, 0.0f);
inline const FVector FVector::OneVector(1.0f, 1.0f, 1.0f);
inline const FVector FVector::UpVector(0.0f, 0.0f, 1.0f);
inline const FVector FVector::ForwardVector(1.0f, 0.0f, 0.0f);
inline const FVector FVector::RightVector(0.0f, 1.0f, 0.0f);
