// The experimental generate operation: a fixed layout of patches, the fixed debug instance, and the grass material
// moved by the world's vegetation modifiers.
#include "GrassRendering.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/Texture2D.h"
#include "GrassBlade.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "Misc/ScopedSlowTask.h"
#include "UObject/UObjectIterator.h"
#include "VegetationComponent.h"

namespace
{
/** Patches per side of the layout, and the side of one patch. */
constexpr int32 LayoutDensity = 2;
constexpr int32 PatchSize = 150;
constexpr int32 LayoutSide = LayoutDensity * PatchSize;
constexpr int32 FloatsPerSlot = 4;

const FVector FixedDebugPlace(-5500.0f, 1060.0f, 0.0f);

bool IsVegetationModifier(const UVegetationComponent* Component)
{
    // Only the end of the name counts: HeroVegetationModifier matches, VegetationModifier_1 does
    // not.
    return Component->GetName().EndsWith(TEXT("VegetationModifier"), ESearchCase::IgnoreCase);
}

/** Name, unless the generator holds an object of that name already: a new object of the same name would replace
 *  that one in place, and with it the material of the grass actor. */
FName FreeNameIn(UObject* Outer, const TCHAR* Name)
{
    // Searches for any UObject, not just materials, since a name is unique within its outer
    // whatever the class.
    if (!StaticFindObject(UObject::StaticClass(), Outer, Name))
    {
        return FName(Name);
    }
    return MakeUniqueObjectName(Outer, UMaterialInstanceDynamic::StaticClass(), FName(Name));
}
} // namespace

void UGrassRendering::GenerateGrassExperimental()
{
    // Checked before anything is touched, so a refusal leaves an existing grass actor as it was.
    if (!GetWorld())
    {
        ShowErrorDialog(TEXT("Tillora"), TEXT("The grass generator belongs to no world. Make it inside the world "
                                              "that is to hold the grass."));
        return;
    }
    // Must come first: the lines after it use grassActor without a null check. Copying rayLength
    // on each run lets a changed setting take effect.
    SetupGrassActor();
    grassActor->traceLength = rayLength;

    // Centres the layout on zero: a density of 2 gives 0.5, so X and Y each take -0.5 and 0.5,
    // making 4 patches.
    const float HalfSpan = LayoutDensity * 0.5f - 0.5f;
    FScopedSlowTask Task(static_cast<float>(LayoutDensity * LayoutDensity),
                         NSLOCTEXT("GrassSpawn", "Spawning Grass", "Spawning instances of grass"));
    // The dialog appears only once the work has lasted a second, so short runs show none.
    Task.MakeDialogDelayed(1.0f, true, true);

    TArray<float> Positions;
    Positions.Reserve(FloatsPerSlot * LayoutSide * LayoutSide);
    Positions.AddZeroed(FloatsPerSlot * LayoutSide * LayoutSide);
    TArray<uint16> Indices;
    UE_LOG(LogTemp, Display, TEXT("positions memory %i"), Positions.Num());

    int32 SlotTotal = 0;
    int32 PatchNumber = 1;
    for (float X = -HalfSpan; X <= HalfSpan; X += 1.0f)
    {
        UE_LOG(LogTemp, Display, TEXT("density %i densityDiv %f res %f"), LayoutDensity, LayoutDensity * 0.5f,
               HalfSpan);
        for (float Y = -HalfSpan; Y <= HalfSpan; Y += 1.0f)
        {
            Task.EnterProgressFrame(
                1.0f,
                FText::Format(NSLOCTEXT("GrassSpawn", "Spawning Grass", "Spawning {0} patch of grass"), PatchNumber));
            ++PatchNumber;
            // Each patch adds 150 * 150 = 22500, so the four come to 90000, the same as the 300 by
            // 300 layout.
            SlotTotal += static_cast<int32>(FMath::Pow(static_cast<float>(PatchSize), 2.0f));
        }
    }

    grassActor->AddFixedDebugInstance(bDebugCubes, debugCubesSize);
    grassActor->SetTextureSize(LayoutSide, LayoutSide);

    int32 Modifier = 0;
    // RF_NoFlags lifts the iterator's usual exclusion of class default objects, which leaves the
    // choice to the name test.
    for (TObjectIterator<UVegetationComponent> It(RF_NoFlags); It; ++It)
    {
        if (!IsVegetationModifier(*It))
        {
            continue;
        }
        if (IsValid(*It))
        {
            const FVector Location = It->GetComponentLocation();
            UE_LOG(LogTemp, Display, TEXT("character %i. charactername %s. Location %f %f %f"), Modifier,
                   *It->GetName(), Location.X, Location.Y, Location.Z);
            // There is one movementPosition for the whole material, so with several modifiers the
            // last valid one visited wins.
            grassActor->SetMovementPosition(It->GetComponentTransform());
        }
        // Counts invalid components too, so the logged numbers can have gaps.
        ++Modifier;
    }
    UE_LOG(LogTemp, Display, TEXT("The number of transformInfo things is %i , number of indeces = %i"), Indices.Num(),
           SlotTotal);

    UMaterialInstanceDynamic::Create(grassMaterial, this, FreeNameIn(this, TEXT("GrassInstances")));
    UMaterialInstanceDynamic::Create(debugMaterial, this, FreeNameIn(this, TEXT("DebugInstances")));
}

void UGrassRendering::ApplyGrassShape()
{
    // Before the first generation there may be no actor; the call then does nothing and grassShape
    // keeps its value.
    if (grassActor)
    {
        grassActor->SetActiveGrassShape(grassShape);
    }
}

void UGrassRendering::PrepareTransientTexture(UTexture2D*& Texture, int32 SizeX, int32 SizeY)
{
    if (!Texture)
    {
        return;
    }
    // Keeps the garbage collector off the texture until it is removed from the root. This is a
    // flag, not a count, so a repeated call changes nothing.
    Texture->AddToRoot();
    // The texture owns its platform data: the data it had goes with the new one's arrival.
    delete Texture->PlatformData;
    // Only the description is filled in. No mip is added and the resource is not updated, so the
    // caller has to do both before the texture can show pixels.
    Texture->PlatformData = new FTexturePlatformData();
    Texture->PlatformData->SizeX = SizeX;
    Texture->PlatformData->SizeY = SizeY;
    Texture->PlatformData->NumSlices = 1;
    Texture->PlatformData->PixelFormat = PF_R8G8B8A8;
}

void AGrassBlade::AddFixedDebugInstance(bool bAddCube, int32 CubeSize)
{
    // Placed at the fixed spot as it stands, without a terrain trace, and in whichever component
    // is active at the time.
    activeGrassBladesInstances->AddInstance(FTransform(FQuat::Identity, FixedDebugPlace, FVector::OneVector));
    if (bAddCube)
    {
        const float CubeScale = static_cast<float>(CubeSize);
        debugCubes->AddInstance(FTransform(FQuat::Identity, FixedDebugPlace, FVector(CubeScale, CubeScale, CubeScale)));
    }
}

void AGrassBlade::SetMovementPosition(const FTransform& Transform)
{
    if (!dynMaterial)
    {
        return;
    }
    const FVector Location = Transform.GetTranslation();
    // The material receives the world location only; rotation and scale of the transform are
    // dropped.
    dynMaterial->SetVectorParameterValue(TEXT("movementPosition"),
                                         FLinearColor(Location.X, Location.Y, Location.Z, 1.0f));
    // Sets slot 0 of the currently active component alone, so a component made active later needs
    // another call to get the material from here.
    activeGrassBladesInstances->SetMaterial(0, dynMaterial);
}
