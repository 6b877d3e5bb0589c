#include "Render/TriangleFill.h"

#include <algorithm>
#include <cmath>

namespace fenwold::engine
{
namespace
{
struct FPoint
{
    double X;
    double Y;
};

/** Positive when P lies on the interior side of A -> B for a triangle wound with a positive area (Y down). */
double EdgeValue(const FPoint& A, const FPoint& B, const FPoint& P)
{
    return (B.X - A.X) * (P.Y - A.Y) - (B.Y - A.Y) * (P.X - A.X);
}

/** A top edge runs to +X horizontally, a left edge runs up (-Y), for that winding. */
bool IsTopLeft(const FPoint& A, const FPoint& B)
{
    return (B.Y == A.Y && B.X > A.X) || B.Y < A.Y;
}

bool Covers(const FPoint& A, const FPoint& B, const FPoint& P)
{
    const double Value = EdgeValue(A, B, P);
    return Value > 0.0 || (Value == 0.0 && IsTopLeft(A, B));
}

/** The pixel indices from First to Last whose centres lie within [Low, High], clipped to [0, Count). */
bool CentreRange(double Low, double High, int32 Count, int32& First, int32& Last)
{
    const double FirstCentre = std::max(std::ceil(Low - 0.5), 0.0);
    const double LastCentre = std::min(std::floor(High - 0.5), static_cast<double>(Count) - 1.0);
    if (FirstCentre > LastCentre)
    {
        return false;
    }
    First = static_cast<int32>(FirstCentre);
    Last = static_cast<int32>(LastCentre);
    return true;
}
} // namespace

void FillTriangle(std::vector<FLinearColor>& Pixels, int32 Width, int32 Height, const FVector2D (&Corners)[3],
                  const FLinearColor& Colour)
{
    if (Width <= 0 || Height <= 0 || Pixels.size() != static_cast<size_t>(Width) * static_cast<size_t>(Height))
    {
        return;
    }
    FPoint P[3];
    for (int32 I = 0; I < 3; ++I)
    {
        if (!std::isfinite(Corners[I].X) || !std::isfinite(Corners[I].Y))
        {
            return;
        }
        P[I] = {Corners[I].X, Corners[I].Y};
    }
    const double Area = EdgeValue(P[0], P[1], P[2]);
    if (Area == 0.0)
    {
        return;
    }
    if (Area < 0.0)
    {
        std::swap(P[1], P[2]);
    }
    int32 FirstColumn, LastColumn, FirstRow, LastRow;
    if (!CentreRange(std::min({P[0].X, P[1].X, P[2].X}), std::max({P[0].X, P[1].X, P[2].X}), Width, FirstColumn,
                     LastColumn) ||
        !CentreRange(std::min({P[0].Y, P[1].Y, P[2].Y}), std::max({P[0].Y, P[1].Y, P[2].Y}), Height, FirstRow, LastRow))
    {
        return;
    }
    for (int32 Row = FirstRow; Row <= LastRow; ++Row)
    {
        for (int32 Column = FirstColumn; Column <= LastColumn; ++Column)
        {
            const FPoint Centre{Column + 0.5, Row + 0.5};
            if (Covers(P[0], P[1], Centre) && Covers(P[1], P[2], Centre) && Covers(P[2], P[0], Centre))
            {
                Pixels[static_cast<size_t>(Row) * static_cast<size_t>(Width) + static_cast<size_t>(Column)] = Colour;
            }
        }
    }
}
} // namespace fenwold::engine
