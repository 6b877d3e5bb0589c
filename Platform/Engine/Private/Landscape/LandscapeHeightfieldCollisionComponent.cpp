/*
 * Loads a height map image into a shared, read-only height field and offers it to the collision
 * world as a shape. Location and scale are built into the field when it loads, so a change of
 * either reloads the file. Each load or clear ends in ShapeChanged, which renews the physics and
 * render state.
 */
#include "LandscapeHeightfieldCollisionComponent.h"

#include "Geometry/HeightMapPng.h"
#include "World/WorldCollision.h"
#include "World/WorldGeometry.h"

#include <stdexcept>

DEFINE_LOG_CATEGORY_STATIC(LogLandscape, Log, All);

namespace
{
using fenwold::engine::HeightFieldPlacement;

// Rotation is left out, so rotating the component alone never counts as a new placement.
HeightFieldPlacement PlacementOf(const FTransform& Transform)
{
    return {fenwold::engine::ToVec3(Transform.GetLocation()), fenwold::engine::ToVec3(Transform.GetScale3D())};
}

bool SamePlacement(const HeightFieldPlacement& A, const HeightFieldPlacement& B)
{
    return A.location == B.location && A.scale == B.scale;
}
} // namespace

ULandscapeHeightfieldCollisionComponent::ULandscapeHeightfieldCollisionComponent()
    : ULandscapeHeightfieldCollisionComponent(FObjectInitializer::Get())
{
}

ULandscapeHeightfieldCollisionComponent::ULandscapeHeightfieldCollisionComponent(
    const FObjectInitializer& ObjectInitializer)
    : UPrimitiveComponent(ObjectInitializer)
{
}

ULandscapeHeightfieldCollisionComponent::~ULandscapeHeightfieldCollisionComponent() = default;

bool ULandscapeHeightfieldCollisionComponent::LoadHeightMap(const FString& File)
{
    // The old field goes first, so a failed load leaves no shape instead of a stale one.
    ClearHeightMap();
    HeightMapFile = File;
    const FTransform& Transform = GetComponentTransform();
    UE_CLOG(!Transform.GetRotation().Equals(FQuat::Identity), LogLandscape, Warning,
            TEXT("%s: a landscape cannot be rotated here; the rotation is ignored"), *GetPathName());
    // An unreadable file comes back as Load.error, while a placement that cannot be used throws.
    // Both are logged and end with a null HeightField and a false result.
    try
    {
        auto Load = fenwold::engine::LoadHeightMapPng(File.ToStdString(), PlacementOf(Transform));
        if (Load.field)
        {
            HeightField = std::make_shared<const fenwold::engine::HeightField>(std::move(*Load.field));
        }
        else
        {
            UE_LOG(LogLandscape, Warning, TEXT("Cannot read the height map %s"), Load.error.c_str());
        }
    }
    catch (const std::invalid_argument& Error)
    {
        UE_LOG(LogLandscape, Warning, TEXT("Cannot place the height map %s: %s"), *File, Error.what());
    }
    ShapeChanged();
    return HeightField != nullptr;
}

void ULandscapeHeightfieldCollisionComponent::ClearHeightMap()
{
    HeightField.reset();
    HeightMapFile.Empty();
    ShapeChanged();
}

void ULandscapeHeightfieldCollisionComponent::ShapeChanged()
{
    if (HasValidPhysicsState())
    {
        RecreatePhysicsState();
    }
    MarkRenderStateDirty();
}

std::vector<uint32>
ULandscapeHeightfieldCollisionComponent::AddCollisionShapes(fenwold::engine::FWorldCollision& Collision) const
{
    if (!HeightField)
    {
        return {};
    }
    return {Collision.AddHeightField(HeightField, this)};
}

void ULandscapeHeightfieldCollisionComponent::OnUpdateTransform()
{
    if (HeightField && !SamePlacement(HeightField->Placement(), PlacementOf(GetComponentTransform())))
    {
        // The copy is needed because LoadHeightMap takes a reference and clears HeightMapFile
        // before reading it; passing the member itself would load an empty name.
        const FString File = HeightMapFile;
        LoadHeightMap(File);
        // The reload has already renewed the physics state through ShapeChanged, so the base
        // class's handling is skipped.
        return;
    }
    UPrimitiveComponent::OnUpdateTransform();
}
