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

// One spelling of the package path, shared by the registrations below. The path is part of each
// type's full name, as in /Script/Tillora.GrassBlade, so assets and config sections that refer to
// a type by path stop resolving if it changes.
#define TILLORA_PACKAGE TEXT("/Script/Tillora")

using namespace UE::PropertySpecifiers;

// UENUM(BlueprintType) enum class ETLGrassShape : uint8
UE_REGISTER_ENUM(ETLGrassShape, TILLORA_PACKAGE, TEXT("ETLGrassShape"))
{
    // The names carry the enum's own prefix, the form the engine uses for an enum class. Each
    // number is taken from the enumerator itself, so reordering the C++ enum needs no edit here.
    // Renaming one does: saved properties store an enum by its name, and a value under an unknown
    // name no longer loads as it was.
    Enum.Value(TEXT("ETLGrassShape::Quad"), ETLGrassShape::Quad)
        .Value(TEXT("ETLGrassShape::Triangle"), ETLGrassShape::Triangle)
        .Value(TEXT("ETLGrassShape::TriangleQuad"), ETLGrassShape::TriangleQuad);
}

// UENUM(BlueprintType) enum class ETLFlower : uint8
UE_REGISTER_ENUM(ETLFlower, TILLORA_PACKAGE, TEXT("ETLFlower"))
{
    // Mixed is registered as a plain value beside the two flowers; nothing at this level treats it
    // as a combination. A new flower needs its own entry here as well as its enumerator, or
    // reflection has no name for it to show in a drop-down or to save.
    Enum.Value(TEXT("ETLFlower::Daisy"), ETLFlower::Daisy)
        .Value(TEXT("ETLFlower::Viola"), ETLFlower::Viola)
        .Value(TEXT("ETLFlower::Mixed"), ETLFlower::Mixed);
}

// USTRUCT(BlueprintType) struct FCanvasUVQuad
UE_REGISTER_STRUCT(FCanvasUVQuad, TILLORA_PACKAGE, TEXT("CanvasUVQuad"))
{
    // The pointers to members tie each entry to a declared field: remove or rename the field and
    // this line no longer compiles. The quoted text has no such check. It is the name that
    // Blueprints and saved data use, so it has to be kept equal to the field's name by hand.
    Struct.Property(TEXT("Center"), &FCanvasUVQuad::Center, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Radius"), &FCanvasUVQuad::Radius, EditAnywhere | BlueprintReadWrite | Public);
}

// USTRUCT() struct F2DVectorArray: its array is not a UPROPERTY.
UE_REGISTER_STRUCT(F2DVectorArray, TILLORA_PACKAGE, TEXT("2DVectorArray")) {}

// UCLASS() class TILLORA_API AGrassBlade : public AActor
UE_REGISTER_CLASS(AGrassBlade, TILLORA_PACKAGE, TEXT("GrassBlade"), CLASS_RequiredAPI)
{
    // Registration also makes these references visible to the garbage collector, which would
    // otherwise not know that the actor still uses the objects. The three materials lack
    // BlueprintReadWrite, so they can be set in the details panel but not from a Blueprint graph.
    // The mesh components add InstancedComponent: each actor owns its own, and a duplicated actor
    // gets copies instead of sharing the components of its source.
    Class.Property(TEXT("dynMaterial"), &AGrassBlade::dynMaterial, EditAnywhere | Protected)
        .Property(TEXT("dynDebugMaterial"), &AGrassBlade::dynDebugMaterial, EditAnywhere | Protected)
        .Property(TEXT("bbMat"), &AGrassBlade::bbMat, EditAnywhere | Protected)
        .Property(TEXT("grassBlades"), &AGrassBlade::grassBlades,
                  EditAnywhere | BlueprintReadWrite | InstancedComponent | Protected)
        .Property(TEXT("debugCubes"), &AGrassBlade::debugCubes,
                  EditAnywhere | BlueprintReadWrite | InstancedComponent | Protected)
        .Property(TEXT("triangleGrassBlades"), &AGrassBlade::triangleGrassBlades,
                  EditAnywhere | BlueprintReadWrite | InstancedComponent | Protected)
        .Property(TEXT("triangleQuadGrassBlades"), &AGrassBlade::triangleQuadGrassBlades,
                  EditAnywhere | BlueprintReadWrite | InstancedComponent | Protected)
        .Property(TEXT("activeGrassBladesInstances"), &AGrassBlade::activeGrassBladesInstances,
                  EditAnywhere | BlueprintReadWrite | InstancedComponent | Protected)
        .Property(TEXT("daisyInstances"), &AGrassBlade::daisyInstances,
                  EditAnywhere | BlueprintReadWrite | InstancedComponent | Protected)
        .Property(TEXT("violaInstances"), &AGrassBlade::violaInstances,
                  EditAnywhere | BlueprintReadWrite | InstancedComponent | Protected)
        .Property(TEXT("billboardTurfInstances"), &AGrassBlade::billboardTurfInstances,
                  EditAnywhere | BlueprintReadWrite | InstancedComponent | Protected);
}

// UCLASS() class TILLORA_API UGrassRendering : public UObject
UE_REGISTER_CLASS(UGrassRendering, TILLORA_PACKAGE, TEXT("GrassRendering"), CLASS_RequiredAPI)
{
    // The settings are open to both the details panel and Blueprints. The exception is grid at the
    // end, which carries only Private: neither the editor nor a graph shows it, yet as a
    // registered property it is still saved, copied and walked by the garbage collector. Two
    // settings can be followed in the experimental code: rayLength is copied to the grass actor's
    // traceLength at each generation, and grassShape reaches the actor only when ApplyGrassShape
    // is called.
    Class.Property(TEXT("topLeftCorner"), &UGrassRendering::topLeftCorner, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("botRightCorner"), &UGrassRendering::botRightCorner, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("adaptiveSampling"), &UGrassRendering::adaptiveSampling,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("lowerThreshold"), &UGrassRendering::lowerThreshold, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("upperThreshold"), &UGrassRendering::upperThreshold, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("pictureName"), &UGrassRendering::pictureName, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("divideIntoSmaller"), &UGrassRendering::divideIntoSmaller,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("amountOfParts"), &UGrassRendering::amountOfParts, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("renderPart"), &UGrassRendering::renderPart, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("shouldSnapToTerrain"), &UGrassRendering::shouldSnapToTerrain,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("experimentalLODSystem"), &UGrassRendering::experimentalLODSystem,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("bDebugCubes"), &UGrassRendering::bDebugCubes, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("debugCubesSize"), &UGrassRendering::debugCubesSize, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("grassShape"), &UGrassRendering::grassShape, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("addFlowers"), &UGrassRendering::addFlowers, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("flower"), &UGrassRendering::flower, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("minFlowerAmount"), &UGrassRendering::minFlowerAmount,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("maxFlowerAmount"), &UGrassRendering::maxFlowerAmount,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("innerFlowerRadius"), &UGrassRendering::innerFlowerRadius,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("spawnWeight"), &UGrassRendering::spawnWeight, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("rayLength"), &UGrassRendering::rayLength, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("overridePrevious"), &UGrassRendering::overridePrevious,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("turfRadius"), &UGrassRendering::turfRadius, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("poissonDiskTries"), &UGrassRendering::poissonDiskTries,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("turfGrassRadius"), &UGrassRendering::turfGrassRadius,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("numOfBladesWithinTurf"), &UGrassRendering::numOfBladesWithinTurf,
                  EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("grid"), &UGrassRendering::grid, Private);
}

// UCLASS(config = TilloraConfig) class TILLORA_API UGVar : public UObject
UE_REGISTER_CLASS(UGVar, TILLORA_PACKAGE, TEXT("GVar"), CLASS_RequiredAPI | CLASS_Config)
{
    // Loading from the ini files takes three parts together: the file name given here,
    // CLASS_Config on the class and Config on each property. The values sit in the section
    // [/Script/Tillora.GVar] under the quoted names, so renaming a property leaves its old ini
    // line unread. A key missing from the ini keeps the value set in C++. EditDefaultsOnly limits
    // editing to the class defaults; single instances show no editable field.
    Class.Config(TEXT("TilloraConfig"))
        .Property(TEXT("grassMatLocation"), &UGVar::grassMatLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("debugMatLocation"), &UGVar::debugMatLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("billBoardMatLocation"), &UGVar::billBoardMatLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("daisyMatLocation"), &UGVar::daisyMatLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("violaMatLocation"), &UGVar::violaMatLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("cubeMeshLocation"), &UGVar::cubeMeshLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("quadMeshLocation"), &UGVar::quadMeshLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("triangleMeshLocation"), &UGVar::triangleMeshLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("triangleQuadMeshLocation"), &UGVar::triangleQuadMeshLocation,
                  EditDefaultsOnly | Config | Public)
        .Property(TEXT("daisyMeshLocation"), &UGVar::daisyMeshLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("violaMeshLocation"), &UGVar::violaMeshLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("billBoardMeshLocation"), &UGVar::billBoardMeshLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("experimentalLODMatLocation"), &UGVar::experimentalLODMatLocation,
                  EditDefaultsOnly | Config | Public)
        .Property(TEXT("texturesLocation"), &UGVar::texturesLocation, EditDefaultsOnly | Config | Public)
        .Property(TEXT("textureExtension"), &UGVar::textureExtension, EditDefaultsOnly | Config | Public)
        .Property(TEXT("detailedGrassCullDistance"), &UGVar::detailedGrassCullDistance,
                  EditDefaultsOnly | Config | Public)
        .Property(TEXT("lodCullDistanceFar"), &UGVar::lodCullDistanceFar, EditDefaultsOnly | Config | Public)
        .Property(TEXT("memoryBarrier"), &UGVar::memoryBarrier, EditDefaultsOnly | Config | Public)
        .Property(TEXT("minMemoryRemaining"), &UGVar::minMemoryRemaining, EditDefaultsOnly | Config | Public)
        .Property(TEXT("minGPUMemoryRemaining"), &UGVar::minGPUMemoryRemaining, EditDefaultsOnly | Config | Public)
        .Property(TEXT("subSpaceMaxWidth"), &UGVar::subSpaceMaxWidth, EditDefaultsOnly | Config | Public)
        .Property(TEXT("maxInstanceLimitLT"), &UGVar::maxInstanceLimitLT, EditDefaultsOnly | Config | Public);
}

// UFUNCTION(BlueprintCallable) static void UCanvasFunctions::DrawMaterialQuads(...): its parameters as laid out for
// ProcessEvent, and its exec thunk.
struct FCanvasFunctions_eventDrawMaterialQuads_Parms
{
    // ProcessEvent hands over all arguments as one block of memory. The fields must therefore
    // follow the order and types of DrawMaterialQuads' parameters, and a change to that signature
    // has to be made here, in the thunk and in the Param entries together.
    UCanvas* Canvas;
    UMaterialInterface* RenderMaterial;
    // Held by value although the function takes a const reference: the block needs storage of its
    // own for the array. The reference nature is expressed by the flags of the Param entry
    // instead.
    TArray<FCanvasUVQuad> Quads;
};

// Bridge from the script machine to the C++ function: it takes the arguments off the script stack
// one by one, closes the list and makes an ordinary call.
DEFINE_FUNCTION(UCanvasFunctions::execDrawMaterialQuads)
{
    // Each P_GET macro reads one argument and moves the stack on, so these lines must stand in the
    // order of the parameters. Swapped, the canvas would be read as the material and the reverse.
    P_GET_OBJECT(UCanvas, Z_Param_Canvas);
    P_GET_OBJECT(UMaterialInterface, Z_Param_RenderMaterial);
    // The REF form binds to the caller's own array where it has an address, which saves copying
    // the quads on each call. The function takes it as const, so the caller's array stays
    // unchanged.
    P_GET_TARRAY_REF(FCanvasUVQuad, Z_Param_Out_Quads);
    // Steps over the marker that ends the argument list. It belongs after the last P_GET and
    // before the call; left out, the script would resume at the wrong instruction.
    P_FINISH;
    // Opens a scope that P_NATIVE_END closes, so the two must stay paired around the call. Only
    // the native work is counted inside it, not the reading of arguments.
    P_NATIVE_BEGIN;
    // The function is static and returns nothing, so neither the context object nor the result
    // slot of the thunk is used.
    UCanvasFunctions::DrawMaterialQuads(Z_Param_Canvas, Z_Param_RenderMaterial, Z_Param_Out_Quads);
    P_NATIVE_END;
}

// UCLASS() class UCanvasFunctions : public UBlueprintFunctionLibrary
UE_REGISTER_CLASS(UCanvasFunctions, TILLORA_PACKAGE, TEXT("CanvasFunctions"), CLASS_None)
{
    // FUNC_HasOutParms has to accompany the CPF_OutParm on Quads: it tells the engine to set up
    // the list through which reference arguments are found. CPF_ConstParm beside it makes the
    // Blueprint node show Quads as an input pin, where a plain reference would appear as an
    // output. The Param entries follow the order of the block's fields. Adding a parameter means
    // one more entry here with matching flags.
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
