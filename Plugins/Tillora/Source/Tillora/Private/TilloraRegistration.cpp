// What the header tool would generate for the module's headers: package "/Script/Tillora", one block per type in
// declaration order, each property with the flags of its specifiers.
#include "2DVectorArray.h"
#include "CanvasFunctions.h"
#include "CanvasUVQuad.h"
#include "Engine/Canvas.h"
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "GVar.h"
#include "GrassBlade.h"
#include "GrassRendering.h"
#include "Materials/MaterialInterface.h"
#include "TLFlower.h"
#include "TLGrassShape.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/ReflectionRegistration.h"
#include "VegetationComponent.h"

#define TILLORA_PACKAGE TEXT("/Script/Tillora")

namespace
{
// UPROPERTY(EditAnywhere, BlueprintReadWrite) in a public section.
constexpr uint64 EditBlueprintPublic = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic;
// UPROPERTY(EditDefaultsOnly, Config) in a public section.
constexpr uint64 ConfigDefaultsPublic =
    CPF_Edit | CPF_Config | CPF_DisableEditOnInstance | CPF_NativeAccessSpecifierPublic;
// UPROPERTY(EditAnywhere) in a protected section.
constexpr uint64 EditProtected = CPF_Edit | CPF_Protected | CPF_NativeAccessSpecifierProtected;
// UPROPERTY(EditAnywhere, BlueprintReadWrite) in a protected section, of a component pointer: the component class
// adds ExportObject and InstancedReference.
constexpr uint64 ComponentEditBlueprintProtected = CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject |
                                                   CPF_InstancedReference | CPF_Protected |
                                                   CPF_NativeAccessSpecifierProtected;
// UPROPERTY() in a private section.
constexpr uint64 PlainPrivate = CPF_NativeAccessSpecifierPrivate;
} // namespace

// UENUM(BlueprintType) enum class ETLGrassShape : uint8
UE_REGISTER_ENUM(ETLGrassShape, TILLORA_PACKAGE, TEXT("ETLGrassShape"))
{
    Enum.Value(TEXT("ETLGrassShape::Quad"), ETLGrassShape::Quad)
        .Value(TEXT("ETLGrassShape::Triangle"), ETLGrassShape::Triangle)
        .Value(TEXT("ETLGrassShape::TriangleQuad"), ETLGrassShape::TriangleQuad);
}

// UENUM(BlueprintType) enum class ETLFlower : uint8
UE_REGISTER_ENUM(ETLFlower, TILLORA_PACKAGE, TEXT("ETLFlower"))
{
    Enum.Value(TEXT("ETLFlower::Daisy"), ETLFlower::Daisy)
        .Value(TEXT("ETLFlower::Viola"), ETLFlower::Viola)
        .Value(TEXT("ETLFlower::Mixed"), ETLFlower::Mixed);
}

// USTRUCT(BlueprintType) struct FCanvasUVQuad
UE_REGISTER_STRUCT(FCanvasUVQuad, TILLORA_PACKAGE, TEXT("CanvasUVQuad"))
{
    Struct.Property(TEXT("Center"), &FCanvasUVQuad::Center, EditBlueprintPublic)
        .Property(TEXT("Radius"), &FCanvasUVQuad::Radius, EditBlueprintPublic);
}

// USTRUCT() struct F2DVectorArray: its array is not a UPROPERTY.
UE_REGISTER_STRUCT(F2DVectorArray, TILLORA_PACKAGE, TEXT("2DVectorArray")) {}

// UCLASS() class TILLORA_API AGrassBlade : public AActor
UE_REGISTER_CLASS(AGrassBlade, TILLORA_PACKAGE, TEXT("GrassBlade"), CLASS_RequiredAPI)
{
    Class.Property(TEXT("dynMaterial"), &AGrassBlade::dynMaterial, EditProtected)
        .Property(TEXT("dynDebugMaterial"), &AGrassBlade::dynDebugMaterial, EditProtected)
        .Property(TEXT("bbMat"), &AGrassBlade::bbMat, EditProtected)
        .Property(TEXT("grassBlades"), &AGrassBlade::grassBlades, ComponentEditBlueprintProtected)
        .Property(TEXT("debugCubes"), &AGrassBlade::debugCubes, ComponentEditBlueprintProtected)
        .Property(TEXT("triangleGrassBlades"), &AGrassBlade::triangleGrassBlades, ComponentEditBlueprintProtected)
        .Property(TEXT("triangleQuadGrassBlades"), &AGrassBlade::triangleQuadGrassBlades,
                  ComponentEditBlueprintProtected)
        .Property(TEXT("activeGrassBladesInstances"), &AGrassBlade::activeGrassBladesInstances,
                  ComponentEditBlueprintProtected)
        .Property(TEXT("daisyInstances"), &AGrassBlade::daisyInstances, ComponentEditBlueprintProtected)
        .Property(TEXT("violaInstances"), &AGrassBlade::violaInstances, ComponentEditBlueprintProtected)
        .Property(TEXT("billboardTurfInstances"), &AGrassBlade::billboardTurfInstances,
                  ComponentEditBlueprintProtected);
}

// UCLASS() class TILLORA_API UGrassRendering : public UObject
UE_REGISTER_CLASS(UGrassRendering, TILLORA_PACKAGE, TEXT("GrassRendering"), CLASS_RequiredAPI)
{
    Class.Property(TEXT("topLeftCorner"), &UGrassRendering::topLeftCorner, EditBlueprintPublic)
        .Property(TEXT("botRightCorner"), &UGrassRendering::botRightCorner, EditBlueprintPublic)
        .Property(TEXT("adaptiveSampling"), &UGrassRendering::adaptiveSampling, EditBlueprintPublic)
        .Property(TEXT("lowerThreshold"), &UGrassRendering::lowerThreshold, EditBlueprintPublic)
        .Property(TEXT("upperThreshold"), &UGrassRendering::upperThreshold, EditBlueprintPublic)
        .Property(TEXT("pictureName"), &UGrassRendering::pictureName, EditBlueprintPublic)
        .Property(TEXT("divideIntoSmaller"), &UGrassRendering::divideIntoSmaller, EditBlueprintPublic)
        .Property(TEXT("amountOfParts"), &UGrassRendering::amountOfParts, EditBlueprintPublic)
        .Property(TEXT("renderPart"), &UGrassRendering::renderPart, EditBlueprintPublic)
        .Property(TEXT("shouldSnapToTerrain"), &UGrassRendering::shouldSnapToTerrain, EditBlueprintPublic)
        .Property(TEXT("experimentalLODSystem"), &UGrassRendering::experimentalLODSystem, EditBlueprintPublic)
        .Property(TEXT("bDebugCubes"), &UGrassRendering::bDebugCubes, EditBlueprintPublic)
        .Property(TEXT("debugCubesSize"), &UGrassRendering::debugCubesSize, EditBlueprintPublic)
        .Property(TEXT("grassShape"), &UGrassRendering::grassShape, EditBlueprintPublic)
        .Property(TEXT("addFlowers"), &UGrassRendering::addFlowers, EditBlueprintPublic)
        .Property(TEXT("flower"), &UGrassRendering::flower, EditBlueprintPublic)
        .Property(TEXT("minFlowerAmount"), &UGrassRendering::minFlowerAmount, EditBlueprintPublic)
        .Property(TEXT("maxFlowerAmount"), &UGrassRendering::maxFlowerAmount, EditBlueprintPublic)
        .Property(TEXT("innerFlowerRadius"), &UGrassRendering::innerFlowerRadius, EditBlueprintPublic)
        .Property(TEXT("spawnWeight"), &UGrassRendering::spawnWeight, EditBlueprintPublic)
        .Property(TEXT("rayLength"), &UGrassRendering::rayLength, EditBlueprintPublic)
        .Property(TEXT("overridePrevious"), &UGrassRendering::overridePrevious, EditBlueprintPublic)
        .Property(TEXT("turfRadius"), &UGrassRendering::turfRadius, EditBlueprintPublic)
        .Property(TEXT("poissonDiskTries"), &UGrassRendering::poissonDiskTries, EditBlueprintPublic)
        .Property(TEXT("turfGrassRadius"), &UGrassRendering::turfGrassRadius, EditBlueprintPublic)
        .Property(TEXT("numOfBladesWithinTurf"), &UGrassRendering::numOfBladesWithinTurf, EditBlueprintPublic)
        .Property(TEXT("grid"), &UGrassRendering::grid, PlainPrivate);
}

// UCLASS(config = TilloraConfig) class TILLORA_API UGVar : public UObject
UE_REGISTER_CLASS(UGVar, TILLORA_PACKAGE, TEXT("GVar"), CLASS_RequiredAPI | CLASS_Config)
{
    Class.Config(TEXT("TilloraConfig"))
        .Property(TEXT("grassMatLocation"), &UGVar::grassMatLocation, ConfigDefaultsPublic)
        .Property(TEXT("debugMatLocation"), &UGVar::debugMatLocation, ConfigDefaultsPublic)
        .Property(TEXT("billBoardMatLocation"), &UGVar::billBoardMatLocation, ConfigDefaultsPublic)
        .Property(TEXT("daisyMatLocation"), &UGVar::daisyMatLocation, ConfigDefaultsPublic)
        .Property(TEXT("violaMatLocation"), &UGVar::violaMatLocation, ConfigDefaultsPublic)
        .Property(TEXT("cubeMeshLocation"), &UGVar::cubeMeshLocation, ConfigDefaultsPublic)
        .Property(TEXT("quadMeshLocation"), &UGVar::quadMeshLocation, ConfigDefaultsPublic)
        .Property(TEXT("triangleMeshLocation"), &UGVar::triangleMeshLocation, ConfigDefaultsPublic)
        .Property(TEXT("triangleQuadMeshLocation"), &UGVar::triangleQuadMeshLocation, ConfigDefaultsPublic)
        .Property(TEXT("daisyMeshLocation"), &UGVar::daisyMeshLocation, ConfigDefaultsPublic)
        .Property(TEXT("violaMeshLocation"), &UGVar::violaMeshLocation, ConfigDefaultsPublic)
        .Property(TEXT("billBoardMeshLocation"), &UGVar::billBoardMeshLocation, ConfigDefaultsPublic)
        .Property(TEXT("experimentalLODMatLocation"), &UGVar::experimentalLODMatLocation, ConfigDefaultsPublic)
        .Property(TEXT("texturesLocation"), &UGVar::texturesLocation, ConfigDefaultsPublic)
        .Property(TEXT("textureExtension"), &UGVar::textureExtension, ConfigDefaultsPublic)
        .Property(TEXT("detailedGrassCullDistance"), &UGVar::detailedGrassCullDistance, ConfigDefaultsPublic)
        .Property(TEXT("lodCullDistanceFar"), &UGVar::lodCullDistanceFar, ConfigDefaultsPublic)
        .Property(TEXT("memoryBarrier"), &UGVar::memoryBarrier, ConfigDefaultsPublic)
        .Property(TEXT("minMemoryRemaining"), &UGVar::minMemoryRemaining, ConfigDefaultsPublic)
        .Property(TEXT("minGPUMemoryRemaining"), &UGVar::minGPUMemoryRemaining, ConfigDefaultsPublic)
        .Property(TEXT("subSpaceMaxWidth"), &UGVar::subSpaceMaxWidth, ConfigDefaultsPublic)
        .Property(TEXT("maxInstanceLimitLT"), &UGVar::maxInstanceLimitLT, ConfigDefaultsPublic);
}

// UFUNCTION(BlueprintCallable) static void UCanvasFunctions::DrawMaterialQuads(...): its parameters as laid out for
// ProcessEvent, and its exec thunk.
struct FCanvasFunctions_eventDrawMaterialQuads_Parms
{
    UCanvas* Canvas;
    UMaterialInterface* RenderMaterial;
    TArray<FCanvasUVQuad> Quads;
};

DEFINE_FUNCTION(UCanvasFunctions::execDrawMaterialQuads)
{
    P_GET_OBJECT(UCanvas, Z_Param_Canvas);
    P_GET_OBJECT(UMaterialInterface, Z_Param_RenderMaterial);
    P_GET_TARRAY_REF(FCanvasUVQuad, Z_Param_Out_Quads);
    P_FINISH;
    P_NATIVE_BEGIN;
    UCanvasFunctions::DrawMaterialQuads(Z_Param_Canvas, Z_Param_RenderMaterial, Z_Param_Out_Quads);
    P_NATIVE_END;
}

// UCLASS() class UCanvasFunctions : public UBlueprintFunctionLibrary
UE_REGISTER_CLASS(UCanvasFunctions, TILLORA_PACKAGE, TEXT("CanvasFunctions"), CLASS_None)
{
    Class
        .Function<FCanvasFunctions_eventDrawMaterialQuads_Parms>(
            TEXT("DrawMaterialQuads"), &UCanvasFunctions::execDrawMaterialQuads,
            FUNC_Final | FUNC_Native | FUNC_Static | FUNC_Public | FUNC_HasOutParms | FUNC_BlueprintCallable)
        .Param(TEXT("Canvas"), &FCanvasFunctions_eventDrawMaterialQuads_Parms::Canvas, CPF_Parm)
        .Param(TEXT("RenderMaterial"), &FCanvasFunctions_eventDrawMaterialQuads_Parms::RenderMaterial, CPF_Parm)
        .Param(TEXT("Quads"), &FCanvasFunctions_eventDrawMaterialQuads_Parms::Quads,
               CPF_Parm | CPF_OutParm | CPF_ConstParm | CPF_ReferenceParm);
}

// UCLASS() class TILLORA_API UVegetationComponent : public USceneComponent
UE_REGISTER_CLASS(UVegetationComponent, TILLORA_PACKAGE, TEXT("VegetationComponent"), CLASS_RequiredAPI) {}
