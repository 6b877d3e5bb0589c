// Engine layer: FRotationMatrix, the matrix of an FRotator.
// [x] FRotationMatrix(FRotator)
// [ ] translation, MakeFrom forms
#pragma once

#include "Math/Matrix.h"
#include "Math/Rotator.h"

class FRotationMatrix : public FMatrix
{
public:
    explicit FRotationMatrix(const FRotator& Rot);
};
