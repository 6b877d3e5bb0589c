/*
 * Reads the axes out of a 4x4 matrix and multiplies two matrices; axes are rows, so in A * B the
 * rotation of A applies first.
 */
#include "Math/Matrix.h"

FVector FMatrix::GetScaledAxis(EAxis::Type Axis) const
{
    // Rows come back at their stored length, scale included; any other Axis value gives the zero
    // vector.
    switch (Axis)
    {
    case EAxis::X:
        return FVector(M[0][0], M[0][1], M[0][2]);
    case EAxis::Y:
        return FVector(M[1][0], M[1][1], M[1][2]);
    case EAxis::Z:
        return FVector(M[2][0], M[2][1], M[2][2]);
    default:
        return FVector::ZeroVector;
    }
}

FMatrix FMatrix::operator*(const FMatrix& Other) const
{
    FMatrix Result;
    for (int32 Row = 0; Row < 4; ++Row)
    {
        for (int32 Col = 0; Col < 4; ++Col)
        {
            float Sum = 0.f;
            for (int32 K = 0; K < 4; ++K)
            {
                Sum += M[Row][K] * Other.M[K][Col];
            }
            Result.M[Row][Col] = Sum;
        }
    }
    return Result;
}
