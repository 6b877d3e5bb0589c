// What the header tool would generate for the test types, package "/Script/EngineTests".
#include "TestTypes.h"

#include "UObject/ConstructorHelpers.h"
#include "UObject/ReflectionRegistration.h"

// Both recorded values come straight from the initializer before the body runs, so a test can
// compare them with the finished object and its class.
UTestOwner::UTestOwner(const FObjectInitializer& ObjectInitializer)
    : UObject(ObjectInitializer), SeenObject(ObjectInitializer.GetObj()), SeenClass(ObjectInitializer.GetClass())
{
    // The subobject is created with this object as its outer and stored in a reflected property,
    // which is how the collector reaches it.
    Part = ObjectInitializer.CreateDefaultSubobject<UTestPart>(this, TEXT("Part"));
}

// The base has no default constructor, so the initializer has to be passed on by hand.
// FObjectInitializer::Get() supplies the one for the construction in progress, which ties this
// class to being built by the engine.
UTestDefaultBuilt::UTestDefaultBuilt() : UTestOwner(FObjectInitializer::Get())
{
    // By now the base constructor has built a UTestPart, whose construction had an initializer of
    // its own. The flag is true only if Get() is back on this object's initializer afterwards.
    bSawItself = FObjectInitializer::Get().GetObj() == this;
}

void UTestHolder::AddReferencedObjects(UObject* InThis, FReferenceCollector& Collector)
{
    // The function is static, so the instance arrives as InThis and has to be cast before its
    // field can be reported.
    Collector.AddReferencedObject(static_cast<UTestHolder*>(InThis)->Hidden, InThis);
    // A static function is not dispatched virtually, so whatever the base reports is reached only
    // through this explicit call.
    Super::AddReferencedObjects(InThis, Collector);
}

UObject* UTestLibrary::LastTarget = nullptr;
int32 UTestLibrary::LastCount = 0;
// Holds the address of the caller's array, not a copy, so a test can check that the very same
// array arrived. It must not be followed once that array is gone.
TArray<FTestQuad>* UTestLibrary::LastQuads = nullptr;

void UTestLibrary::AddQuads(UObject* Target, int32 Count, TArray<FTestQuad>& Quads)
{
    LastTarget = Target;
    LastCount = Count;
    LastQuads = &Quads;
    // Adds one default quad whatever Count says: an empty array comes back with one element even
    // for a Count of 5.
    Quads.Add(FTestQuad());
}

// Both paths are static, so a value set by one test applies to each later construction until it is
// cleared.
FString UTestFinderUser::MeshPath;
FString UTestFinderUser::PawnClassPath;

UTestFinderUser::UTestFinderUser()
{
    if (!MeshPath.IsEmpty())
    {
        // The finder is a plain local, not a static one, so the current path is looked up at each
        // construction. A static finder would keep the result for the first path.
        ConstructorHelpers::FObjectFinder<UTestMesh> Finder(*MeshPath);
        Mesh = Finder.Object;
    }
    if (!PawnClassPath.IsEmpty())
    {
        ConstructorHelpers::FClassFinder<UTestPawn> Finder(*PawnClassPath);
        PawnClass = Finder.Class;
    }
}

using namespace UE::PropertySpecifiers;

UE_REGISTER_ENUM(ETestShape, "/Script/EngineTests", "ETestShape")
{
    Enum.Value(TEXT("ETestShape::Quad"), ETestShape::Quad)
        .Value(TEXT("ETestShape::Triangle"), ETestShape::Triangle)
        .Value(TEXT("ETestShape::TriangleQuad"), ETestShape::TriangleQuad);
}

// Structs and classes are registered without their F or U prefix, while the enum above keeps its
// full name.
UE_REGISTER_STRUCT(FTestQuad, "/Script/EngineTests", "TestQuad")
{
    Struct.Property(TEXT("Center"), &FTestQuad::Center, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Radius"), &FTestQuad::Radius, EditAnywhere | BlueprintReadWrite | Public);
}

// Points carries no UPROPERTY, so the struct is registered with no properties at all.
UE_REGISTER_STRUCT(FTestVectors, "/Script/EngineTests", "TestVectors") {}

UE_REGISTER_STRUCT(FTestReference, "/Script/EngineTests", "TestReference")
{
    Struct.Property(TEXT("Target"), &FTestReference::Target, CPF_None);
}

UE_REGISTER_CLASS(UTestConfig, "/Script/EngineTests", "TestConfig", CLASS_RequiredAPI | CLASS_Config)
{
    Class.Config(TEXT("TestConfig"))
        .Property(TEXT("Path"), &UTestConfig::Path, EditDefaultsOnly | Config | Public)
        .Property(TEXT("Width"), &UTestConfig::Width, EditDefaultsOnly | Config | Public)
        .Property(TEXT("bBarrier"), &UTestConfig::bBarrier, EditDefaultsOnly | Config | Public)
        .Property(TEXT("Ratio"), &UTestConfig::Ratio, EditDefaultsOnly | Config | Public)
        .Property(TEXT("Shape"), &UTestConfig::Shape, EditDefaultsOnly | Config | Public)
        .Property(TEXT("Folder"), &UTestConfig::Folder, EditDefaultsOnly | Config | Public);
}

UE_REGISTER_CLASS(UTestPart, "/Script/EngineTests", "TestPart", CLASS_None)
{
    Class.Property(TEXT("Value"), &UTestPart::Value, CPF_None);
}

UE_REGISTER_CLASS(UTestOwner, "/Script/EngineTests", "TestOwner", CLASS_RequiredAPI)
{
    Class.Property(TEXT("Part"), &UTestOwner::Part, EditAnywhere | BlueprintReadWrite | InstancedComponent | Protected);
}

UE_REGISTER_CLASS(UTestDefaultBuilt, "/Script/EngineTests", "TestDefaultBuilt", CLASS_None) {}

UE_REGISTER_CLASS(UTestHolder, "/Script/EngineTests", "TestHolder", CLASS_None)
{
    Class.Property(TEXT("Single"), &UTestHolder::Single, CPF_None)
        .Property(TEXT("Many"), &UTestHolder::Many, CPF_None)
        .Property(TEXT("Nested"), &UTestHolder::Nested, CPF_None)
        .Property(TEXT("ClassReference"), &UTestHolder::ClassReference, CPF_None)
        .Property(TEXT("Secret"), &UTestHolder::Secret, Private);
}

UE_REGISTER_CLASS(UTestHolderChild, "/Script/EngineTests", "TestHolderChild", CLASS_None) {}

// Parameter block for calls made through reflection. Quads is held by value here, and the thunk
// hands the function a reference to the caller's array.
struct FAddQuadsParms
{
    UObject* Target;
    int32 Count;
    TArray<FTestQuad> Quads;
};

static DEFINE_FUNCTION(execAddQuads)
{
    P_GET_OBJECT(UObject, Z_Param_Target);
    P_GET_PROPERTY(int32, Z_Param_Count);
    // Binds a reference instead of copying, so the quad that AddQuads appends reaches the caller.
    // The reads must follow the declared parameter order, with P_FINISH after the last.
    P_GET_TARRAY_REF(FTestQuad, Z_Param_Out_Quads);
    P_FINISH;
    P_NATIVE_BEGIN;
    UTestLibrary::AddQuads(Z_Param_Target, Z_Param_Count, Z_Param_Out_Quads);
    P_NATIVE_END;
}

UE_REGISTER_CLASS(UTestLibrary, "/Script/EngineTests", "TestLibrary", CLASS_None)
{
    Class
        .Function<FAddQuadsParms>(TEXT("AddQuads"), &execAddQuads,
                                  FUNC_Final | FUNC_Native | FUNC_Static | FUNC_Public | FUNC_HasOutParms |
                                      FUNC_BlueprintCallable)
        .Param(TEXT("Target"), &FAddQuadsParms::Target, CPF_Parm)
        .Param(TEXT("Count"), &FAddQuadsParms::Count, CPF_Parm)
        .Param(TEXT("Quads"), &FAddQuadsParms::Quads, CPF_Parm | CPF_OutParm | CPF_ConstParm | CPF_ReferenceParm);
}

UE_REGISTER_CLASS(UTestMesh, "/Script/EngineTests", "TestMesh", CLASS_None)
{
    Class.Property(TEXT("Color"), &UTestMesh::Color, EditAnywhere)
        .Property(TEXT("Size"), &UTestMesh::Size, EditAnywhere)
        .Property(TEXT("Scale"), &UTestMesh::Scale, EditAnywhere)
        .Property(TEXT("Shape"), &UTestMesh::Shape, EditAnywhere);
}

UE_REGISTER_CLASS(UTestPawn, "/Script/EngineTests", "TestPawn", CLASS_None) {}

UE_REGISTER_CLASS(UTestCharacter, "/Script/EngineTests", "TestCharacter", CLASS_None) {}

UE_REGISTER_CLASS(UTestFinderUser, "/Script/EngineTests", "TestFinderUser", CLASS_None) {}
