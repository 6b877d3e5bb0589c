/*
 * Sets up the generator object and looks after what it holds. The constructor makes a first grass
 * actor and loads five materials from the configured paths, and AddReferencedObjects keeps these
 * six objects from being garbage collected.
 */
#include "GrassRendering.h"

#include "GVar.h"
#include "GrassBlade.h"
#include "Materials/Material.h"
#include "Misc/ConfigCacheIni.h"
#include "UObject/ConstructorHelpers.h"

UGrassRendering::UGrassRendering()
{
    // This actor lies in the transient package and belongs to no world. It gives ClearGrass
    // something to work on until SetupGrassActor replaces it.
    grassActor = NewObject<AGrassBlade>(GetTransientPackage());
    const UGVar* Config = GetDefault<UGVar>();
    LoadMaterial(grassMaterial, Config->grassMatLocation);
    LoadMaterial(debugMaterial, Config->debugMatLocation);
    LoadMaterial(billboardMaterial, Config->billBoardMatLocation);
    LoadMaterial(daisyMaterial, Config->daisyMatLocation);
    LoadMaterial(violaMaterial, Config->violaMatLocation);
}

UGrassRendering::~UGrassRendering() = default;

void UGrassRendering::LoadMaterial(UMaterial*& Target, FString Path)
{
    // The engine allows this finder only while an object is being constructed, so LoadMaterial
    // must be called from the constructor alone.
    ConstructorHelpers::FObjectFinder<UMaterial> Finder(*Path);
    if (Finder.Succeeded())
    {
        Target = Finder.Object;
    }
    else
    {
        // Target keeps the value it had.
        UE_LOG(LogTemp, Display, TEXT("%s Material not found."), *Path);
    }
    GetMutableDefault<UGVar>()->SaveConfig(CPF_Config, nullptr, GConfig);
}

void UGrassRendering::ClearGrass()
{
    if (grassActor)
    {
        grassActor->ClearAllInstances();
    }
}

// An object pointer added to the class without UPROPERTY needs its own line here, or the collector
// may destroy the object while it is in use.
void UGrassRendering::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
    UGrassRendering* This = static_cast<UGrassRendering*>(InThis);
    Collector.AddReferencedObject(This->grassActor, This);
    Collector.AddReferencedObject(This->grassMaterial, This);
    Collector.AddReferencedObject(This->debugMaterial, This);
    Collector.AddReferencedObject(This->billboardMaterial, This);
    Collector.AddReferencedObject(This->daisyMaterial, This);
    Collector.AddReferencedObject(This->violaMaterial, This);
    Super::AddReferencedObjects(InThis, Collector);
}
