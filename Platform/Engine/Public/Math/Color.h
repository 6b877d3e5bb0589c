// Engine layer: FLinearColor, linear RGBA in floats.
// [x] R, G, B, A, constructors, arithmetic, ==, Equals, White, Black, Transparent, Red, Green, Blue, ToString
// [ ] FColor, sRGB conversion, HSV
#pragma once

#include "Containers/UnrealString.h"
#include "Math/UnrealMathUtility.h"
#include "Math/Vector.h"

// Holds a colour as four independent floats and does its arithmetic channel by channel, alpha
// included. Nothing is clamped, so White + White gives 2 in all four channels.
struct FLinearColor
{
    float R = 0.0f;
    float G = 0.0f;
    float B = 0.0f;
    float A = 0.0f;

    // Only declared here because the type is still incomplete inside its own body; the definitions
    // follow the struct.
    static const FLinearColor White;
    static const FLinearColor Black;
    static const FLinearColor Transparent;
    static const FLinearColor Red;
    static const FLinearColor Green;
    static const FLinearColor Blue;

    constexpr FLinearColor() = default;
    constexpr FLinearColor(float InR, float InG, float InB, float InA = 1.0f) : R(InR), G(InG), B(InB), A(InA) {}
    explicit constexpr FLinearColor(const FVector& V) : R(V.X), G(V.Y), B(V.Z), A(1.0f) {}
    // Leaves the member initialisers in force, so alpha is 0 here, unlike the three-float
    // constructor, which gives 1.
    explicit FLinearColor(EForceInit) {}

    constexpr FLinearColor operator+(const FLinearColor& C) const { return {R + C.R, G + C.G, B + C.B, A + C.A}; }
    // Alpha scales too: White * 0.5f has A = 0.5.
    constexpr FLinearColor operator*(float Scale) const { return {R * Scale, G * Scale, B * Scale, A * Scale}; }
    constexpr FLinearColor operator*(const FLinearColor& C) const { return {R * C.R, G * C.G, B * C.B, A * C.A}; }
    constexpr bool operator==(const FLinearColor& C) const { return R == C.R && G == C.G && B == C.B && A == C.A; }
    constexpr bool operator!=(const FLinearColor& C) const { return !(*this == C); }
    // The tolerance is absolute, inclusive and applied to each channel separately; a NaN channel
    // makes the result false.
    bool Equals(const FLinearColor& C, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return FMath::Abs(R - C.R) <= Tolerance && FMath::Abs(G - C.G) <= Tolerance &&
               FMath::Abs(B - C.B) <= Tolerance && FMath::Abs(A - C.A) <= Tolerance;
    }
    // %f prints six decimals, so smaller differences between colours are lost in the text.
    FString ToString() const { return FString::Printf(TEXT("(R=%f,G=%f,B=%f,A=%f)"), R, G, B, A); }
};

// inline lets each source file include these definitions while sharing one object.
inline const FLinearColor FLinearColor::White(1.0f, 1.0f, 1.0f);
inline const FLinearColor FLinearColor::Black(0.0f, 0.0f, 0.0f);
inline const FLinearColor FLinearColor::Transparent(0.0f, 0.0f, 0.0f, 0.0f);
inline const FLinearColor FLinearColor::Red(1.0f, 0.0f, 0.0f);
inline const FLinearColor FLinearColor::Green(0.0f, 1.0f, 0.0f);
inline const FLinearColor FLinearColor::Blue(0.0f, 0.0f, 1.0f);
