// Engine layer: FMath and the math constants.
// [x] PI, SMALL_NUMBER, KINDA_SMALL_NUMBER, Abs, Sign, Min, Max, Clamp, Square, Sqrt, InvSqrt, Sin, Cos, Tan, Asin,
//     Acos, Atan, Atan2, SinCos, Pow, Exp, Loge, Fmod, TruncToInt, TruncToFloat, FloorToInt, FloorToFloat,
//     CeilToInt, RoundToInt (the four ...ToInt saturate: beyond int32 the nearest end, NaN 0), RoundToFloat, Frac,
//     IsNaN, IsFinite, IsNearlyEqual, IsNearlyZero, Lerp, DegreesToRadians, RadiansToDegrees
// [ ] random numbers (the system draws from the C run time's rand), vector intrinsics
#pragma once

#include "CoreTypes.h"

#include <cmath>

#undef PI
#define PI (3.1415926535897932f)
#define SMALL_NUMBER (1.e-8f)
#define KINDA_SMALL_NUMBER (1.e-4f)
#define BIG_NUMBER (3.4e+38f)
#define HALF_PI (1.57079632679f)

struct FMath
{
    template <class T> static constexpr T Abs(const T A) { return A >= T(0) ? A : -A; }
    template <class T> static constexpr T Sign(const T A) { return A > T(0) ? T(1) : (A < T(0) ? T(-1) : T(0)); }
    template <class T> static constexpr T Min(const T A, const T B) { return A <= B ? A : B; }
    template <class T> static constexpr T Max(const T A, const T B) { return A >= B ? A : B; }
    template <class T> static constexpr T Clamp(const T X, const T Lo, const T Hi)
    {
        return X < Lo ? Lo : (X < Hi ? X : Hi);
    }
    template <class T> static constexpr T Square(const T A) { return A * A; }
    template <class T, class U> static constexpr T Lerp(const T& A, const T& B, const U& Alpha)
    {
        return static_cast<T>(A + Alpha * (B - A));
    }

    static float Sqrt(float Value) { return std::sqrt(Value); }
    static float InvSqrt(float Value) { return 1.0f / std::sqrt(Value); }
    static float Sin(float Value) { return std::sin(Value); }
    static float Cos(float Value) { return std::cos(Value); }
    static float Tan(float Value) { return std::tan(Value); }
    static float Asin(float Value) { return std::asin(Value); }
    static float Acos(float Value) { return std::acos(Value); }
    static float Atan(float Value) { return std::atan(Value); }
    static float Atan2(float Y, float X) { return std::atan2(Y, X); }
    static void SinCos(float* ScalarSin, float* ScalarCos, float Value)
    {
        *ScalarSin = std::sin(Value);
        *ScalarCos = std::cos(Value);
    }
    static float Pow(float A, float B) { return std::pow(A, B); }
    static float Exp(float Value) { return std::exp(Value); }
    static float Loge(float Value) { return std::log(Value); }
    static float Fmod(float X, float Y) { return Y == 0.0f ? 0.0f : std::fmod(X, Y); }

    /** Toward zero; a value beyond int32 gives its nearest end, NaN gives 0. */
    static int32 TruncToInt(float F) { return SaturatedInt32(F); }
    static float TruncToFloat(float F) { return std::trunc(F); }
    /** Saturates like TruncToInt. */
    static int32 FloorToInt(float F) { return SaturatedInt32(std::floor(F)); }
    static float FloorToFloat(float F) { return std::floor(F); }
    /** Saturates like TruncToInt. */
    static int32 CeilToInt(float F) { return SaturatedInt32(std::ceil(F)); }
    /** Halves round up: floor(F + 0.5). */
    static int32 RoundToInt(float F) { return FloorToInt(F + 0.5f); }
    static float RoundToFloat(float F) { return std::floor(F + 0.5f); }
    static float Frac(float Value) { return Value - std::floor(Value); }

    static bool IsNaN(float A) { return std::isnan(A); }
    static bool IsFinite(float A) { return std::isfinite(A); }
    static bool IsNearlyEqual(float A, float B, float ErrorTolerance = SMALL_NUMBER)
    {
        return Abs(A - B) <= ErrorTolerance;
    }
    static bool IsNearlyZero(float Value, float ErrorTolerance = SMALL_NUMBER) { return Abs(Value) <= ErrorTolerance; }

    template <class T> static constexpr T DegreesToRadians(const T& DegVal) { return DegVal * (PI / 180.f); }
    template <class T> static constexpr T RadiansToDegrees(const T& RadVal) { return RadVal * (180.f / PI); }

private:
    /** A plain conversion of a float beyond int32 is undefined; on x86 it gives INT32_MIN, so 3e9 would turn
     *  negative. */
    static constexpr int32 SaturatedInt32(float F)
    {
        if (!(F == F))
        {
            return 0;
        }
        if (F >= 2147483648.0f)
        {
            return 2147483647;
        }
        if (F < -2147483648.0f)
        {
            return -2147483647 - 1;
        }
        return static_cast<int32>(F);
    }
};
