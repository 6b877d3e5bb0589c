// What the header tool would generate for the test library, package "/Script/EngineRenderTests".
#include "TestCanvasLibrary.h"

#include "Materials/MaterialInterface.h"
#include "UObject/ReflectionRegistration.h"

void UTestCanvasLibrary::DrawTriangles(UCanvas* Canvas, UMaterialInterface* RenderMaterial,
                                       const TArray<FCanvasUVTri>& Triangles)
{
    Canvas->K2_DrawMaterialTriangle(RenderMaterial, Triangles);
}

// Memory layout of one call, with the parameters in the order DrawTriangles declares them. The
// registration below takes the parameters' places from these members.
struct FDrawTrianglesParms
{
    UCanvas* Canvas;
    UMaterialInterface* RenderMaterial;
    TArray<FCanvasUVTri> Triangles;
};

// Unpacks the parameters in declared order, since each P_GET step moves on to the next one.
// P_FINISH has to close the unpacking before the native call.
static DEFINE_FUNCTION(execDrawTriangles)
{
    P_GET_OBJECT(UCanvas, Z_Param_Canvas);
    P_GET_OBJECT(UMaterialInterface, Z_Param_RenderMaterial);
    P_GET_TARRAY_REF(FCanvasUVTri, Z_Param_Out_Triangles);
    P_FINISH;
    P_NATIVE_BEGIN;
    UTestCanvasLibrary::DrawTriangles(Z_Param_Canvas, Z_Param_RenderMaterial, Z_Param_Out_Triangles);
    P_NATIVE_END;
}

// A const reference parameter is described as an out parameter that is also const and a reference.
// That is why the function carries FUNC_HasOutParms although it hands nothing back.
UE_REGISTER_CLASS(UTestCanvasLibrary, "/Script/EngineRenderTests", "TestCanvasLibrary", CLASS_None)
{
    Class
        .Function<FDrawTrianglesParms>(TEXT("DrawTriangles"), &execDrawTriangles,
                                       FUNC_Final | FUNC_Native | FUNC_Static | FUNC_Public | FUNC_HasOutParms |
                                           FUNC_BlueprintCallable)
        .Param(TEXT("Canvas"), &FDrawTrianglesParms::Canvas, CPF_Parm)
        .Param(TEXT("RenderMaterial"), &FDrawTrianglesParms::RenderMaterial, CPF_Parm)
        .Param(TEXT("Triangles"), &FDrawTrianglesParms::Triangles,
               CPF_Parm | CPF_OutParm | CPF_ConstParm | CPF_ReferenceParm);
}
