// Reflection registration of the engine's material, mesh, texture and canvas types ("/Script/Engine").
#include "Engine/Canvas.h"
#include "Engine/StaticMesh.h"
#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "Materials/Material.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/ReflectionRegistration.h"

using namespace UE::PropertySpecifiers;

// The empty body registers the type without properties of its own; CLASS_Abstract marks it as a
// base that is not instantiated.
UE_REGISTER_CLASS(UMaterialInterface, "/Script/Engine", "MaterialInterface", CLASS_Abstract | CLASS_MinimalAPI) {}

UE_REGISTER_CLASS(UMaterial, "/Script/Engine", "Material", CLASS_MinimalAPI)
{
    // The reflected name is a separate string, so renaming the C++ field does not change it.
    Class.Property(TEXT("DisplayColor"), &UMaterial::DisplayColor, EditAnywhere | Public);
}

UE_REGISTER_CLASS(UMaterialInstance, "/Script/Engine", "MaterialInstance", CLASS_Abstract | CLASS_MinimalAPI)
{
    // Blueprints may read Parent but not set it. Parameters an instance does not override are
    // looked up there.
    Class.Property(TEXT("Parent"), &UMaterialInstance::Parent, EditAnywhere | BlueprintReadOnly | Public);
}

// Neither this class nor UMaterialInstance registers the lists of scalar and vector values, so
// overrides set at run time do not appear as properties.
UE_REGISTER_CLASS(UMaterialInstanceDynamic, "/Script/Engine", "MaterialInstanceDynamic",
                  CLASS_MinimalAPI | CLASS_CollapseCategories)
{
}

UE_REGISTER_CLASS(UStaticMesh, "/Script/Engine", "StaticMesh", CLASS_MinimalAPI)
{
    // The two corners are edited independently and may end up swapped on an axis; GetBoundingBox
    // sorts them.
    Class.Property(TEXT("BoundsMin"), &UStaticMesh::BoundsMin, EditAnywhere | Public)
        .Property(TEXT("BoundsMax"), &UStaticMesh::BoundsMax, EditAnywhere | Public)
        .Property(TEXT("DisplayColor"), &UStaticMesh::DisplayColor, EditAnywhere | Public);
}

UE_REGISTER_CLASS(UTexture, "/Script/Engine", "Texture", CLASS_Abstract | CLASS_MinimalAPI) {}

// PlatformData is not registered as a property; the destructor deletes it.
UE_REGISTER_CLASS(UTexture2D, "/Script/Engine", "Texture2D", CLASS_MinimalAPI) {}

UE_REGISTER_CLASS(UTextureRenderTarget2D, "/Script/Engine", "TextureRenderTarget2D", CLASS_MinimalAPI)
{
    // These are the requested settings. Editing a size does not touch the pixels until
    // UpdateResourceImmediate runs, and a new ClearColor shows only after a clear or a resize.
    Class.Property(TEXT("SizeX"), &UTextureRenderTarget2D::SizeX, EditAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("SizeY"), &UTextureRenderTarget2D::SizeY, EditAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("ClearColor"), &UTextureRenderTarget2D::ClearColor, EditAnywhere | BlueprintReadOnly | Public);
}

UE_REGISTER_STRUCT(FCanvasUVTri, "/Script/Engine", "CanvasUVTri")
{
    // Each corner has a position, a UV and a colour, all writable from Blueprints.
    // K2_DrawMaterialTriangle fills by the positions alone, but the recorded call keeps all nine
    // values.
    Struct.Property(TEXT("V0_Pos"), &FCanvasUVTri::V0_Pos, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("V0_UV"), &FCanvasUVTri::V0_UV, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("V0_Color"), &FCanvasUVTri::V0_Color, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("V1_Pos"), &FCanvasUVTri::V1_Pos, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("V1_UV"), &FCanvasUVTri::V1_UV, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("V1_Color"), &FCanvasUVTri::V1_Color, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("V2_Pos"), &FCanvasUVTri::V2_Pos, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("V2_UV"), &FCanvasUVTri::V2_UV, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("V2_Color"), &FCanvasUVTri::V2_Color, EditAnywhere | BlueprintReadWrite | Public);
}

UE_REGISTER_CLASS(UCanvas, "/Script/Engine", "Canvas", CLASS_Transient | CLASS_RequiredAPI)
{
    // RenderTarget gets neither edit nor Blueprint access. MaterialTriangleCalls is not
    // registered, so its materials reach the collector through AddReferencedObjects.
    Class.Property(TEXT("RenderTarget"), &UCanvas::RenderTarget, Private);
}
