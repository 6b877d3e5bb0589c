// Small vector, quaternion and transform types of the engine layer's geometry.
//
// [x] 3D vectors in single precision, rotation quaternions (x, y, z, w), location-rotation-scale transforms
// [ ] matrices, double precision, the engine's own math types (the engine layer converts at its surface)
#pragma once

#include <cmath>

namespace fenwold::engine
{

struct Vec3
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
    friend Vec3 operator*(float s, Vec3 a) { return a * s; }
    friend bool operator==(Vec3 a, Vec3 b) = default;
};

inline float Dot(Vec3 a, Vec3 b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

inline Vec3 Cross(Vec3 a, Vec3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

inline float Length(Vec3 a)
{
    return std::sqrt(Dot(a, a));
}

/** The unit vector along a, or a itself when it is (nearly) zero. */
inline Vec3 Normalized(Vec3 a)
{
    const float length = Length(a);
    return length > 1e-20f ? a * (1.0f / length) : a;
}

/** Component-wise product. */
inline Vec3 Scaled(Vec3 a, Vec3 s)
{
    return {a.x * s.x, a.y * s.y, a.z * s.z};
}

struct Quat
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    friend bool operator==(Quat a, Quat b) = default;
};

/** Rotates v by the unit quaternion q. */
inline Vec3 Rotate(Quat q, Vec3 v)
{
    const Vec3 axis{q.x, q.y, q.z};
    const Vec3 t = 2.0f * Cross(axis, v);
    return v + q.w * t + Cross(axis, t);
}

/** Rotates v by the inverse of the unit quaternion q. */
inline Vec3 Unrotate(Quat q, Vec3 v)
{
    return Rotate(Quat{-q.x, -q.y, -q.z, q.w}, v);
}

/** q divided by its length, the identity when that is (nearly) zero. */
inline Quat Normalized(Quat q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(lengthSquared >= 1e-8f))
    {
        return Quat{};
    }
    const float inverse = 1.0f / std::sqrt(lengthSquared);
    return {q.x * inverse, q.y * inverse, q.z * inverse, q.w * inverse};
}

/** Applied to a point: scale first, then rotation, then translation (the engine's order). */
struct Transform
{
    Quat rotation;
    Vec3 translation;
    Vec3 scale{1.0f, 1.0f, 1.0f};

    friend bool operator==(const Transform&, const Transform&) = default;
};

inline Vec3 TransformPoint(const Transform& t, Vec3 p)
{
    return Rotate(t.rotation, Scaled(p, t.scale)) + t.translation;
}

} // namespace fenwold::engine
