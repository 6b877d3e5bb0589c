/*
 * Checks the reflection data of the test types and the object system built on it. The fixture
 * boots the engine for each test and looks up the package that holds the test types, after which
 * the tests compare classes, properties, enums and functions with the C++ declarations they
 * describe. Later tests create objects and follow them through construction, naming, calls by
 * ProcessEvent, iteration and casts. Misuse that stops the program is checked in death tests,
 * whose effects stay in a child process.
 */
#include "EngineTestFixture.h"
#include "TestTypes.h"

#include "EngineLayer/LogCapture.h"
#include "GameFramework/Actor.h"
#include "GameFramework/CharacterMovementComponent.h"
#include "GameFramework/PawnMovementComponent.h"
#include "UObject/ConstructorHelpers.h"
#include "UObject/Stack.h"
#include "UObject/UObjectIterator.h"

namespace
{
// Measures the offset on a live object, since offsetof is not guaranteed for classes that are not
// standard-layout. Member must be part of Object.
template <class T, class V> int32 OffsetIn(const T* Object, const V& Member)
{
    return static_cast<int32>(reinterpret_cast<const uint8*>(&Member) - reinterpret_cast<const uint8*>(Object));
}
} // namespace

class Reflection : public FEngineTest
{
protected:
    // The types can be looked up only once the engine has booted. A failed assertion here keeps
    // the test body from running with a null Package.
    void SetUp() override
    {
        FEngineTest::SetUp();
        Boot();
        Package = FindPackage(nullptr, TEXT("/Script/EngineTests"));
        ASSERT_NE(Package, nullptr);
    }

    UPackage* Package = nullptr;
};

TEST_F(Reflection, FindsEveryTypeByItsRegisteredName)
{
    EXPECT_TRUE(Package->HasAnyPackageFlags(PKG_CompiledIn));
    EXPECT_EQ(FindObject<UClass>(Package, TEXT("TestConfig")), UTestConfig::StaticClass());
    // Names are compared without regard to case, and ANY_PACKAGE searches without naming a
    // package.
    EXPECT_EQ(FindObject<UClass>(ANY_PACKAGE, TEXT("testconfig")), UTestConfig::StaticClass());
    // With a null outer the name has to be a full path, package first.
    EXPECT_EQ(FindObject<UClass>(nullptr, TEXT("/Script/EngineTests.TestOwner")), UTestOwner::StaticClass());
    EXPECT_EQ(FindObject<UScriptStruct>(Package, TEXT("TestQuad")), FTestQuad::StaticStruct());
    EXPECT_EQ(FindObject<UEnum>(Package, TEXT("ETestShape")), StaticEnum<ETestShape>());
    EXPECT_EQ(FindObject<UFunction>(UTestLibrary::StaticClass(), TEXT("AddQuads")),
              UTestLibrary::StaticClass()->FindFunctionByName(TEXT("AddQuads")));
    // Types are registered without their C++ prefix, so the name with the U finds nothing.
    EXPECT_EQ(FindObject<UClass>(Package, TEXT("UTestConfig")), nullptr);
    // The name exists but belongs to a class, and a search for a struct must not return it.
    EXPECT_EQ(FindObject<UScriptStruct>(Package, TEXT("TestConfig")), nullptr);
    EXPECT_EQ(FindObject<UScriptStruct>(nullptr, TEXT("/Script/CoreUObject.Vector")),
              UE::Reflection::StaticStructOf<FVector>());
}

TEST_F(Reflection, ClassesCarryBaseFlagsAndConfigName)
{
    UClass* Config = UTestConfig::StaticClass();
    EXPECT_EQ(Config->GetSuperClass(), UObject::StaticClass());
    // The flags are compared as a whole, so an additional flag on the class fails the test as well
    // as a lost one.
    EXPECT_EQ(Config->ClassFlags, CLASS_Native | CLASS_MatchedSerializers | CLASS_RequiredAPI | CLASS_Config);
    EXPECT_EQ(Config->ClassConfigName, FName(TEXT("TestConfig")));
    EXPECT_EQ(UTestOwner::StaticClass()->ClassConfigName, FName(TEXT("Engine")));
    EXPECT_EQ(UTestDefaultBuilt::StaticClass()->GetSuperClass(), UTestOwner::StaticClass());
    EXPECT_TRUE(UTestCharacter::StaticClass()->IsChildOf<UTestPawn>());
    // The relation goes one way: the pawn is a base of the character, not the reverse.
    EXPECT_FALSE(UTestPawn::StaticClass()->IsChildOf<UTestCharacter>());
    EXPECT_EQ(Config->GetPathName(), TEXT("/Script/EngineTests.TestConfig"));
    EXPECT_EQ(Config->GetClass(), UClass::StaticClass());
    EXPECT_EQ(FTestQuad::StaticStruct()->GetClass(), UScriptStruct::StaticClass());
    EXPECT_EQ(FTestQuad::StaticStruct()->StructFlags, STRUCT_Native);
}

TEST_F(Reflection, PropertiesHaveTheirKindsFlagsAndOffsets)
{
    // The default object serves as the live instance on which the expected offsets are measured.
    const UTestHolder* Holder = GetDefault<UTestHolder>();
    struct FCase
    {
        const TCHAR* Name;
        EPropertyKind Kind;
        int32 Offset;
        int32 Size;
    };
    // The size of 8 for object and class references assumes 64-bit pointers.
    const FCase Cases[] = {
        {TEXT("Single"), EPropertyKind::Object, OffsetIn(Holder, Holder->Single), 8},
        {TEXT("Many"), EPropertyKind::Array, OffsetIn(Holder, Holder->Many), sizeof(TArray<UObject*>)},
        {TEXT("Nested"), EPropertyKind::Struct, OffsetIn(Holder, Holder->Nested), sizeof(FTestReference)},
        {TEXT("ClassReference"), EPropertyKind::Class, OffsetIn(Holder, Holder->ClassReference), 8},
    };
    for (const FCase& Case : Cases)
    {
        const FProperty* Property = UTestHolder::StaticClass()->FindPropertyByName(Case.Name);
        // Stops the test here, as the checks below dereference the property.
        ASSERT_NE(Property, nullptr) << Case.Name;
        EXPECT_EQ(Property->GetKind(), Case.Kind) << Case.Name;
        EXPECT_EQ(Property->GetOffset_ForInternal(), Case.Offset) << Case.Name;
        EXPECT_EQ(Property->GetSize(), Case.Size) << Case.Name;
        EXPECT_EQ(Property->GetOwnerClass(), UTestHolder::StaticClass()) << Case.Name;
    }
    // Secret is private, so its offset cannot be measured from here. Reading it through the
    // property and comparing with the getter proves the offset instead.
    const FProperty* Secret = UTestHolder::StaticClass()->FindPropertyByName(TEXT("Secret"));
    ASSERT_NE(Secret, nullptr);
    EXPECT_EQ(*Secret->ContainerPtrToValuePtr<int32>(Holder), Holder->GetSecret());
    EXPECT_EQ(Secret->PropertyFlags, CPF_NativeAccessSpecifierPrivate);

    const FProperty* Many = UTestHolder::StaticClass()->FindPropertyByName(TEXT("Many"));
    // An array property describes its elements through Inner, which is a property with a kind and
    // class of its own.
    EXPECT_EQ(Many->Inner->GetKind(), EPropertyKind::Object);
    EXPECT_EQ(Many->Inner->PropertyClass, UObject::StaticClass());
    EXPECT_EQ(UTestHolder::StaticClass()->FindPropertyByName(TEXT("Nested"))->Struct, FTestReference::StaticStruct());
    // For a class reference, MetaClass holds the base that the referenced class must have.
    EXPECT_EQ(UTestHolder::StaticClass()->FindPropertyByName(TEXT("ClassReference"))->MetaClass,
              UObject::StaticClass());
    // A member that is not registered as a property cannot be found by name.
    EXPECT_EQ(UTestHolder::StaticClass()->FindPropertyByName(TEXT("Hidden")), nullptr);
    EXPECT_NE(UTestHolderChild::StaticClass()->FindPropertyByName(TEXT("Many")), nullptr);

    const FProperty* Part = UTestOwner::StaticClass()->FindPropertyByName(TEXT("Part"));
    // An exact comparison: the instanced reference brings the export flag with it, and the
    // protected section adds two flags, one for scripts and one for the C++ access.
    EXPECT_EQ(Part->PropertyFlags, CPF_Edit | CPF_BlueprintVisible | CPF_ExportObject | CPF_InstancedReference |
                                       CPF_Protected | CPF_NativeAccessSpecifierProtected);
    EXPECT_EQ(Part->PropertyClass, UTestPart::StaticClass());

    const FProperty* Shape = UTestConfig::StaticClass()->FindPropertyByName(TEXT("Shape"));
    EXPECT_EQ(Shape->GetKind(), EPropertyKind::Enum);
    EXPECT_EQ(Shape->Enum, StaticEnum<ETestShape>());
    // The property is as wide as the enum's underlying type, one byte, and not as wide as an int.
    EXPECT_EQ(Shape->ElementSize, 1);

    // Counts what the iterator visits, so adding a property to UTestConfig means changing the
    // number below.
    int32 Count = 0;
    for (TFieldIterator<FProperty> It(UTestConfig::StaticClass()); It; ++It)
    {
        ++Count;
    }
    EXPECT_EQ(Count, 6);
}

TEST_F(Reflection, TheEnginesProtectedMembersAreScriptProtected)
{
    // A protected member carries both flags, the script one and the C++ access one.
    const uint64 ProtectedSection = CPF_Protected | CPF_NativeAccessSpecifierProtected;
    // Such a reference is neither saved nor copied with the object, hence the two transient flags.
    const uint64 OwnerReference = CPF_Transient | CPF_DuplicateTransient | ProtectedSection;
    const struct
    {
        UClass* Class;
        const TCHAR* Name;
        uint64 Flags;
    } Cases[] = {
        {AActor::StaticClass(), TEXT("RootComponent"), CPF_ExportObject | CPF_InstancedReference | ProtectedSection},
        {UPawnMovementComponent::StaticClass(), TEXT("PawnOwner"), OwnerReference},
        {UCharacterMovementComponent::StaticClass(), TEXT("CharacterOwner"), OwnerReference},
        {UCharacterMovementComponent::StaticClass(), TEXT("Acceleration"), ProtectedSection},
        {UCharacterMovementComponent::StaticClass(), TEXT("AnalogInputModifier"), ProtectedSection},
    };
    for (const auto& Case : Cases)
    {
        const FProperty* Property = Case.Class->FindPropertyByName(Case.Name);
        ASSERT_NE(Property, nullptr) << Case.Name;
        EXPECT_EQ(Property->PropertyFlags, Case.Flags) << Case.Name;
    }
}

TEST_F(Reflection, EnumeratorsAreKnownByTheirFullNames)
{
    const UEnum* Shape = StaticEnum<ETestShape>();
    EXPECT_EQ(Shape->GetCppForm(), UEnum::ECppForm::EnumClass);
    // For an enum class the names are stored with the enum's name in front. The calls with
    // NameString use the short form.
    EXPECT_EQ(Shape->GetNameByValue(2), FName(TEXT("ETestShape::TriangleQuad")));
    // FName equality ignores case, so the string is compared too, to check the exact spelling.
    EXPECT_TRUE(Shape->GetNameByValue(2).ToString().Equals(TEXT("ETestShape::TriangleQuad")));
    EXPECT_EQ(Shape->GetNameStringByValue(1), TEXT("Triangle"));
    EXPECT_EQ(Shape->GetValueByName(TEXT("ETestShape::Quad")), 0);
    EXPECT_EQ(Shape->GetValueByNameString(TEXT("TriangleQuad")), 2);
    // INDEX_NONE is -1, so it can be told from the values of this enum, which start at 0.
    EXPECT_EQ(Shape->GetValueByNameString(TEXT("Circle")), INDEX_NONE);
    // The fourth entry is the added _MAX, one above the largest value: 2 + 1 = 3. The assertion
    // guards the access to index 3.
    ASSERT_EQ(Shape->NumEnums(), 4);
    EXPECT_TRUE(Shape->GetNameByIndex(3).ToString().Equals(TEXT("ETestShape::ETestShape_MAX")));
    EXPECT_EQ(Shape->GetValueByIndex(3), 3);
    // A value without an enumerator gives the name None instead of stopping the program.
    EXPECT_TRUE(Shape->GetNameByValue(7).IsNone());
}

TEST_F(Reflection, StructOperationsFollowTheCppType)
{
    const UScriptStruct::ICppStructOps* QuadOps = FTestQuad::StaticStruct()->GetCppStructOps();
    alignas(FTestQuad) uint8 Memory[sizeof(FTestQuad)];
    // Filling the memory with 0xff first means that the zeros found below must have been written
    // by Construct.
    FMemory::Memset(Memory, 0xff, sizeof(Memory));
    QuadOps->Construct(Memory);
    // The object is never destroyed, which is fine because the struct has no destructor, as
    // checked below.
    const FTestQuad& Quad = *reinterpret_cast<FTestQuad*>(Memory);
    EXPECT_EQ(Quad.Center, FVector2D(0, 0));
    EXPECT_EQ(Quad.Radius, 0.f);
    EXPECT_FALSE(QuadOps->HasZeroConstructor());
    EXPECT_FALSE(QuadOps->HasDestructor());
    EXPECT_FALSE(QuadOps->IsPlainOldData());
    EXPECT_TRUE(QuadOps->HasCopy());

    const UScriptStruct* Vectors = FTestVectors::StaticStruct();
    EXPECT_TRUE(Vectors->GetCppStructOps()->HasDestructor());
    // The struct has no reflected properties, so a copy made property by property would copy
    // nothing. CopyScriptStruct has to use the C++ assignment.
    EXPECT_EQ(Vectors->GetOwnProperties().Num(), 0);
    FTestVectors Source;
    Source.Points.Add(FVector(1, 2, 3));
    FTestVectors Copy;
    Vectors->CopyScriptStruct(&Copy, &Source);
    // Changing the source after the copy shows that the copy owns its elements: its X stays 1.
    Source.Points[0].X = 9;
    ASSERT_EQ(Copy.Points.Num(), 1);
    EXPECT_EQ(Copy.Points[0].X, 1);
}

TEST_F(Reflection, ConstructorsSeeTheirObjectInitializer)
{
    auto* Owner = NewObject<UTestOwner>(GetTransientPackage());
    // The Seen members must match the object and class of this very NewObject call.
    EXPECT_EQ(Owner->SeenObject, Owner);
    EXPECT_EQ(Owner->SeenClass, UTestOwner::StaticClass());
    ASSERT_NE(Owner->Part, nullptr);
    EXPECT_EQ(Owner->Part->GetOuter(), Owner);
    EXPECT_EQ(Owner->Part->GetFName(), FName(TEXT("Part")));
    EXPECT_TRUE(Owner->Part->HasAnyFlags(RF_DefaultSubObject));
    // Only the part of a class default object is an archetype, as the checks on Default show
    // further down.
    EXPECT_FALSE(Owner->Part->HasAnyFlags(RF_ArchetypeObject));
    // A subobject's path is joined with a colon, whereas an object directly in a package follows a
    // dot.
    EXPECT_EQ(Owner->Part->GetPathName(), Owner->GetPathName() + TEXT(":Part"));
    // No name was passed, so one is made from the class name and a suffix.
    EXPECT_TRUE(Owner->GetName().StartsWith(TEXT("TestOwner_")));
    EXPECT_EQ(Owner->GetOuter(), GetTransientPackage());
    EXPECT_EQ(Owner->GetFullName(), TEXT("TestOwner ") + Owner->GetPathName());

    const UTestOwner* Default = GetDefault<UTestOwner>();
    EXPECT_TRUE(Default->HasAllFlags(RF_ClassDefaultObject | RF_ArchetypeObject));
    EXPECT_EQ(Default->GetName(), TEXT("Default__TestOwner"));
    EXPECT_TRUE(Default->Part->HasAllFlags(RF_DefaultSubObject | RF_ArchetypeObject));

    auto* DefaultBuilt = NewObject<UTestDefaultBuilt>();
    EXPECT_TRUE(DefaultBuilt->bSawItself);
    // The class seen during construction must be the one being built, not its base UTestOwner.
    EXPECT_EQ(DefaultBuilt->SeenClass, UTestDefaultBuilt::StaticClass());
    EXPECT_NE(DefaultBuilt->Part, nullptr);
}

TEST_F(Reflection, NamedObjectsAreUniqueInTheirOuter)
{
    auto* First = NewObject<UTestPart>(GetTransientPackage(), TEXT("Shared"));
    // Marks the first object, so that the 0 read below proves it was built anew at the same
    // address. First and Second then point to the same object.
    First->Value = 5;
    auto* Second = NewObject<UTestPart>(GetTransientPackage(), TEXT("Shared"));
    EXPECT_EQ(First, Second); // replaced in place, as the engine does
    EXPECT_EQ(Second->Value, 0);
    EXPECT_EQ(FindObject<UTestPart>(GetTransientPackage(), TEXT("Shared")), Second);
    // Reusing a name works only for the same class; here a mesh would take the place of a part.
    // The child process takes the failure, so the object here is left as it was.
    EXPECT_DEATH(NewObject<UTestMesh>(GetTransientPackage(), TEXT("Shared")),
                 "Objects have the same fully qualified name but different paths");
}

TEST_F(Reflection, ConstructionHelpersStopOutsideAConstructor)
{
    // The pattern is a regular expression, so the parentheses of the message are escaped.
    EXPECT_DEATH(FObjectInitializer::Get(),
                 "FObjectInitializer::Get\\(\\) can only be used inside of UObject-derived class constructors");
    // The owner is fully built when NewObject returns, so there is no object initializer left for
    // the late subobject.
    UTestOwner* Owner = NewObject<UTestOwner>();
    EXPECT_DEATH(Owner->CreateDefaultSubobject<UTestPart>(TEXT("Late")),
                 "No object initializer found during construction");
    EXPECT_DEATH(ConstructorHelpers::FObjectFinder<UTestMesh> Finder(TEXT("/Game/Meshes/Cube.Cube")),
                 "FObjectFinders can't be used outside of constructors to find /Game/Meshes/Cube.Cube");
    // The class finder stops with the same wording as the object finder, so the message names
    // FObjectFinders here too.
    EXPECT_DEATH(ConstructorHelpers::FClassFinder<UTestPawn> Finder(TEXT("/Game/BP/Hero")),
                 "FObjectFinders can't be used outside of constructors to find /Game/BP/Hero");
}

TEST_F(Reflection, ProcessEventHandsTheParametersToTheNativeFunction)
{
    UFunction* Function = UTestLibrary::StaticClass()->FindFunctionByName(TEXT("AddQuads"));
    ASSERT_NE(Function, nullptr);
    // Asks for these flags to be present and allows others beside them.
    EXPECT_TRUE(Function->HasAllFunctionFlags(FUNC_Final | FUNC_Native | FUNC_Static | FUNC_Public | FUNC_HasOutParms |
                                              FUNC_BlueprintCallable));
    EXPECT_EQ(Function->NumParms, 3);
    EXPECT_EQ(Function->GetOwnerClass(), UTestLibrary::StaticClass());
    // A const reference carries the out flag as well as the const one, because it is passed by
    // address.
    EXPECT_TRUE(Function->FindPropertyByName(TEXT("Quads"))
                    ->HasAllPropertyFlags(CPF_Parm | CPF_OutParm | CPF_ConstParm | CPF_ReferenceParm));

    // Mirrors the parameters of AddQuads in order and type, because ProcessEvent finds them by
    // offset in this block: with 64-bit pointers Target is at 0, Count at 8 and, after padding,
    // Quads at 16. A change to the function's signature has to be repeated here.
    struct
    {
        UObject* Target;
        int32 Count;
        TArray<FTestQuad> Quads;
    } Parms{GetTransientPackage(), 7, {}};
    Parms.Quads.Add(FTestQuad());
    // The function is static, so the default object will do as the one to call it on.
    UObject* Library = UTestLibrary::StaticClass()->GetDefaultObject();
    Library->ProcessEvent(Function, &Parms);
    EXPECT_EQ(UTestLibrary::LastTarget, GetTransientPackage());
    EXPECT_EQ(UTestLibrary::LastCount, 7);
    // The function receives the caller's own array and not a copy, so the quad it adds shows up
    // below: 1 + 1 = 2.
    EXPECT_EQ(UTestLibrary::LastQuads, &Parms.Quads);
    EXPECT_EQ(Parms.Quads.Num(), 2);
    EXPECT_EQ(Library->FindFunction(TEXT("addquads")), Function);
}

TEST_F(Reflection, ObjectIteratorSkipsDefaultObjectsUnlessAsked)
{
    NewObject<UTestCharacter>();
    UTestPawn* Pawn = NewObject<UTestPawn>();
    // Marked but not collected, so the iterator still counts this pawn below.
    Pawn->MarkPendingKill();
    const auto Count = [](EObjectFlags Exclude, bool bDerived)
    {
        int32 N = 0;
        for (TObjectIterator<UTestPawn> It(Exclude, bDerived); It; ++It)
        {
            ++N;
        }
        return N;
    };
    // Two instances: the character, which derives from UTestPawn, and the pawn.
    EXPECT_EQ(Count(RF_ClassDefaultObject, true), 2);
    // Excluding nothing adds the default objects of both classes: 2 + 2 = 4.
    EXPECT_EQ(Count(RF_NoFlags, true), 4);
    // Without derived classes the character drops out and the pawn is left.
    EXPECT_EQ(Count(RF_ClassDefaultObject, false), 1);
    EXPECT_TRUE(Pawn->IsPendingKill());
    // IsValid is false for an object pending kill even though the pointer is not null.
    EXPECT_FALSE(IsValid(Pawn));
}

TEST_F(Reflection, TheTransientPackageHoldsObjectsThatBelongNowhere)
{
    UPackage* Transient = GetTransientPackage();
    EXPECT_EQ(Transient->GetName(), TEXT("/Engine/Transient"));
    EXPECT_TRUE(Transient->HasAnyFlags(RF_Transient));
    EXPECT_EQ(NewObject<UTestPart>()->GetOuter(), Transient);
    // The package must outlive a collection, since objects created without an outer are put into
    // it.
    CollectGarbage();
    EXPECT_EQ(GetTransientPackage(), Transient);
    EXPECT_EQ(FindPackage(nullptr, TEXT("/Engine/Transient")), Transient);
}

TEST_F(Reflection, CastsFollowTheClassChain)
{
    UObject* Character = NewObject<UTestCharacter>();
    EXPECT_EQ(Cast<UTestPawn>(Character), Character);
    EXPECT_EQ(Cast<UTestMesh>(Character), nullptr);
    // The cast gives the null pointer a type from which the template can be deduced.
    EXPECT_EQ(Cast<UTestPawn>(static_cast<UObject*>(nullptr)), nullptr);
    // ExactCast wants the class itself, and a derived class is not enough.
    EXPECT_EQ(ExactCast<UTestPawn>(Character), nullptr);
    // The .* stands for the text between the class names, which varies with the object.
    EXPECT_DEATH(CastChecked<UTestMesh>(Character), "Cast of TestCharacter .* to TestMesh failed");
}
