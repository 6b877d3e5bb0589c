// What the header tool would generate for the module's headers: package "/Script/Tillora", one block per type in
// declaration order, each property with the flags of its specifiers.
#include "2DVectorArray.h"
#include "CanvasFunctions.h"
#include "CanvasUVQuad.h"
#include "Engine/Canvas.h"
#include "GVar.h"
#include "Materials/MaterialInterface.h"
#include "TLFlower.h"
#include "TLGrassShape.h"
#include "UObject/ReflectionRegistration.h"

#define TILLORA_PACKAGE TEXT("/Script/Tillora")

namespace
{
// UPROPERTY(EditAnywhere, BlueprintReadWrite) in a public section.
constexpr uint64 EditBlueprintPublic = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic;
// UPROPERTY(EditDefaultsOnly, Config) in a public section.
constexpr uint64 ConfigDefaultsPublic =
    CPF_Edit | CPF_Config | CPF_DisableEditOnInstance | CPF_NativeAccessSpecifierPublic;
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
