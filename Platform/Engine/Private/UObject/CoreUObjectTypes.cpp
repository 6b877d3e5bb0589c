// Reflection registration of the object system's own types ("/Script/CoreUObject").
#include "UObject/ReflectionRegistration.h"

// An empty body registers the class by name without describing properties. The names leave out the
// C++ prefix: UObject is "Object".
UE_REGISTER_CLASS(UObject, "/Script/CoreUObject", "Object", CLASS_None) {}

// SuperStruct is not described as a property here, which is why the collector marks it separately
// for each struct it walks.
UE_REGISTER_CLASS(UStruct, "/Script/CoreUObject", "Struct", CLASS_None) {}

// ClassDefaultObject is not described here either; default objects stay alive because the
// collector counts them as roots.
UE_REGISTER_CLASS(UClass, "/Script/CoreUObject", "Class", CLASS_None) {}

UE_REGISTER_CLASS(UScriptStruct, "/Script/CoreUObject", "ScriptStruct", CLASS_None) {}

UE_REGISTER_CLASS(UEnum, "/Script/CoreUObject", "Enum", CLASS_None) {}

UE_REGISTER_CLASS(UFunction, "/Script/CoreUObject", "Function", CLASS_None) {}

// Packages are the only objects that StaticConstructObject accepts without an outer, so outer
// chains end at one.
UE_REGISTER_CLASS(UPackage, "/Script/CoreUObject", "Package", CLASS_None) {}

using namespace UE::PropertySpecifiers;

// Each entry pairs a text name with a member pointer. The compiler checks the pointer but not the
// text, so renaming a member means changing both.
UE_REGISTER_STRUCT(FVector, "/Script/CoreUObject", "Vector")
{
    Struct.Property(TEXT("X"), &FVector::X, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Y"), &FVector::Y, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Z"), &FVector::Z, EditAnywhere | BlueprintReadWrite | Public);
}

UE_REGISTER_STRUCT(FVector2D, "/Script/CoreUObject", "Vector2D")
{
    Struct.Property(TEXT("X"), &FVector2D::X, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Y"), &FVector2D::Y, EditAnywhere | BlueprintReadWrite | Public);
}

UE_REGISTER_STRUCT(FRotator, "/Script/CoreUObject", "Rotator")
{
    // The components are named, so code that looks them up by name does not depend on this order.
    Struct.Property(TEXT("Pitch"), &FRotator::Pitch, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Yaw"), &FRotator::Yaw, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Roll"), &FRotator::Roll, EditAnywhere | BlueprintReadWrite | Public);
}

UE_REGISTER_STRUCT(FQuat, "/Script/CoreUObject", "Quat")
{
    // All four components are described individually; nothing here normalises the quaternion after
    // one is edited.
    Struct.Property(TEXT("X"), &FQuat::X, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Y"), &FQuat::Y, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("Z"), &FQuat::Z, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("W"), &FQuat::W, EditAnywhere | BlueprintReadWrite | Public);
}

UE_REGISTER_STRUCT(FLinearColor, "/Script/CoreUObject", "LinearColor")
{
    Struct.Property(TEXT("R"), &FLinearColor::R, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("G"), &FLinearColor::G, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("B"), &FLinearColor::B, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("A"), &FLinearColor::A, EditAnywhere | BlueprintReadWrite | Public);
}
