// Reflection registration of the world, actor and component types ("/Script/Engine", "/Script/Landscape").
#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Components/InputComponent.h"
#include "Engine/Level.h"
#include "Engine/StaticMeshActor.h"
#include "Engine/World.h"
#include "GameFramework/GameModeBase.h"
#include "Landscape.h"
#include "Materials/MaterialInterface.h"
#include "Engine/StaticMesh.h"
#include "UObject/ReflectionRegistration.h"

using namespace UE::PropertySpecifiers;

// UCLASS(customConstructor, config = Engine) class UWorld : public UObject
UE_REGISTER_CLASS(UWorld, "/Script/Engine", "World", CLASS_MinimalAPI)
{
    Class.Property(TEXT("PersistentLevel"), &UWorld::PersistentLevel, Transient | Public)
        .Property(TEXT("Levels"), &UWorld::Levels, Transient | Public)
        .Property(TEXT("AuthorityGameMode"), &UWorld::AuthorityGameMode, Transient | Private);
}

// UCLASS(MinimalAPI) class ULevel : public UObject
UE_REGISTER_CLASS(ULevel, "/Script/Engine", "Level", CLASS_MinimalAPI)
{
    Class.Property(TEXT("Actors"), &ULevel::Actors, Public)
        .Property(TEXT("OwningWorld"), &ULevel::OwningWorld, Transient | Public);
}

// UCLASS(BlueprintType, Blueprintable) class AActor : public UObject; instanced component references
UE_REGISTER_CLASS(AActor, "/Script/Engine", "Actor", CLASS_HasInstancedReference)
{
    Class.Property(TEXT("Tags"), &AActor::Tags, EditAnywhere | BlueprintReadWrite | Public)
        .Property(TEXT("RootComponent"), &AActor::RootComponent, InstancedComponent | Protected)
        .Property(TEXT("InputComponent"), &AActor::InputComponent, InstancedComponent | Public);
}

// UCLASS(DefaultToInstanced, BlueprintType, abstract, config = Engine) class UActorComponent : public UObject
UE_REGISTER_CLASS(UActorComponent, "/Script/Engine", "ActorComponent",
                  CLASS_Abstract | CLASS_DefaultToInstanced | CLASS_Config | CLASS_HasInstancedReference)
{
    Class.Config(TEXT("Engine"));
}

// UCLASS(ClassGroup = Utility, BlueprintType) class USceneComponent : public UActorComponent
UE_REGISTER_CLASS(USceneComponent, "/Script/Engine", "SceneComponent", CLASS_None)
{
    Class
        .Property(TEXT("RelativeLocation"), &USceneComponent::RelativeLocation,
                  EditAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("RelativeRotation"), &USceneComponent::RelativeRotation,
                  EditAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("RelativeScale3D"), &USceneComponent::RelativeScale3D, EditAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("AttachParent"), &USceneComponent::AttachParent, Private)
        .Property(TEXT("AttachSocketName"), &USceneComponent::AttachSocketName, Private)
        .Property(TEXT("AttachChildren"), &USceneComponent::AttachChildren, Transient | Private);
}

// UCLASS(abstract, HideCategories = (Mobility)) class UPrimitiveComponent : public USceneComponent
UE_REGISTER_CLASS(UPrimitiveComponent, "/Script/Engine", "PrimitiveComponent", CLASS_Abstract)
{
    Class.Property(TEXT("CastShadow"), &UPrimitiveComponent::CastShadow, EditAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("bSelectable"), &UPrimitiveComponent::bSelectable, EditAnywhere | Public);
}

// UCLASS(abstract) class UMeshComponent : public UPrimitiveComponent
UE_REGISTER_CLASS(UMeshComponent, "/Script/Engine", "MeshComponent", CLASS_Abstract)
{
    Class.Property(TEXT("OverrideMaterials"), &UMeshComponent::OverrideMaterials, EditAnywhere | Public);
}

// UCLASS(ClassGroup = (Rendering, Common), meta = (BlueprintSpawnableComponent)) class UStaticMeshComponent
UE_REGISTER_CLASS(UStaticMeshComponent, "/Script/Engine", "StaticMeshComponent", CLASS_None)
{
    Class.Property(TEXT("StaticMesh"), &UStaticMeshComponent::StaticMesh, EditAnywhere | BlueprintReadOnly | Public);
}

// UCLASS(ClassGroup = Rendering, meta = (BlueprintSpawnableComponent)) class UInstancedStaticMeshComponent
UE_REGISTER_CLASS(UInstancedStaticMeshComponent, "/Script/Engine", "InstancedStaticMeshComponent", CLASS_None)
{
    Class
        .Property(TEXT("InstanceStartCullDistance"), &UInstancedStaticMeshComponent::InstanceStartCullDistance,
                  EditAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("InstanceEndCullDistance"), &UInstancedStaticMeshComponent::InstanceEndCullDistance,
                  EditAnywhere | BlueprintReadOnly | Public)
        .Property(TEXT("bDisableCollision"), &UInstancedStaticMeshComponent::bDisableCollision, EditAnywhere | Public);
}

// UCLASS(ClassGroup = Rendering, meta = (BlueprintSpawnableComponent))
// class UHierarchicalInstancedStaticMeshComponent : public UInstancedStaticMeshComponent
UE_REGISTER_CLASS(UHierarchicalInstancedStaticMeshComponent, "/Script/Engine",
                  "HierarchicalInstancedStaticMeshComponent", CLASS_None)
{
}

// UCLASS(hidecategories = (Input), showcategories = ("Input|MouseInput", "Input|TouchInput"))
// class AStaticMeshActor : public AActor
UE_REGISTER_CLASS(AStaticMeshActor, "/Script/Engine", "StaticMeshActor", CLASS_None)
{
    Class.Property(TEXT("StaticMeshComponent"), &AStaticMeshActor::StaticMeshComponent,
                   VisibleAnywhere | BlueprintReadOnly | InstancedComponent | Private);
}

// UCLASS(Abstract, MinimalAPI, NotBlueprintable) class ALandscapeProxy : public AActor
UE_REGISTER_CLASS(ALandscapeProxy, "/Script/Landscape", "LandscapeProxy", CLASS_Abstract | CLASS_MinimalAPI)
{
    Class.Property(TEXT("HeightMap"), &ALandscapeProxy::HeightMap, EditAnywhere | Public)
        .Property(TEXT("CollisionComponent"), &ALandscapeProxy::CollisionComponent,
                  VisibleAnywhere | BlueprintReadOnly | InstancedComponent | Private);
}

// UCLASS(MinimalAPI, showcategories = (Display, Movement, Collision, Lighting, LOD, Input))
// class ALandscape : public ALandscapeProxy
UE_REGISTER_CLASS(ALandscape, "/Script/Landscape", "Landscape", CLASS_MinimalAPI) {}

// UCLASS(MinimalAPI) class ULandscapeHeightfieldCollisionComponent : public UPrimitiveComponent
UE_REGISTER_CLASS(ULandscapeHeightfieldCollisionComponent, "/Script/Landscape",
                  "LandscapeHeightfieldCollisionComponent", CLASS_MinimalAPI)
{
}
