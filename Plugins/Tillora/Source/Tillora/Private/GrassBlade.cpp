/*
 * Builds the grass actor from seven instanced mesh components, one for each kind of mesh, and
 * dresses them with materials. The constructor creates the components, loads their meshes, applies
 * the shared settings and makes the quad blades active. Materials arrive later through the
 * setters, and SetTextureSize works on the ones that SetGrassMaterials has stored. The active
 * blade pointer is an alias of one of the three blade components and decides where new blades go.
 * Clearing removes instances but keeps meshes, materials and settings.
 */
#include "GrassBlade.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "GVar.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/SoftObjectPath.h"

AGrassBlade::AGrassBlade(const FObjectInitializer& ObjectInitializer) : Super(ObjectInitializer)
{
    using FComponent = UHierarchicalInstancedStaticMeshComponent;
    // The engine matches default subobjects with saved data by these names, so renaming one cuts
    // saved actors off from what they stored for it.
    grassBlades = ObjectInitializer.CreateDefaultSubobject<FComponent>(this, TEXT("grassInstances"));
    triangleGrassBlades = ObjectInitializer.CreateDefaultSubobject<FComponent>(this, TEXT("triGrassInstances"));
    triangleQuadGrassBlades = ObjectInitializer.CreateDefaultSubobject<FComponent>(this, TEXT("triQuadGrassInstances"));
    billboardTurfInstances = ObjectInitializer.CreateDefaultSubobject<FComponent>(this, TEXT("billboardInstaces"));
    RootComponent = grassBlades;
    daisyInstances = ObjectInitializer.CreateDefaultSubobject<FComponent>(this, TEXT("daisyInstances"));
    violaInstances = ObjectInitializer.CreateDefaultSubobject<FComponent>(this, TEXT("violaInstances"));
    debugCubes = ObjectInitializer.CreateDefaultSubobject<FComponent>(this, TEXT("cubeDebug"));

    // These calls use the components without a null test, so they must follow the creation of all
    // seven.
    LoadMeshes();
    ApplyComponentSettings();
    SetActiveGrassShape(ETLGrassShape::Quad);
}

void AGrassBlade::LoadMeshes()
{
    const UGVar* Config = GetDefault<UGVar>();
    LoadMeshInto(grassBlades, Config->quadMeshLocation);
    LoadMeshInto(triangleGrassBlades, Config->triangleMeshLocation);
    LoadMeshInto(triangleQuadGrassBlades, Config->triangleQuadMeshLocation);
    LoadMeshInto(debugCubes, Config->cubeMeshLocation);
    LoadMeshInto(billboardTurfInstances, Config->billBoardMeshLocation);
    LoadMeshInto(daisyInstances, Config->daisyMeshLocation);
    LoadMeshInto(violaInstances, Config->violaMeshLocation);
}

// Sets selection, culling, shadow and collision for the components. A new component has to be
// added to the lists here and to the one in ClearAllInstances.
void AGrassBlade::ApplyComponentSettings()
{
    using FComponent = UHierarchicalInstancedStaticMeshComponent;
    FComponent* const All[] = {
        grassBlades,    triangleGrassBlades, triangleQuadGrassBlades, billboardTurfInstances, daisyInstances,
        violaInstances, debugCubes};
    // The debug cubes keep the engine's cull distances and shadow.
    FComponent* const Detailed[] = {grassBlades, triangleGrassBlades, triangleQuadGrassBlades, daisyInstances,
                                    violaInstances};
    for (FComponent* Component : All)
    {
        // Keeps the instances from being picked in the editor viewport, where they would cover the
        // ground.
        Component->bSelectable = false;
    }

    const UGVar* CullDistances = NewObject<UGVar>();
    for (FComponent* Component : Detailed)
    {
        // Blades and flowers end at the distance where the billboards begin. With 5000 and 20000
        // set, detailed meshes are drawn up to 5000 and billboards from there to 20000; changing
        // one side alone would open a gap or an overlap.
        Component->InstanceEndCullDistance = CullDistances->detailedGrassCullDistance;
    }
    billboardTurfInstances->InstanceStartCullDistance = CullDistances->detailedGrassCullDistance;
    billboardTurfInstances->InstanceEndCullDistance = CullDistances->lodCullDistanceFar;

    for (FComponent* Component : Detailed)
    {
        Component->SetCastShadow(false);
    }
    billboardTurfInstances->SetCastShadow(false);

    for (FComponent* Component : All)
    {
        Component->bDisableCollision = true;
    }
}

AGrassBlade::~AGrassBlade() = default;

// Tries two ways of loading the path. If both fail, the component is given a null mesh and draws
// nothing, though instances can still be added to it.
void AGrassBlade::LoadMeshInto(UHierarchicalInstancedStaticMeshComponent* Component, FString Path)
{
    // The static cast holds because the load asks for the static mesh class. The second attempt
    // can return an object of another class and so goes through a checked cast.
    UStaticMesh* Mesh = static_cast<UStaticMesh*>(
        StaticLoadObject(UStaticMesh::StaticClass(), nullptr, *Path, nullptr, LOAD_None, nullptr, true));
    if (!Mesh)
    {
        Mesh = Cast<UStaticMesh>(FSoftObjectPath(Path).TryLoad());
    }
    Component->SetStaticMesh(Mesh);
}

// Redirects new blades only: those already placed stay in their former component and remain
// visible. A value outside the three cases leaves the pointer as it was.
void AGrassBlade::SetActiveGrassShape(ETLGrassShape Shape)
{
    switch (Shape)
    {
    case ETLGrassShape::Quad:
        activeGrassBladesInstances = grassBlades;
        break;
    case ETLGrassShape::Triangle:
        activeGrassBladesInstances = triangleGrassBlades;
        break;
    case ETLGrassShape::TriangleQuad:
        activeGrassBladesInstances = triangleQuadGrassBlades;
        break;
    }
}

// The three blade shapes share one material instance, so a parameter set on it reaches all of
// them, whichever is active. Only material slot 0 is replaced.
void AGrassBlade::SetGrassMaterials(UMaterialInstanceDynamic* GrassMaterial, UMaterialInstanceDynamic* DebugMaterial,
                                    UMaterialInstanceDynamic* BillboardMaterial)
{
    // Kept in a field because SetTextureSize later writes its parameters to this instance.
    dynMaterial = GrassMaterial;
    grassBlades->SetMaterial(0, dynMaterial);
    triangleGrassBlades->SetMaterial(0, dynMaterial);
    triangleQuadGrassBlades->SetMaterial(0, dynMaterial);
    bbMat = BillboardMaterial;
    billboardTurfInstances->SetMaterial(0, bbMat);
    dynDebugMaterial = DebugMaterial;
    debugCubes->SetMaterial(0, dynDebugMaterial);
}

// Unlike the grass materials, these are not stored, so SetTextureSize does not reach the flowers.
void AGrassBlade::SetFlowerMaterials(UMaterialInstanceDynamic* DaisyMaterial, UMaterialInstanceDynamic* ViolaMaterial)
{
    daisyInstances->SetMaterial(0, DaisyMaterial);
    violaInstances->SetMaterial(0, ViolaMaterial);
}

// Passes the field's size to the grass and debug materials as scalar parameters. A material not
// yet set is skipped, and the size is not remembered for it, so this has to be called again after
// new materials are set.
void AGrassBlade::SetTextureSize(int32 Width, int32 Height)
{
    if (dynMaterial)
    {
        dynMaterial->SetScalarParameterValue(TEXT("textureWidth"), static_cast<float>(Width));
        dynMaterial->SetScalarParameterValue(TEXT("textureHeight"), static_cast<float>(Height));
        activeGrassBladesInstances->SetMaterial(0, dynMaterial);
    }
    if (dynDebugMaterial)
    {
        dynDebugMaterial->SetScalarParameterValue(TEXT("textureWidth"), static_cast<float>(Width));
        dynDebugMaterial->SetScalarParameterValue(TEXT("textureHeight"), static_cast<float>(Height));
        debugCubes->SetMaterial(0, dynDebugMaterial);
    }
}

// Goes through all components, not just the active blades, because earlier requests may have used
// another shape.
void AGrassBlade::ClearAllInstances()
{
    UHierarchicalInstancedStaticMeshComponent* const All[] = {
        grassBlades,    debugCubes,    triangleGrassBlades, triangleQuadGrassBlades, billboardTurfInstances,
        daisyInstances, violaInstances};
    for (UHierarchicalInstancedStaticMeshComponent* Component : All)
    {
        ClearComponentInstances(Component);
    }
}

// A null or empty component is passed over.
void AGrassBlade::ClearComponentInstances(UHierarchicalInstancedStaticMeshComponent* Component)
{
    // Every instance counts, also one not yet sorted into the render tree.
    if (Component && Component->GetInstanceCount() > 0)
    {
        Component->ClearInstances();
    }
}
