/*
 * Takes a picture of a world from above and saves it as a numbered PNG file. TakeWithPath gathers
 * the instance layers and landscape height fields, works out the area to show, widens it for the
 * path, and derives the picture's height from the area's proportions. It then draws, encodes and
 * writes. Failures it handles come back as an empty string with the reason in OutError. Layers
 * hold plain pointers to instance stores, so the FLayers value has to live until drawing is done.
 */
#include "EngineLayer/TopDownScreenshot.h"

#include "Components/InstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "Engine/World.h"
#include "EngineLayer/TopDownPicture.h"
#include "EngineUtils.h"
#include "Geometry/InstanceStore.h"
#include "LandscapeProxy.h"
#include "Materials/MaterialInterface.h"
#include "Misc/FileWrite.h"
#include "Misc/Paths.h"
#include "World/WorldGeometry.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace fenwold::engine
{
namespace
{
// The pointers in Layers refer either to a component's own store or to one owned by Moved. Moved
// holds its stores through unique_ptr, so their addresses stay the same when the vector grows or
// the whole struct is moved.
struct FLayers
{
    std::vector<InstanceLayer> Layers;
    /** World-space copies of the instances of components that are not at the origin. */
    std::vector<std::unique_ptr<InstanceStore>> Moved;
};

// Out-of-range values are clamped before scaling, so the result fits a byte: 0.5 becomes 128, and
// 1.7 becomes 255.
std::uint8_t ToByte(float Unit)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(Unit, 0.0f, 1.0f) * 255.0f));
}

// Without a material in slot 0 the mesh's own colour is used. The mesh is not checked here;
// CollectLayers calls this only for components that have one.
Rgb ColourOf(const UInstancedStaticMeshComponent& Component)
{
    const UMaterialInterface* Material = Component.GetMaterial(0);
    const FLinearColor Colour = Material ? Material->GetDisplayColor() : Component.GetStaticMesh()->DisplayColor;
    return {ToByte(Colour.R), ToByte(Colour.G), ToByte(Colour.B)};
}

InstanceStore* WorldSpaceInstances(UInstancedStaticMeshComponent& Component, FLayers& Out)
{
    InstanceStore& Store = Component.GetInstanceStore();
    const FTransform& ComponentToWorld = Component.GetComponentTransform();
    // With zero tolerance, only a component exactly at identity shares its store. Otherwise even a
    // tiny offset leads to a copy with the offset applied.
    if (ComponentToWorld.Equals(FTransform::Identity, 0.0f))
    {
        return &Store;
    }
    auto Moved = std::make_unique<InstanceStore>();
    const InstanceBlocks& Transforms = Store.Transforms();
    for (std::size_t I = 0; I < Transforms.Size(); ++I)
    {
        // The instance's own transform comes first and the component's second, which takes the
        // instance from component space to world space.
        Moved->Add(ToGeometryTransform(ToTransform(Transforms[I]) * ComponentToWorld));
    }
    Out.Moved.push_back(std::move(Moved));
    return Out.Moved.back().get();
}

FLayers CollectLayers(UWorld* World)
{
    FLayers Result;
    TArray<UInstancedStaticMeshComponent*> Components;
    for (FActorIterator It(World); It; ++It)
    {
        It->GetComponents(Components);
        for (UInstancedStaticMeshComponent* Component : Components)
        {
            if (Component->GetStaticMesh() && Component->GetInstanceCount() > 0)
            {
                const FVector Extent = Component->GetStaticMesh()->GetBoundingBox().GetExtent();
                // A layer has one half size for both axes, so the longer side is used and an
                // oblong mesh is drawn as a square at equal scales.
                Result.Layers.push_back(
                    {WorldSpaceInstances(*Component, Result), ColourOf(*Component), std::max(Extent.X, Extent.Y)});
            }
        }
    }
    return Result;
}

std::vector<const HeightField*> CollectFields(UWorld* World)
{
    std::vector<const HeightField*> Fields;
    for (TActorIterator<ALandscapeProxy> It(World); It; ++It)
    {
        if (const HeightField* Field = It->GetCollisionComponent()->GetHeightField())
        {
            Fields.push_back(Field);
        }
    }
    return Fields;
}

// The first rectangle becomes the area as it is; starting from a zero rectangle instead would
// always pull the world origin into the picture.
void Include(std::optional<WorldRect>& Area, float MinX, float MinY, float MaxX, float MaxY)
{
    if (!Area)
    {
        Area = WorldRect{MinX, MinY, MaxX, MaxY};
        return;
    }
    Area->minX = std::min(Area->minX, MinX);
    Area->minY = std::min(Area->minY, MinY);
    Area->maxX = std::max(Area->maxX, MaxX);
    Area->maxY = std::max(Area->maxY, MaxY);
}

/** The landscapes' area, else the instances' (their footprints included). */
std::optional<WorldRect> AreaOf(const std::vector<const HeightField*>& Fields, const FLayers& Layers)
{
    std::optional<WorldRect> Area;
    for (const HeightField* Field : Fields)
    {
        const Bounds3& Bounds = Field->WorldBounds();
        Include(Area, Bounds.min.x, Bounds.min.y, Bounds.max.x, Bounds.max.y);
    }
    // Once there is a landscape, instances beyond its edge do not widen the area and are clipped
    // when drawn.
    if (Area)
    {
        return Area;
    }
    for (const InstanceLayer& Layer : Layers.Layers)
    {
        const InstanceBlocks& Transforms = Layer.instances->Transforms();
        for (std::size_t I = 0; I < Transforms.Size(); ++I)
        {
            const Transform& Instance = Transforms[I];
            // The larger scale is used for both axes, so the area may be roomier than the
            // footprints DrawLayer fills, but does not cut them. Half size 50 with scales 1 and 3
            // reaches 150 each way.
            const float Reach = Layer.halfSize * std::max(std::abs(Instance.scale.x), std::abs(Instance.scale.y));
            Include(Area, Instance.translation.x - Reach, Instance.translation.y - Reach,
                    Instance.translation.x + Reach, Instance.translation.y + Reach);
        }
    }
    return Area;
}

// A missing area contains nothing, so with an empty world the path's first finite point starts the
// area.
bool Contains(const std::optional<WorldRect>& Area, const FVector& Point)
{
    return Area && Point.X >= Area->minX && Point.X <= Area->maxX && Point.Y >= Area->minY && Point.Y <= Area->maxY;
}

/** Grows the area to take in each point of the path outside it, with the margin around that point. */
void IncludePath(std::optional<WorldRect>& Area, const TArray<FVector>& Path)
{
    const float Margin = FTopDownScreenshot::PathMargin;
    for (const FVector& Point : Path)
    {
        // Non-finite points would spoil the bounds. A point already inside adds no margin, even
        // right at the edge, and since the area grows during the loop, the order of the points can
        // affect the result.
        if (std::isfinite(Point.X) && std::isfinite(Point.Y) && !Contains(Area, Point))
        {
            Include(Area, Point.X - Margin, Point.Y - Margin, Point.X + Margin, Point.Y + Margin);
        }
    }
}

std::vector<PathPoint> ToPathPoints(const TArray<FVector>& Path)
{
    std::vector<PathPoint> Points;
    for (const FVector& Point : Path)
    {
        Points.push_back({Point.X, Point.Y});
    }
    return Points;
}

/** Writes Png under the engine's screenshot names, ScreenShot00000.png, ScreenShot00001.png, ... at the first that is
 *  free. Creating the file claims its name, so programs writing at the same time each get a name of their own; a
 *  directory or a link at a name is passed over. */
FString WriteNumbered(const std::vector<unsigned char>& Png, FString& OutError)
{
    const FString Directory = FPaths::ConvertRelativePathToFull(FPaths::ScreenShotDir());
    const std::string_view Bytes(reinterpret_cast<const char*>(Png.data()), Png.size());
    // The loop has no upper limit: it ends when a file is written or when writing fails for a
    // reason other than a taken name.
    for (int32 Number = 0;; ++Number)
    {
        const FString Path = Directory + FString::Printf(TEXT("ScreenShot%05d.png"), Number);
        std::string Reason;
        switch (WriteNewFile(Path.ToStdString(), Bytes, Reason))
        {
        case ENewFile::Written:
            return Path;
        case ENewFile::Failed:
            OutError = Path + TEXT(": ") + FString(Reason);
            return FString();
        case ENewFile::NameTaken:
            break;
        }
    }
}
} // namespace

// An empty path neither widens the area nor draws anything, so this is the plain picture of the
// world.
FString FTopDownScreenshot::Take(UWorld* World, FString& OutError, int32 Width)
{
    return TakeWithPath(World, TArray<FVector>(), OutError, Width);
}

FString FTopDownScreenshot::TakeWithPath(UWorld* World, const TArray<FVector>& Walked, FString& OutError, int32 Width)
{
    if (!World || Width < 1 || Width > MaxSide)
    {
        OutError = World ? FString::Printf(TEXT("a picture is 1 to %d pixels wide, not %d"), MaxSide, Width)
                         : FString(TEXT("no world to draw"));
        return FString();
    }
    FLayers Layers = CollectLayers(World);
    const std::vector<const HeightField*> Fields = CollectFields(World);
    std::optional<WorldRect> Area = AreaOf(Fields, Layers);
    IncludePath(Area, Walked);
    // These are the conditions under which DrawTopDown and DrawPath would throw
    // std::invalid_argument, reported here as an error text instead. The negated comparisons also
    // catch NaN. A single path point is enough to pass when its margin gives the area a size.
    if (!Area || !(Area->maxX > Area->minX) || !(Area->maxY > Area->minY))
    {
        OutError = FString::Printf(TEXT("the world %s holds no landscape or instances to draw"), *World->GetName());
        return FString();
    }
    const float Aspect = (Area->maxY - Area->minY) / (Area->maxX - Area->minX);
    // An area of 2000 by 1000 at width 800 gives a height of 400. Very long or very flat areas hit
    // the limits of MaxSide and 1, and are then drawn with different scales along X and Y.
    const int32 Height = std::clamp(static_cast<int32>(std::lround(Width * Aspect)), 1, MaxSide);
    Picture Drawn = DrawTopDown(Fields, Layers.Layers, *Area, Width, Height);
    DrawPath(Drawn, *Area, ToPathPoints(Walked));

    std::vector<unsigned char> Png;
    try
    {
        Png = EncodePng(Drawn);
    }
    catch (const std::runtime_error& Failure)
    {
        OutError = FString::Printf(TEXT("the picture cannot be encoded: %s"), Failure.what());
        return FString();
    }
    std::error_code Error;
    // With an error_code this overload reports a failure to create the directory without throwing,
    // and the write below is attempted either way.
    std::filesystem::create_directories(FPaths::ConvertRelativePathToFull(FPaths::ScreenShotDir()).ToStdString(),
                                        Error);
    return WriteNumbered(Png, OutError);
}

} // namespace fenwold::engine
