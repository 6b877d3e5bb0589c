// Engine layer: FTransform, rotation then scale then translation.
// [x] constructors, Identity, Get/SetLocation, Get/SetTranslation, Get/SetRotation, Get/SetScale3D, Rotator,
//     TransformPosition, TransformVector, InverseTransformPosition, * (A * B applies A, then B), Equals
// [ ] non-uniform scale inverse corrections, blending
#pragma once

#include "Math/Quat.h"
#include "Math/Rotator.h"
#include "Math/Vector.h"

// Places points and directions from a local space into the space around it, and composes such
// placements. The code scales each axis first, then rotates, then translates; the inverse undoes
// those steps in reverse order. Rotation is held as a quaternion, so rotators are converted on the
// way in and computed again on the way out. A default-built transform leaves its input unchanged.
struct FTransform
{
    static const FTransform Identity;

    FTransform() = default;
    explicit FTransform(const FVector& InTranslation) : Translation(InTranslation) {}
    explicit FTransform(const FQuat& InRotation) : Rotation(InRotation) {}
    // The angles themselves are not kept: Rotator() derives them from the quaternion, so they need
    // not be the numbers passed in.
    explicit FTransform(const FRotator& InRotation) : Rotation(InRotation.Quaternion()) {}
    FTransform(const FQuat& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation), Translation(InTranslation), Scale3D(InScale3D)
    {
    }
    FTransform(const FRotator& InRotation, const FVector& InTranslation, const FVector& InScale3D = FVector::OneVector)
        : Rotation(InRotation.Quaternion()), Translation(InTranslation), Scale3D(InScale3D)
    {
    }

    FVector GetLocation() const { return Translation; }
    FVector GetTranslation() const { return Translation; }
    FQuat GetRotation() const { return Rotation; }
    FVector GetScale3D() const { return Scale3D; }
    FRotator Rotator() const { return Rotation.Rotator(); }
    void SetLocation(const FVector& V) { Translation = V; }
    void SetTranslation(const FVector& V) { Translation = V; }
    void SetRotation(const FQuat& Q) { Rotation = Q; }
    void SetScale3D(const FVector& V) { Scale3D = V; }

    FVector TransformPosition(const FVector& V) const { return Rotation.RotateVector(Scale3D * V) + Translation; }
    // Leaves out the translation because a direction or offset has no position; the scale still
    // applies, so the length can change.
    FVector TransformVector(const FVector& V) const { return Rotation.RotateVector(Scale3D * V); }
    FVector InverseTransformPosition(const FVector& V) const
    {
        // With scale 2, no rotation and translation (10,0,0), the point (14,0,0) becomes (4,0,0),
        // then (2,0,0). A zero scale component has no inverse and divides by zero here.
        return Rotation.UnrotateVector(V - Translation) / Scale3D;
    }

    /** This transform first, then Other. */
    FTransform operator*(const FTransform& Other) const
    {
        // The translation of this transform is a point in Other's local space, so it goes through
        // the whole of Other. For example, (1,0,0) under a scale of 2 and a translation of (0,0,5)
        // gives (2,0,5).
        return FTransform(Other.Rotation * Rotation, Other.TransformPosition(Translation), Scale3D * Other.Scale3D);
    }
    bool Equals(const FTransform& Other, float Tolerance = KINDA_SMALL_NUMBER) const
    {
        return Rotation.Equals(Other.Rotation, Tolerance) && Translation.Equals(Other.Translation, Tolerance) &&
               Scale3D.Equals(Other.Scale3D, Tolerance);
    }

private:
    FQuat Rotation = FQuat::Identity;
    FVector Translation = FVector::ZeroVector;
    FVector Scale3D = FVector::OneVector;
};

inline const FTransform FTransform::Identity;
