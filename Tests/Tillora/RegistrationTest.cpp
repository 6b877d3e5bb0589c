// The registered types read back through the reflection system: names, bases, flags and declaration orders.
#include "TilloraTestFixture.h"

#include "2DVectorArray.h"
#include "CanvasFunctions.h"
#include "CanvasUVQuad.h"
#include "GVar.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Modules/ModuleManager.h"
#include "TLFlower.h"
#include "TLGrassShape.h"
#include "Tillora.h"
#include "UObject/UnrealType.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr uint64 SetA = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic;
constexpr uint64 SetB = CPF_Edit | CPF_Config | CPF_DisableEditOnInstance | CPF_NativeAccessSpecifierPublic;
constexpr EClassFlags NativeClass = CLASS_Native | CLASS_MatchedSerializers;

struct FExpectedProperty
{
    const char* Name;
    EPropertyKind Kind;
    uint64 Flags;
};

/** The struct's own properties, in declaration order, with exactly these kinds and flags. */
void ExpectProperties(const UStruct* Struct, const std::vector<FExpectedProperty>& Expected)
{
    const TArray<FProperty*>& Properties = Struct->GetOwnProperties();
    ASSERT_EQ(Properties.Num(), static_cast<int32>(Expected.size())) << *Struct->GetName();
    for (int32 I = 0; I < Properties.Num(); ++I)
    {
        SCOPED_TRACE(Expected[I].Name);
        EXPECT_EQ(std::string(*Properties[I]->GetName()), Expected[I].Name);
        EXPECT_EQ(Properties[I]->GetKind(), Expected[I].Kind);
        EXPECT_EQ(Properties[I]->PropertyFlags, Expected[I].Flags);
        EXPECT_EQ(Properties[I]->ArrayDim, 1);
    }
}

UClass* FindTilloraClass(const TCHAR* Name)
{
    return FindObject<UClass>(nullptr, *(FString(TEXT("/Script/Tillora.")) + Name));
}
} // namespace

using Registration = FTilloraTest;

TEST_F(Registration, TheTypesAreFoundInThePackageByTheirRegisteredNames)
{
    Boot();
    UPackage* Package = FindPackage(nullptr, TEXT("/Script/Tillora"));
    ASSERT_NE(Package, nullptr);
    EXPECT_EQ(Package->GetPackageFlags(), static_cast<uint32>(PKG_CompiledIn));

    EXPECT_EQ(FindTilloraClass(TEXT("GVar")), UGVar::StaticClass());
    EXPECT_EQ(FindTilloraClass(TEXT("CanvasFunctions")), UCanvasFunctions::StaticClass());
    EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/Tillora.CanvasUVQuad")), FCanvasUVQuad::StaticStruct());
    EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/Tillora.2DVectorArray")),
              F2DVectorArray::StaticStruct());
    EXPECT_EQ(FindObject<UEnum>(nullptr, TEXT("/Script/Tillora.ETLGrassShape")), StaticEnum<ETLGrassShape>());
    EXPECT_EQ(FindObject<UEnum>(nullptr, TEXT("/Script/Tillora.ETLFlower")), StaticEnum<ETLFlower>());
    EXPECT_EQ(FindTilloraClass(TEXT("UGVar")), nullptr);
}

TEST_F(Registration, ClassesHaveTheirBasesFlagsAndConfigNames)
{
    Boot();
    struct FCase
    {
        UClass* Class;
        UClass* Super;
        EClassFlags Flags;
        const char* ConfigName;
    };
    const FCase Cases[] = {
        {UGVar::StaticClass(), UObject::StaticClass(), NativeClass | CLASS_RequiredAPI | CLASS_Config, "TilloraConfig"},
        {UCanvasFunctions::StaticClass(), UBlueprintFunctionLibrary::StaticClass(), NativeClass, "Engine"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*Case.Class->GetName());
        EXPECT_EQ(Case.Class->GetSuperClass(), Case.Super);
        EXPECT_EQ(Case.Class->ClassFlags, Case.Flags);
        EXPECT_EQ(std::string(*Case.Class->ClassConfigName.ToString()), Case.ConfigName);
    }
    EXPECT_TRUE(UGVar::StaticClass()->GetConfigName().EndsWith(TEXT("Saved/Config/Linux/TilloraConfig.ini")));
}

TEST_F(Registration, TheConfigurationClassListsItsPropertiesInDeclarationOrder)
{
    Boot();
    const EPropertyKind Str = EPropertyKind::Str;
    const EPropertyKind Int = EPropertyKind::Int;
    ExpectProperties(UGVar::StaticClass(),
                     {
                         {"grassMatLocation", Str, SetB},           {"debugMatLocation", Str, SetB},
                         {"billBoardMatLocation", Str, SetB},       {"daisyMatLocation", Str, SetB},
                         {"violaMatLocation", Str, SetB},           {"cubeMeshLocation", Str, SetB},
                         {"quadMeshLocation", Str, SetB},           {"triangleMeshLocation", Str, SetB},
                         {"triangleQuadMeshLocation", Str, SetB},   {"daisyMeshLocation", Str, SetB},
                         {"violaMeshLocation", Str, SetB},          {"billBoardMeshLocation", Str, SetB},
                         {"experimentalLODMatLocation", Str, SetB}, {"texturesLocation", Str, SetB},
                         {"textureExtension", Str, SetB},           {"detailedGrassCullDistance", Int, SetB},
                         {"lodCullDistanceFar", Int, SetB},         {"memoryBarrier", EPropertyKind::Bool, SetB},
                         {"minMemoryRemaining", Int, SetB},         {"minGPUMemoryRemaining", Int, SetB},
                         {"subSpaceMaxWidth", Int, SetB},           {"maxInstanceLimitLT", Int, SetB},
                     });
}

TEST_F(Registration, EnumsAreScopedAndNameTheirEnumeratorsWithTheEnumInFront)
{
    Boot();
    struct FCase
    {
        UEnum* Enum;
        std::vector<const char*> Names;
    };
    const FCase Cases[] = {
        {StaticEnum<ETLGrassShape>(),
         {"ETLGrassShape::Quad", "ETLGrassShape::Triangle", "ETLGrassShape::TriangleQuad"}},
        {StaticEnum<ETLFlower>(), {"ETLFlower::Daisy", "ETLFlower::Viola", "ETLFlower::Mixed"}},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*Case.Enum->GetName());
        EXPECT_EQ(Case.Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
        for (int64 Value = 0; Value < static_cast<int64>(Case.Names.size()); ++Value)
        {
            EXPECT_EQ(std::string(*Case.Enum->GetNameByValue(Value).ToString()), Case.Names[Value]);
        }
    }
    EXPECT_EQ(StaticEnum<ETLGrassShape>()->GetNameStringByValue(2), TEXT("TriangleQuad"));
}

TEST_F(Registration, TheQuadStructShowsItsMembersAndStartsAtZero)
{
    Boot();
    UScriptStruct* Struct = FCanvasUVQuad::StaticStruct();
    EXPECT_EQ(Struct->StructFlags, STRUCT_Native);
    ExpectProperties(Struct, {{"Center", EPropertyKind::Struct, SetA}, {"Radius", EPropertyKind::Float, SetA}});
    EXPECT_EQ(Struct->GetOwnProperties()[0]->Struct,
              FindObject<UScriptStruct>(nullptr, TEXT("/Script/CoreUObject.Vector2D")));

    const UScriptStruct::ICppStructOps* Ops = Struct->GetCppStructOps();
    EXPECT_FALSE(Ops->HasZeroConstructor());
    EXPECT_FALSE(Ops->IsPlainOldData());
    EXPECT_FALSE(Ops->HasDestructor());
    EXPECT_TRUE(Ops->HasCopy());

    alignas(FCanvasUVQuad) unsigned char Memory[sizeof(FCanvasUVQuad)];
    std::memset(Memory, 0xff, sizeof(Memory));
    Ops->Construct(Memory);
    const auto* Quad = reinterpret_cast<const FCanvasUVQuad*>(Memory);
    EXPECT_EQ(Quad->Center, FVector2D(0.f, 0.f));
    EXPECT_EQ(Quad->Radius, 0.f);
    Ops->Destruct(Memory);
}

TEST_F(Registration, TheVectorArrayStructShowsNoMembersAndCopiesItsArray)
{
    Boot();
    UScriptStruct* Struct = F2DVectorArray::StaticStruct();
    EXPECT_EQ(Struct->StructFlags, STRUCT_Native);
    EXPECT_EQ(Struct->GetOwnProperties().Num(), 0);
    EXPECT_FALSE(Struct->GetCppStructOps()->HasZeroConstructor());
    EXPECT_TRUE(Struct->GetCppStructOps()->HasDestructor());

    F2DVectorArray Source;
    Source.Vectors = {FVector(1, 2, 3), FVector(4, 5, 6)};
    F2DVectorArray Copy;
    Struct->CopyScriptStruct(&Copy, &Source);
    ASSERT_EQ(Copy.Vectors.Num(), 2);
    EXPECT_EQ(Copy.Vectors[1], FVector(4, 5, 6));
    Source.Vectors[1] = FVector(0, 0, 0);
    Copy.Vectors.Add(FVector(7, 8, 9));
    EXPECT_EQ(Copy.Vectors[1], FVector(4, 5, 6));
    EXPECT_EQ(Source.Vectors.Num(), 2);
}

TEST_F(Registration, TheDrawFunctionIsTheLibrarysOnlyNativeFunction)
{
    Boot();
    const TArray<UFunction*>& Functions = UCanvasFunctions::StaticClass()->GetOwnFunctions();
    ASSERT_EQ(Functions.Num(), 1);
    UFunction* Function = Functions[0];
    EXPECT_EQ(Function->GetFName(), FName(TEXT("DrawMaterialQuads")));
    EXPECT_EQ(Function->FunctionFlags,
              FUNC_Final | FUNC_Native | FUNC_Static | FUNC_Public | FUNC_HasOutParms | FUNC_BlueprintCallable);
    EXPECT_EQ(Function->GetNativeFunc(), &UCanvasFunctions::execDrawMaterialQuads);
    EXPECT_EQ(Function->GetOwnerClass(), UCanvasFunctions::StaticClass());
    ExpectProperties(Function,
                     {
                         {"Canvas", EPropertyKind::Object, CPF_Parm},
                         {"RenderMaterial", EPropertyKind::Object, CPF_Parm},
                         {"Quads", EPropertyKind::Array, CPF_Parm | CPF_OutParm | CPF_ConstParm | CPF_ReferenceParm},
                     });
    EXPECT_EQ(Function->GetOwnProperties()[2]->Inner->Struct, FCanvasUVQuad::StaticStruct());
}

TEST_F(Registration, TheModuleLoadsAsTillora)
{
    Boot();
    FModuleManager& Manager = FModuleManager::Get();
    EXPECT_TRUE(Manager.ModuleExists(TEXT("Tillora")));
    IModuleInterface* Module = Manager.GetModule(TEXT("Tillora"));
    ASSERT_NE(Module, nullptr);
    EXPECT_NE(dynamic_cast<FTilloraModule*>(Module), nullptr);
    EXPECT_FALSE(Module->IsGameModule());
    EXPECT_TRUE(Module->SupportsDynamicReloading());
    EXPECT_TRUE(Module->SupportsAutomaticShutdown());

    EXPECT_TRUE(Manager.UnloadModule(TEXT("Tillora")));
    EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("Tillora")));
    EXPECT_NE(Manager.LoadModule(TEXT("Tillora")), nullptr);
}
