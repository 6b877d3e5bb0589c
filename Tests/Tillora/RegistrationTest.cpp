// The registered types read back through the reflection system: names, bases, flags and declaration orders.
#include "TilloraTestFixture.h"

#include "2DVectorArray.h"
#include "CanvasFunctions.h"
#include "CanvasUVQuad.h"
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "GVar.h"
#include "GameFramework/Actor.h"
#include "GrassBlade.h"
#include "GrassRendering.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "Modules/ModuleManager.h"
#include "TLFlower.h"
#include "TLGrassShape.h"
#include "Tillora.h"
#include "Materials/MaterialInstanceDynamic.h"
#include "UObject/UnrealType.h"
#include "VegetationComponent.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Named for the specifiers and the section they stand for, and written out in flags, so that they check the
// registration's specifier constants too.
constexpr uint64 EditAnywhereReadWritePublic = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic;
// CPF_DisableEditOnInstance is what sets this apart from an edit-anywhere set: the value can be
// edited on defaults but not on a placed instance.
constexpr uint64 EditDefaultsOnlyConfigPublic =
    CPF_Edit | CPF_Config | CPF_DisableEditOnInstance | CPF_NativeAccessSpecifierPublic;
// Protection shows up as two flags, CPF_Protected and the native access specifier, while the
// public sets above carry the specifier alone. Flags are compared for equality, so both have to be
// listed.
constexpr uint64 EditAnywhereProtected = CPF_Edit | CPF_Protected | CPF_NativeAccessSpecifierProtected;
// Component pointers carry CPF_ExportObject and CPF_InstancedReference on top of the specifiers
// written for them. Leaving either out would fail each component row of the grass actor.
constexpr uint64 EditAnywhereReadWriteComponentProtected = CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject |
                                                           CPF_InstancedReference | CPF_Protected |
                                                           CPF_NativeAccessSpecifierProtected;
// No edit or Blueprint flag is present, so a property with this set is known to the reflection
// system without being offered for editing.
constexpr uint64 UnspecifiedPrivate = CPF_NativeAccessSpecifierPrivate;
// Every expected class set below starts from these two, because the class flags are compared whole
// and not bit by bit.
constexpr EClassFlags NativeClass = CLASS_Native | CLASS_MatchedSerializers;

// One row of an expected listing. A row is matched to a property by its position, so the order of
// the rows is itself part of what is tested.
struct FExpectedProperty
{
    const char* Name;
    EPropertyKind Kind;
    // The complete set, not a minimum: a flag that the property has and the row lacks is a failure
    // too.
    uint64 Flags;
};

/** The struct's own properties, in declaration order, with exactly these kinds and flags. */
void ExpectProperties(const UStruct* Struct, const std::vector<FExpectedProperty>& Expected)
{
    const TArray<FProperty*>& Properties = Struct->GetOwnProperties();
    // An assertion, because the loop indexes Expected by the property's position and would run
    // past its end if the struct had more properties than rows. It leaves only this helper; the
    // calling test goes on after it.
    ASSERT_EQ(Properties.Num(), static_cast<int32>(Expected.size())) << *Struct->GetName();
    for (int32 I = 0; I < Properties.Num(); ++I)
    {
        // Kinds and flags print as bare numbers, so the trace says which row a failure belongs to.
        SCOPED_TRACE(Expected[I].Name);
        // The std::string turns this into a comparison of characters; two plain char pointers
        // would be compared by address.
        EXPECT_EQ(std::string(*Properties[I]->GetName()), Expected[I].Name);
        EXPECT_EQ(Properties[I]->GetKind(), Expected[I].Kind);
        EXPECT_EQ(Properties[I]->PropertyFlags, Expected[I].Flags);
        // An ArrayDim of 1 rules out fixed C arrays. A TArray property also has 1 here, as the
        // grid and Quads rows show.
        EXPECT_EQ(Properties[I]->ArrayDim, 1);
    }
}

// Joins the package path and the name, so "GVar" is looked up as "/Script/Tillora.GVar". The outer
// can stay null because the path names the package. An unregistered name gives null, which the
// first test relies on for its negative checks.
UClass* FindTilloraClass(const TCHAR* Name)
{
    return FindObject<UClass>(nullptr, *(FString(TEXT("/Script/Tillora.")) + Name));
}
} // namespace

using Registration = FTilloraTest;

// Looks each type up by path and expects the very object that its static accessor returns, so a
// second registration under the same name would not pass for the first.
TEST_F(Registration, TheTypesAreFoundInThePackageByTheirRegisteredNames)
{
    // Each test of this group starts the engine before it touches a registered type.
    Boot();
    UPackage* Package = FindPackage(nullptr, TEXT("/Script/Tillora"));
    // Stops the test here, since the next line reads through the pointer.
    ASSERT_NE(Package, nullptr);
    EXPECT_EQ(Package->GetPackageFlags(), static_cast<uint32>(PKG_CompiledIn));

    // Class names are registered without their C++ prefix: AGrassBlade becomes GrassBlade and
    // UGVar becomes GVar.
    EXPECT_EQ(FindTilloraClass(TEXT("GrassBlade")), AGrassBlade::StaticClass());
    EXPECT_EQ(FindTilloraClass(TEXT("GrassRendering")), UGrassRendering::StaticClass());
    EXPECT_EQ(FindTilloraClass(TEXT("GVar")), UGVar::StaticClass());
    EXPECT_EQ(FindTilloraClass(TEXT("CanvasFunctions")), UCanvasFunctions::StaticClass());
    // Structs lose their F as well, even where a digit then comes first, as in 2DVectorArray. The
    // enums below keep their E.
    EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/Tillora.CanvasUVQuad")), FCanvasUVQuad::StaticStruct());
    EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/Tillora.2DVectorArray")),
              F2DVectorArray::StaticStruct());
    EXPECT_EQ(FindObject<UEnum>(nullptr, TEXT("/Script/Tillora.ETLGrassShape")), StaticEnum<ETLGrassShape>());
    EXPECT_EQ(FindObject<UEnum>(nullptr, TEXT("/Script/Tillora.ETLFlower")), StaticEnum<ETLFlower>());
    EXPECT_EQ(FindTilloraClass(TEXT("VegetationComponent")), UVegetationComponent::StaticClass());
    // The prefixed C++ names must find nothing, which shows that the lookups above succeed on the
    // registered name and not through some lenient match.
    EXPECT_EQ(FindTilloraClass(TEXT("UGVar")), nullptr);
    EXPECT_EQ(FindTilloraClass(TEXT("AGrassBlade")), nullptr);
}

// Compares base, flags, config name and function count of the five classes from one table, so a
// new class needs one row here.
TEST_F(Registration, ClassesHaveTheirBasesFlagsAndConfigNames)
{
    Boot();
    // Every flag the class ends up with: its own, Native and MatchedSerializers, and what its base passes on.
    struct FCase
    {
        UClass* Class;
        UClass* Super;
        EClassFlags Flags;
        // The base name of the ini file, without folder or extension. Only UGVar has one of its
        // own; the rest have "Engine".
        const char* ConfigName;
    };
    const FCase Cases[] = {
        {AGrassBlade::StaticClass(), AActor::StaticClass(),
         NativeClass | CLASS_RequiredAPI | CLASS_HasInstancedReference, "Engine"},
        {UGrassRendering::StaticClass(), UObject::StaticClass(), NativeClass | CLASS_RequiredAPI, "Engine"},
        {UGVar::StaticClass(), UObject::StaticClass(), NativeClass | CLASS_RequiredAPI | CLASS_Config, "TilloraConfig"},
        {UCanvasFunctions::StaticClass(), UBlueprintFunctionLibrary::StaticClass(), NativeClass, "Engine"},
        {UVegetationComponent::StaticClass(), USceneComponent::StaticClass(),
         NativeClass | CLASS_RequiredAPI | CLASS_Config | CLASS_DefaultToInstanced | CLASS_HasInstancedReference,
         "Engine"},
    };
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(*Case.Class->GetName());
        EXPECT_EQ(Case.Class->GetSuperClass(), Case.Super);
        // Equality also catches a flag that a class gains by accident, for example through a
        // changed base.
        EXPECT_EQ(Case.Class->ClassFlags, Case.Flags);
        // None of these three appears in an expected set, so if one turns up, this line points to
        // the group it belongs to, where the comparison above prints just two numbers.
        EXPECT_FALSE(Case.Class->HasAnyClassFlags(CLASS_Abstract | CLASS_DefaultConfig | CLASS_PerObjectConfig));
        EXPECT_EQ(std::string(*Case.Class->ClassConfigName.ToString()), Case.ConfigName);
        // UCanvasFunctions owns the one function; a function registered on another of the classes
        // fails here.
        EXPECT_EQ(Case.Class->GetOwnFunctions().Num(), Case.Class == UCanvasFunctions::StaticClass() ? 1 : 0);
    }
    // These two classes have no listing test of their own, so their lack of registered properties
    // is pinned down here.
    EXPECT_EQ(UVegetationComponent::StaticClass()->GetOwnProperties().Num(), 0);
    EXPECT_EQ(UCanvasFunctions::StaticClass()->GetOwnProperties().Num(), 0);
    // Only the end of the path is compared, because the front depends on the project folder of the
    // run. The file name is the class's config name with the ini extension.
    EXPECT_TRUE(UGVar::StaticClass()->GetConfigName().EndsWith(TEXT("Saved/Config/Linux/TilloraConfig.ini")));
}

TEST_F(Registration, TheConfigurationClassListsItsPropertiesInDeclarationOrder)
{
    Boot();
    const EPropertyKind Str = EPropertyKind::Str;
    const EPropertyKind Int = EPropertyKind::Int;
    // All 22 rows carry the config flag: 15 strings, six integers and one bool. A property that is
    // added, moved or declared without the flag breaks the match.
    ExpectProperties(UGVar::StaticClass(), {
                                               {"grassMatLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"debugMatLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"billBoardMatLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"daisyMatLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"violaMatLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"cubeMeshLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"quadMeshLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"triangleMeshLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"triangleQuadMeshLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"daisyMeshLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"violaMeshLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"billBoardMeshLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"experimentalLODMatLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"texturesLocation", Str, EditDefaultsOnlyConfigPublic},
                                               {"textureExtension", Str, EditDefaultsOnlyConfigPublic},
                                               {"detailedGrassCullDistance", Int, EditDefaultsOnlyConfigPublic},
                                               {"lodCullDistanceFar", Int, EditDefaultsOnlyConfigPublic},
                                               {"memoryBarrier", EPropertyKind::Bool, EditDefaultsOnlyConfigPublic},
                                               {"minMemoryRemaining", Int, EditDefaultsOnlyConfigPublic},
                                               {"minGPUMemoryRemaining", Int, EditDefaultsOnlyConfigPublic},
                                               {"subSpaceMaxWidth", Int, EditDefaultsOnlyConfigPublic},
                                               {"maxInstanceLimitLT", Int, EditDefaultsOnlyConfigPublic},
                                           });
}

// The listing gives kinds and flags; the loop after it adds the class each pointer is declared
// with.
TEST_F(Registration, TheGrassActorListsItsMaterialsThenItsComponents)
{
    Boot();
    const EPropertyKind Object = EPropertyKind::Object;
    ExpectProperties(AGrassBlade::StaticClass(),
                     {
                         {"dynMaterial", Object, EditAnywhereProtected},
                         {"dynDebugMaterial", Object, EditAnywhereProtected},
                         {"bbMat", Object, EditAnywhereProtected},
                         {"grassBlades", Object, EditAnywhereReadWriteComponentProtected},
                         {"debugCubes", Object, EditAnywhereReadWriteComponentProtected},
                         {"triangleGrassBlades", Object, EditAnywhereReadWriteComponentProtected},
                         {"triangleQuadGrassBlades", Object, EditAnywhereReadWriteComponentProtected},
                         {"activeGrassBladesInstances", Object, EditAnywhereReadWriteComponentProtected},
                         {"daisyInstances", Object, EditAnywhereReadWriteComponentProtected},
                         {"violaInstances", Object, EditAnywhereReadWriteComponentProtected},
                         {"billboardTurfInstances", Object, EditAnywhereReadWriteComponentProtected},
                     });
    const TArray<FProperty*>& Properties = AGrassBlade::StaticClass()->GetOwnProperties();
    // The kind Object does not tell what a pointer points to, so the class is checked separately.
    // Indices 0 to 2 are the materials and 3 to 10 the eight component rows, so the 3 has to move
    // if a material is added or removed.
    for (int32 I = 0; I < Properties.Num(); ++I)
    {
        EXPECT_EQ(Properties[I]->PropertyClass, I < 3 ? UMaterialInstanceDynamic::StaticClass()
                                                      : UHierarchicalInstancedStaticMeshComponent::StaticClass());
    }
}

// The table covers 26 public settings and the private grid; the checks after it cover what a kind
// alone leaves open, such as which enum or which element type.
TEST_F(Registration, TheGeneratorListsItsSettingsThenItsPrivateGrid)
{
    Boot();
    const EPropertyKind Bool = EPropertyKind::Bool;
    const EPropertyKind Int = EPropertyKind::Int;
    const EPropertyKind Float = EPropertyKind::Float;
    const EPropertyKind Struct = EPropertyKind::Struct;
    const EPropertyKind Enum = EPropertyKind::Enum;
    ExpectProperties(UGrassRendering::StaticClass(),
                     {
                         {"topLeftCorner", Struct, EditAnywhereReadWritePublic},
                         {"botRightCorner", Struct, EditAnywhereReadWritePublic},
                         {"adaptiveSampling", Bool, EditAnywhereReadWritePublic},
                         {"lowerThreshold", Int, EditAnywhereReadWritePublic},
                         {"upperThreshold", Int, EditAnywhereReadWritePublic},
                         {"pictureName", EPropertyKind::Str, EditAnywhereReadWritePublic},
                         {"divideIntoSmaller", Bool, EditAnywhereReadWritePublic},
                         {"amountOfParts", Int, EditAnywhereReadWritePublic},
                         {"renderPart", Int, EditAnywhereReadWritePublic},
                         {"shouldSnapToTerrain", Bool, EditAnywhereReadWritePublic},
                         {"experimentalLODSystem", Bool, EditAnywhereReadWritePublic},
                         {"bDebugCubes", Bool, EditAnywhereReadWritePublic},
                         {"debugCubesSize", Int, EditAnywhereReadWritePublic},
                         {"grassShape", Enum, EditAnywhereReadWritePublic},
                         {"addFlowers", Bool, EditAnywhereReadWritePublic},
                         {"flower", Enum, EditAnywhereReadWritePublic},
                         {"minFlowerAmount", Int, EditAnywhereReadWritePublic},
                         {"maxFlowerAmount", Int, EditAnywhereReadWritePublic},
                         {"innerFlowerRadius", Float, EditAnywhereReadWritePublic},
                         {"spawnWeight", Float, EditAnywhereReadWritePublic},
                         {"rayLength", Int, EditAnywhereReadWritePublic},
                         {"overridePrevious", Bool, EditAnywhereReadWritePublic},
                         {"turfRadius", Float, EditAnywhereReadWritePublic},
                         {"poissonDiskTries", Int, EditAnywhereReadWritePublic},
                         {"turfGrassRadius", Float, EditAnywhereReadWritePublic},
                         {"numOfBladesWithinTurf", Int, EditAnywhereReadWritePublic},
                         {"grid", EPropertyKind::Array, UnspecifiedPrivate},
                     });
    UClass* Class = UGrassRendering::StaticClass();
    const FProperty* Shape = Class->FindPropertyByName(TEXT("grassShape"));
    // Both enum properties have the same kind and flags in the table, so one bound to the other's
    // enum would be noticed only here and at the flower check.
    EXPECT_EQ(Shape->Enum, StaticEnum<ETLGrassShape>());
    // One byte of storage. The enum test further down depends on it when it reads the value
    // through a uint8 pointer.
    EXPECT_EQ(Shape->ElementSize, 1);
    EXPECT_EQ(Class->FindPropertyByName(TEXT("flower"))->Enum, StaticEnum<ETLFlower>());
    EXPECT_EQ(Class->FindPropertyByName(TEXT("bDebugCubes"))->ElementSize, 1);
    // An array property describes its elements through Inner, so this is where the grid is shown
    // to hold vectors.
    EXPECT_EQ(Class->FindPropertyByName(TEXT("grid"))->Inner->Struct,
              FindObject<UScriptStruct>(nullptr, TEXT("/Script/CoreUObject.Vector")));
    // The start-up test reads grassActor and grassMaterial as members of the generator, so they do
    // exist in C++; what is checked here is that the reflection system does not list them.
    for (const TCHAR* Hidden : {TEXT("grassActor"), TEXT("grassMaterial"), TEXT("violaMaterial")})
    {
        EXPECT_EQ(Class->FindPropertyByName(FName(Hidden)), nullptr) << Hidden;
    }
}

// Checks the enumerator names by value first, then reads two enum properties of a live object
// through reflection, the way generic code would have to.
TEST_F(Registration, EnumsAreScopedAndNameTheirEnumeratorsWithTheEnumInFront)
{
    Boot();
    struct FCase
    {
        UEnum* Enum;
        // The position in the list is the enumerator's value, so "ETLFlower::Mixed" as third entry
        // is expected at 2.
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
        // The EnumClass form goes with the names checked below, which carry the enum and two
        // colons in front.
        EXPECT_EQ(Case.Enum->GetCppForm(), UEnum::ECppForm::EnumClass);
        for (int64 Value = 0; Value < static_cast<int64>(Case.Names.size()); ++Value)
        {
            EXPECT_EQ(std::string(*Case.Enum->GetNameByValue(Value).ToString()), Case.Names[Value]);
        }
    }
    // GetNameStringByValue gives the short name, where GetNameByValue in the loop above gives the
    // scoped one.
    EXPECT_EQ(StaticEnum<ETLGrassShape>()->GetNameStringByValue(2), TEXT("TriangleQuad"));

    // The generator's enum properties name their values through these enums.
    UGrassRendering* Settings = NewObject<UGrassRendering>(GetTransientPackage());
    // Both settings get the value 2, so a read that finds a zero byte would yield Quad or Daisy
    // and fail.
    Settings->grassShape = ETLGrassShape::TriangleQuad;
    Settings->flower = ETLFlower::Mixed;
    const std::pair<const TCHAR*, const TCHAR*> Properties[] = {
        {TEXT("grassShape"), TEXT("ETLGrassShape::TriangleQuad")}, {TEXT("flower"), TEXT("ETLFlower::Mixed")}};
    for (const auto& [Name, Expected] : Properties)
    {
        const FProperty* Property = UGrassRendering::StaticClass()->FindPropertyByName(FName(Name));
        // Finds the byte at the property's own offset inside the object, without naming the
        // member. The uint8 has to match the property's size of one byte.
        const int64 Value = *Property->ContainerPtrToValuePtr<uint8>(Settings);
        EXPECT_EQ(Property->Enum->GetNameByValue(Value).ToString(), Expected);
    }
}

// Checks the struct's registration first and then builds one through the registered operations in
// raw memory, as code that knows only the UScriptStruct does.
TEST_F(Registration, TheQuadStructShowsItsMembersAndStartsAtZero)
{
    Boot();
    UScriptStruct* Struct = FCanvasUVQuad::StaticStruct();
    // Native alone, compared for equality, so no other struct flag may be set either.
    EXPECT_EQ(Struct->StructFlags, STRUCT_Native);
    ExpectProperties(Struct, {{"Center", EPropertyKind::Struct, EditAnywhereReadWritePublic},
                              {"Radius", EPropertyKind::Float, EditAnywhereReadWritePublic}});
    EXPECT_EQ(Struct->GetOwnProperties()[0]->Struct,
              FindObject<UScriptStruct>(nullptr, TEXT("/Script/CoreUObject.Vector2D")));

    const UScriptStruct::ICppStructOps* Ops = Struct->GetCppStructOps();
    // Without a zero constructor, memory set to zero does not stand in for construction: the
    // constructor has to be run, as it is below.
    EXPECT_FALSE(Ops->HasZeroConstructor());
    EXPECT_FALSE(Ops->IsPlainOldData());
    EXPECT_FALSE(Ops->HasDestructor());
    EXPECT_TRUE(Ops->HasCopy());

    // Raw bytes with the struct's alignment, so no C++ constructor has run before Construct does.
    alignas(FCanvasUVQuad) unsigned char Memory[sizeof(FCanvasUVQuad)];
    // Filled with ones so that a member the constructor skips is noticed. A float of all one bits
    // is a NaN, which compares unequal to 0.
    std::memset(Memory, 0xff, sizeof(Memory));
    Ops->Construct(Memory);
    const auto* Quad = reinterpret_cast<const FCanvasUVQuad*>(Memory);
    EXPECT_EQ(Quad->Center, FVector2D(0.f, 0.f));
    EXPECT_EQ(Quad->Radius, 0.f);
    Ops->Destruct(Memory);
}

// The struct's array is not a registered property, so the copy below cannot come from walking the
// property list; it has to go through the struct's C++ copy.
TEST_F(Registration, TheVectorArrayStructShowsNoMembersAndCopiesItsArray)
{
    Boot();
    UScriptStruct* Struct = F2DVectorArray::StaticStruct();
    EXPECT_EQ(Struct->StructFlags, STRUCT_Native);
    EXPECT_EQ(Struct->GetOwnProperties().Num(), 0);
    EXPECT_FALSE(Struct->GetCppStructOps()->HasZeroConstructor());
    // The array owns heap memory, so this struct needs its destructor run, unlike the quad struct
    // above.
    EXPECT_TRUE(Struct->GetCppStructOps()->HasDestructor());

    F2DVectorArray Source;
    Source.Vectors = {FVector(1, 2, 3), FVector(4, 5, 6)};
    F2DVectorArray Copy;
    // The destination comes first and the source second.
    Struct->CopyScriptStruct(&Copy, &Source);
    ASSERT_EQ(Copy.Vectors.Num(), 2);
    EXPECT_EQ(Copy.Vectors[1], FVector(4, 5, 6));
    // Each side is changed after the copy: the source loses its second vector's value and the copy
    // grows to three. Were the storage shared, one of the two checks below would see the other
    // side's change.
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
    // FUNC_HasOutParms is set although nothing is written back: the Quads reference counts as an
    // out parameter, as its flags below show.
    EXPECT_EQ(Function->FunctionFlags,
              FUNC_Final | FUNC_Native | FUNC_Static | FUNC_Public | FUNC_HasOutParms | FUNC_BlueprintCallable);
    // The registered entry point is the exec function, not DrawMaterialQuads itself.
    EXPECT_EQ(Function->GetNativeFunc(), &UCanvasFunctions::execDrawMaterialQuads);
    EXPECT_EQ(Function->GetOwnerClass(), UCanvasFunctions::StaticClass());
    // A UFunction is a struct whose own properties are its parameters, so the same helper serves.
    // A return value would show up as a further row. The constant reference is spelled out in four
    // flags on Quads.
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
    // The checks that follow read through the pointer.
    ASSERT_NE(Module, nullptr);
    // Shows that the module is the plug-in's own class and not some default implementation
    // registered under the same name.
    EXPECT_NE(dynamic_cast<FTilloraModule*>(Module), nullptr);
    EXPECT_FALSE(Module->IsGameModule());
    EXPECT_TRUE(Module->SupportsDynamicReloading());
    EXPECT_TRUE(Module->SupportsAutomaticShutdown());

    // Unloads and loads again, so the test leaves the module loaded as it found it. Module is not
    // used past this point.
    EXPECT_TRUE(Manager.UnloadModule(TEXT("Tillora")));
    EXPECT_FALSE(Manager.IsModuleLoaded(TEXT("Tillora")));
    EXPECT_NE(Manager.LoadModule(TEXT("Tillora")), nullptr);
}
