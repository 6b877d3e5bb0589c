// Engine layer: FMatrix, a 4x4 row-major matrix (row vectors: row 0 is the X axis).
// [x] M[4][4], Identity, GetScaledAxis, GetUnitAxis, TransformPosition, TransformVector, GetOrigin, * (product)
// [ ] inverse, determinant, projection matrices
#pragma once

#include "Math/Axis.h"
#include "Math/Vector.h"

struct FMatrix
{
    float M[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static const FMatrix Identity;

    FMatrix() = default;

    /** Row Axis (X: row 0, Y: row 1, Z: row 2), as stored. */
    FVector GetScaledAxis(EAxis::Type Axis) const;
    /** Row Axis scaled to unit length. */
    FVector GetUnitAxis(EAxis::Type Axis) const { return GetScaledAxis(Axis).GetSafeNormal(); }
    FVector GetOrigin() const { return FVector(M[3][0], M[3][1], M[3][2]); }
    FVector TransformPosition(const FVector& V) const { return TransformVector(V) + GetOrigin(); }
    FVector TransformVector(const FVector& V) const
    {
        return FVector(V.X * M[0][0] + V.Y * M[1][0] + V.Z * M[2][0], V.X * M[0][1] + V.Y * M[1][1] + V.Z * M[2][1],
                       V.X * M[0][2] + V.Y * M[1][2] + V.Z * M[2][2]);
    }
    FMatrix operator*(const FMatrix& Other) const;
};

inline const FMatrix FMatrix::Identity;
