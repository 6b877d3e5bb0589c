/*
 * Tests scene components on actors spawned into the fixture's world: attachment and transforms,
 * ownership, garbage collection and the settings of mesh components. ATestActor supplies a Root
 * with a Child attached, and the Child has a socket at its tip. Transform tests set one space and
 * read the other, so a parent's rotation, scale and socket offset all show in the numbers.
 * Components created with an actor as their outer belong to it at once, but are registered in a
 * separate step.
 */
#include "WorldFixture.h"

#include "TestWorldTypes.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "LandscapeHeightfieldCollisionComponent.h"
#include "Materials/Material.h"
#include "UObject/WeakObjectPtrTemplates.h"

class Components : public FWorldTest
{
};

TEST_F(Components, ChildrenFollowTheirParentsSocket)
{
    auto* Actor = World->SpawnActor<ATestActor>(FVector(100, 0, 0), FRotator(0, 90, 0));
    USceneComponent* Child = Actor->Child;
    EXPECT_EQ(Child->GetAttachParent(), Actor->Root);
    EXPECT_EQ(Actor->Root->GetAttachChildren(), (TArray<USceneComponent*>{Child}));

    // The actor's yaw of 90 turns the child's local X into world Y, so (10, 0, 0) ends up at (100,
    // 0, 0) + (0, 10, 0).
    Child->SetRelativeLocation(FVector(10, 0, 0));
    EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(100, 10, 0), 1e-3f));

    auto* Tip = NewObject<USceneComponent>(Actor, TEXT("OnTheTip"));
    // The socket lies 100 along the child's X, which points along world Y here: 10 + 100 = 110.
    Tip->SetupAttachment(Child, UTestSocketComponent::TipSocket);
    EXPECT_EQ(Tip->GetAttachSocketName(), UTestSocketComponent::TipSocket);
    EXPECT_TRUE(Tip->GetComponentLocation().Equals(FVector(100, 110, 0), 1e-3f));

    // Only the location changes. The yaw of 90 stays, so the offsets of 10 and 110 still run along
    // Y.
    Actor->SetActorLocation(FVector(0, 0, 50));
    EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(0, 10, 50), 1e-3f));
    EXPECT_TRUE(Tip->GetComponentLocation().Equals(FVector(0, 110, 50), 1e-3f));
    EXPECT_TRUE(Child->GetSocketLocation(UTestSocketComponent::TipSocket).Equals(FVector(0, 110, 50), 1e-3f));
    EXPECT_TRUE(Child->DoesSocketExist(UTestSocketComponent::TipSocket));
    EXPECT_FALSE(Actor->Root->DoesSocketExist(UTestSocketComponent::TipSocket));
}

TEST_F(Components, AWorldTransformIsKeptAsTheMatchingRelativeOne)
{
    auto* Actor = World->SpawnActor<ATestActor>(FVector(100, 0, 0), FRotator(0, 90, 0));
    Actor->SetActorScale3D(FVector(2, 2, 2));
    USceneComponent* Child = Actor->Child;

    // Worked back through a parent at (100, 0, 0) with yaw 90 and scale 2: the world offset (0,
    // 40, 0) turns back to (40, 0, 0) and is halved to (20, 0, 0). The yaw is 180 - 90 = 90 and
    // the scale 4 / 2 = 2.
    Child->SetWorldTransform(FTransform(FRotator(0, 180, 0), FVector(100, 40, 0), FVector(4, 4, 4)));
    EXPECT_TRUE(Child->RelativeLocation.Equals(FVector(20, 0, 0), 1e-3f));
    EXPECT_TRUE(Child->RelativeRotation.Equals(FRotator(0, 90, 0), 1e-3f));
    EXPECT_TRUE(Child->RelativeScale3D.Equals(FVector(2, 2, 2), 1e-4f));
    EXPECT_TRUE(Child->GetComponentLocation().Equals(FVector(100, 40, 0), 1e-3f));
    // Without a socket name the component's own transform is used. Relative to the actor it equals
    // the relative location, as the parent is the root; relative to the component itself it is the
    // identity.
    EXPECT_TRUE(Child->GetSocketTransform(NAME_None, RTS_Actor).GetLocation().Equals(FVector(20, 0, 0), 1e-3f));
    EXPECT_TRUE(Child->GetSocketTransform(NAME_None, RTS_Component).Equals(FTransform::Identity));
}

TEST_F(Components, AComponentCannotBeAttachedBelowItself)
{
    auto* Actor = World->SpawnActor<ATestActor>();
    // Child already hangs below Root, so this would close a loop. A refused attachment leaves the
    // earlier parent in place, as the second case shows.
    Actor->Root->SetupAttachment(Actor->Child);
    EXPECT_EQ(Actor->Root->GetAttachParent(), nullptr);
    Actor->Child->SetupAttachment(Actor->Child);
    EXPECT_EQ(Actor->Child->GetAttachParent(), Actor->Root);
}

TEST_F(Components, BelongToTheirActor)
{
    auto* Actor = World->SpawnActor<ATestActor>();
    TArray<USceneComponent*> Scene;
    Actor->GetComponents(Scene);
    EXPECT_EQ(Scene, (TArray<USceneComponent*>{Actor->Root, Actor->Child}));
    EXPECT_EQ(Actor->FindComponentByClass<UTestSocketComponent>(), Actor->Child);
    EXPECT_EQ(Actor->FindComponentByClass<UStaticMeshComponent>(), nullptr);

    auto* Added = NewObject<UStaticMeshComponent>(Actor);
    EXPECT_EQ(Added->GetOwner(), Actor);
    EXPECT_EQ(Actor->FindComponentByClass<UStaticMeshComponent>(), Added);
    EXPECT_FALSE(Added->IsRegistered());
    Added->RegisterComponent();
    EXPECT_TRUE(Added->IsRegistered());

    auto* Other = World->SpawnActor<ATestActor>();
    // An actor accepts only a component of its own as root, and Added was created with Actor as
    // its owner.
    EXPECT_FALSE(Other->SetRootComponent(Added));
    EXPECT_TRUE(Actor->SetRootComponent(Added));
    EXPECT_EQ(Actor->GetRootComponent(), Added);
}

TEST_F(Components, TheCollectorKeepsAnActorsComponents)
{
    auto* Actor = World->SpawnActor<ATestActor>();
    // A weak pointer does not keep its object alive, so surviving the collection shows that the
    // actor holds the component.
    const TWeakObjectPtr<UStaticMeshComponent> Added(NewObject<UStaticMeshComponent>(Actor));
    CollectGarbage();
    EXPECT_TRUE(Added.IsValid());

    Added->MarkPendingKill();
    CollectGarbage();
    // Passing true would also return an object merely marked as pending kill, so an empty result
    // means it is really gone.
    EXPECT_FALSE(Added.Get(true));
    EXPECT_EQ(Actor->FindComponentByClass<UStaticMeshComponent>(), nullptr);
}

TEST_F(Components, PrimitivesKeepTheirShadowSelectionAndCollisionSettings)
{
    auto* Actor = World->SpawnActor<ATestActor>();
    auto* Mesh = NewObject<UStaticMeshComponent>(Actor);
    auto* Surface = NewObject<ULandscapeHeightfieldCollisionComponent>(Actor);
    EXPECT_TRUE(Mesh->CastShadow);
    EXPECT_FALSE(Surface->CastShadow);
    EXPECT_TRUE(Mesh->bSelectable);
    EXPECT_EQ(Mesh->GetCollisionEnabled(), ECollisionEnabled::QueryAndPhysics);

    Mesh->SetCastShadow(false);
    Mesh->SetCollisionEnabled(ECollisionEnabled::NoCollision);
    EXPECT_FALSE(Mesh->CastShadow);
    EXPECT_EQ(Mesh->GetCollisionEnabled(), ECollisionEnabled::NoCollision);
}

TEST_F(Components, MeshesTakeAMaterialPerElement)
{
    auto* Actor = World->SpawnActor<ATestActor>();
    auto* Mesh = NewObject<UStaticMeshComponent>(Actor);
    auto* Grass = LoadObject<UMaterial>(nullptr, TEXT("/Game/Materials/Grass.Grass"));
    ASSERT_NE(Grass, nullptr);

    EXPECT_EQ(Mesh->GetMaterial(0), nullptr);
    // Setting slot 2 grows the list to three, with slots 0 and 1 left null. The negative index is
    // ignored, and reading past the end gives null.
    Mesh->SetMaterial(2, Grass);
    Mesh->SetMaterial(-1, Grass);
    EXPECT_EQ(Mesh->GetNumMaterials(), 3);
    EXPECT_EQ(Mesh->GetMaterial(0), nullptr);
    EXPECT_EQ(Mesh->GetMaterial(2), Grass);
    EXPECT_EQ(Mesh->GetMaterial(3), nullptr);
    Mesh->SetMaterial(0, Grass);
    EXPECT_EQ(Mesh->GetMaterial(0), Grass);
}

TEST_F(Components, AVirtualTableShellStaysOutsideTheObjectTable)
{
    // An object built through the helper exists for its virtual table only. It gets no index in
    // the object table, which is why it can live on the stack here.
    FVTableHelper Helper;
    const UHierarchicalInstancedStaticMeshComponent Shell(Helper);
    EXPECT_EQ(Shell.GetUniqueID(), static_cast<uint32>(INDEX_NONE));
    EXPECT_EQ(Shell.GetOwner(), nullptr);
    EXPECT_FALSE(Shell.IsRegistered());
}
