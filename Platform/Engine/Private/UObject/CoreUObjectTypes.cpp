// Reflection registration of the object system's own types ("/Script/CoreUObject").
#include "UObject/ReflectionRegistration.h"

namespace UE::Private
{
/** Referenced from the start-up code so that a static-library link keeps this file's registrations. */
void LinkCoreUObjectTypes() {}
} // namespace UE::Private

UE_REGISTER_CLASS(UObject, "/Script/CoreUObject", "Object", CLASS_None) {}

UE_REGISTER_CLASS(UStruct, "/Script/CoreUObject", "Struct", CLASS_None) {}

UE_REGISTER_CLASS(UClass, "/Script/CoreUObject", "Class", CLASS_None) {}

UE_REGISTER_CLASS(UScriptStruct, "/Script/CoreUObject", "ScriptStruct", CLASS_None) {}

UE_REGISTER_CLASS(UEnum, "/Script/CoreUObject", "Enum", CLASS_None) {}

UE_REGISTER_CLASS(UFunction, "/Script/CoreUObject", "Function", CLASS_None) {}

UE_REGISTER_CLASS(UPackage, "/Script/CoreUObject", "Package", CLASS_None) {}

constexpr uint64 MathMember = CPF_Edit | CPF_BlueprintVisible | CPF_NativeAccessSpecifierPublic;

UE_REGISTER_STRUCT(FVector, "/Script/CoreUObject", "Vector")
{
    Struct.Property(TEXT("X"), &FVector::X, MathMember)
        .Property(TEXT("Y"), &FVector::Y, MathMember)
        .Property(TEXT("Z"), &FVector::Z, MathMember);
}

UE_REGISTER_STRUCT(FVector2D, "/Script/CoreUObject", "Vector2D")
{
    Struct.Property(TEXT("X"), &FVector2D::X, MathMember).Property(TEXT("Y"), &FVector2D::Y, MathMember);
}

UE_REGISTER_STRUCT(FRotator, "/Script/CoreUObject", "Rotator")
{
    Struct.Property(TEXT("Pitch"), &FRotator::Pitch, MathMember)
        .Property(TEXT("Yaw"), &FRotator::Yaw, MathMember)
        .Property(TEXT("Roll"), &FRotator::Roll, MathMember);
}

UE_REGISTER_STRUCT(FQuat, "/Script/CoreUObject", "Quat")
{
    Struct.Property(TEXT("X"), &FQuat::X, MathMember)
        .Property(TEXT("Y"), &FQuat::Y, MathMember)
        .Property(TEXT("Z"), &FQuat::Z, MathMember)
        .Property(TEXT("W"), &FQuat::W, MathMember);
}

UE_REGISTER_STRUCT(FLinearColor, "/Script/CoreUObject", "LinearColor")
{
    Struct.Property(TEXT("R"), &FLinearColor::R, MathMember)
        .Property(TEXT("G"), &FLinearColor::G, MathMember)
        .Property(TEXT("B"), &FLinearColor::B, MathMember)
        .Property(TEXT("A"), &FLinearColor::A, MathMember);
}
