// Reflection registration of the engine module's types ("/Script/Engine").
#include "Engine/Blueprint.h"
#include "Engine/BlueprintGeneratedClass.h"
#include "Kismet/BlueprintFunctionLibrary.h"
#include "UObject/ReflectionRegistration.h"

using namespace UE::PropertySpecifiers;

// CLASS_Abstract makes StaticConstructObject refuse ordinary instances, while the class's default
// object can still be made.
UE_REGISTER_CLASS(UBlueprintFunctionLibrary, "/Script/Engine", "BlueprintFunctionLibrary",
                  CLASS_Abstract | CLASS_MinimalAPI)
{
}

UE_REGISTER_CLASS(UBlueprint, "/Script/Engine", "Blueprint", CLASS_None)
{
    // Describing both members lets code that walks properties reach them. Unlike the vector and
    // colour components, they get neither EditAnywhere nor BlueprintReadWrite.
    Class.Property(TEXT("ParentClass"), &UBlueprint::ParentClass, Public)
        .Property(TEXT("GeneratedClass"), &UBlueprint::GeneratedClass, Public);
}

UE_REGISTER_CLASS(UBlueprintGeneratedClass, "/Script/Engine", "BlueprintGeneratedClass", CLASS_None) {}
