// Bridson-style Poisson-disk sampling on the CPU, with a background grid of cells no wider than radius / sqrt(2).
#include "GrassRendering.h"

#include "Misc/ScopedSlowTask.h"
#include "TilloraRandom.h"

#include <cmath>
#include <limits>
#include <vector_types.h>

namespace
{
/** A cell of side floor(radius / sqrt(2)) is at least radius / 2 wide for a radius of 2 or more, so every point
 *  nearer than the radius lies within two cells of the candidate's. */
constexpr int32 NeighbourReach = 2;

// Radius 10 gives 7, and radius 2 gives 1. A cell's diagonal is then no longer than the radius, so
// two accepted points cannot share a cell and one slot per cell is enough. Radius 1 would give 0
// and a division by zero, which is why the sampler demands at least 2.
int32 CellSizeFor(int32 Radius)
{
    return static_cast<int32>(std::floor(static_cast<double>(Radius) / std::sqrt(2.0)));
}

/** The cell coordinate of a whole-unit coordinate. */
int32 CellOf(float Coordinate, float CellSize)
{
    return FMath::FloorToInt(Coordinate / CellSize);
}

// Rounding down to whole units can bring the candidate nearer to Base than Radius. From (50, 50)
// at 45 degrees and distance 10 it lands on (57, 57), about 9.9 away; the neighbour test then
// rejects it, since Base is in the grid too.
FVector RandomCandidate(const FVector& Base, int32 Radius)
{
    const float Direction = FMath::DegreesToRadians(static_cast<float>(TilloraRandom::WholeNumber(0, 359)));
    // Radius + a whole number up to Radius is the draw from [Radius, 2 x Radius], whose end may not fit in int32.
    const float Distance = static_cast<float>(Radius + static_cast<int64>(TilloraRandom::WholeNumber(0, Radius)));
    const float X = std::floor(Base.X + Distance * cosf(Direction));
    const float Y = std::floor(Base.Y + Distance * sinf(Direction));
    return FVector(X, Y, 0.0f);
}
} // namespace

// Points come out in local coordinates from 0 to the width and height; Area supplies only the
// size, and its corner is not added back. The grid members are rebuilt on each call and hold the
// accepted points for the neighbour test.
TArray<FVector> UGrassRendering::PoissonDiskSampleCPU(int32 Radius, int32 Tries, const float4& Area)
{
    // The absolute value accepts the corners in either order, and fractions of a unit are dropped.
    const int32 Width = FMath::TruncToInt(fabsf(Area.z - Area.x));
    const int32 Height = FMath::TruncToInt(fabsf(Area.w - Area.y));
    if (Radius < 2)
    {
        UE_LOG(LogTemp, Error, TEXT("Poisson disk sampling needs a radius of at least 2, not %i."), Radius);
        return TArray<FVector>();
    }
    const int32 CellSize = CellSizeFor(Radius);
    // The extra column and row cover the remainder: width 100 with cells of 7 gives 15 columns,
    // and x = 99 falls in column 14, the last.
    const int32 Columns = Width / CellSize + 1;
    const int32 Rows = Height / CellSize + 1;
    // Multiplied in 64 bits, so that the 32-bit cell counts and indices used from here on cannot
    // overflow.
    if (static_cast<int64>(Columns) * Rows > std::numeric_limits<int32>::max())
    {
        UE_LOG(LogTemp, Error, TEXT("Poisson disk sampling of %i by %i at radius %i needs too many grid cells."), Width,
               Height, Radius);
        return TArray<FVector>();
    }

    grid.Empty();
    grid.AddZeroed(Columns * Rows);
    // Marks used cells separately, because a zeroed grid entry looks just like a point at the
    // origin.
    gridFilled.Empty();
    gridFilled.AddZeroed(Columns * Rows);

    TArray<FVector> Output;
    TArray<FVector> Active;
    // The seed is the middle in whole units, for instance 50 for a width of 101. It is accepted
    // without a test, as the grid is still empty.
    FVector First(static_cast<float>(Width / 2), static_cast<float>(Height / 2), 0.0f);
    AddToGrid(First, static_cast<float>(CellSize), Columns, Rows);
    Output.Add(First);
    Active.Add(First);

    const FText GeneratingText = NSLOCTEXT("PoissonDisk", "PoissonDiskGenerating", "Loading points for Poisson Disk");
    FScopedSlowTask Task(2.0f, GeneratingText);
    Task.MakeDialogDelayed(1.0f, true, true);
    Task.EnterProgressFrame(1.0f, GeneratingText);

    // The loop ends because accepted points keep their distance in a finite area, and each pass
    // that accepts nothing retires one active point. With Tries at 0 only the seed is returned.
    while (Active.Num() > 0)
    {
        const int32 Picked = TilloraRandom::WholeNumber(0, Active.Num() - 1);
        // Has to be a copy: adding to Active below may move its elements.
        const FVector Base = Active[Picked];
        bool bAccepted = false;
        // Goes on after a success, so one pass can add several points. Each enters the grid at
        // once and is respected by the tries that follow.
        for (int32 Try = 0; Try < Tries; ++Try)
        {
            FVector Candidate = RandomCandidate(Base, Radius);
            if (Candidate.X < 0.0f || Candidate.X >= static_cast<float>(Width) || Candidate.Y < 0.0f ||
                Candidate.Y >= static_cast<float>(Height))
            {
                continue;
            }
            if (IsFarFromNeighbours(CellSize, Columns, Rows, Candidate, Radius, Width, Height))
            {
                Output.Add(Candidate);
                AddToGrid(Candidate, static_cast<float>(CellSize), Columns, Rows);
                Active.Add(Candidate);
                bAccepted = true;
            }
        }
        if (!bAccepted)
        {
            // Picked is still the right index, since Active has not changed in a pass without an
            // accepted point.
            Active.RemoveAt(Picked);
        }
    }

    Task.EnterProgressFrame(1.0f, NSLOCTEXT("PoissonDisk", "PoissonDiskSample", "PoissonDiskSamplingFinished"));
    UE_LOG(LogTemp, Display, TEXT("points : %i"), Output.Num());
    return Output;
}

// Records the point as the occupant of its cell; a point outside the grid is silently ignored.
void UGrassRendering::AddToGrid(FVector& Point, float CellSize, int32 Columns, int32 Rows)
{
    const int32 Column = CellOf(Point.X, CellSize);
    const int32 Row = CellOf(Point.Y, CellSize);
    if (Column < 0 || Column >= Columns || Row < 0 || Row >= Rows)
    {
        return;
    }
    const int64 Cell = Column + static_cast<int64>(Columns) * Row;
    if (Cell >= grid.Num())
    {
        return;
    }
    grid[static_cast<int32>(Cell)] = Point;
    gridFilled[static_cast<int32>(Cell)] = true;
}

// Searches the block of up to 5 by 5 cells around the candidate, cut off at the grid's edges,
// instead of every accepted point.
bool UGrassRendering::IsFarFromNeighbours(int32 CellSize, int32 Columns, int32 Rows, FVector Candidate, int32 Radius,
                                          int32 Width, int32 Height)
{
    if (!IsInsideRegion(Candidate, Width, Height))
    {
        return false;
    }
    const int32 CandidateColumn = CellOf(Candidate.X, static_cast<float>(CellSize));
    const int32 CandidateRow = CellOf(Candidate.Y, static_cast<float>(CellSize));
    const int32 LastColumn = FMath::Min(CandidateColumn + NeighbourReach, Columns - 1);
    const int32 LastRow = FMath::Min(CandidateRow + NeighbourReach, Rows - 1);
    for (int32 Column = FMath::Max(CandidateColumn - NeighbourReach, 0); Column <= LastColumn; ++Column)
    {
        for (int32 Row = FMath::Max(CandidateRow - NeighbourReach, 0); Row <= LastRow; ++Row)
        {
            const int32 Cell = Column + Columns * Row;
            // A distance of exactly Radius is allowed. The negated comparison also rejects a
            // candidate whose distance is NaN.
            if (gridFilled.IsValidIndex(Cell) && gridFilled[Cell] &&
                !(FVector::Dist(grid[Cell], Candidate) >= static_cast<float>(Radius)))
            {
                return false;
            }
        }
    }
    return true;
}
