/*
 * Tests instanced mesh components: how instances are stored and read back, and when the
 * hierarchical kind counts them as rendered. The plain component counts an instance at once. The
 * hierarchical one keeps a tree that goes stale when instances are added, and its render count
 * follows only after a build, which can come from an explicit call, a world tick or registration.
 * The helpers create a component with a mesh and add a row of distinct instances.
 */
#include "WorldFixture.h"

#include "TestWorldTypes.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"

class InstancedMeshes : public FWorldTest
{
protected:
    // RegisterComponent takes effect only if the owner is in a world; for a loose owner the
    // component comes back unregistered.
    template <class T> T* NewInstancedComponent(AActor* Owner)
    {
        auto* Component = NewObject<T>(Owner);
        Component->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Meshes/Blade.Blade")));
        Component->RegisterComponent();
        return Component;
    }

    static void AddRow(UInstancedStaticMeshComponent* Component, int32 Count)
    {
        for (int32 I = 0; I < Count; ++I)
        {
            // Yaw and X both grow with the index, so a mixed-up instance shows: number 2 has yaw
            // 20 and stands at X = 20.
            Component->AddInstance(FTransform(FRotator(0, 10.f * I, 0), FVector(10.f * I, 0, 0), FVector(1, 1, 2)));
        }
    }
};

TEST_F(InstancedMeshes, KeepEveryInstanceTransformRelativeToTheComponent)
{
    auto* Actor = World->SpawnActor<ATestActor>(FVector(1000, 0, 0), FRotator::ZeroRotator);
    auto* Component = NewInstancedComponent<UInstancedStaticMeshComponent>(Actor);
    Component->SetupAttachment(Actor->Root);
    AddRow(Component, 3);

    EXPECT_EQ(Component->GetInstanceCount(), 3);
    EXPECT_EQ(Component->GetNumRenderInstances(), 3);
    FTransform Transform;
    ASSERT_TRUE(Component->GetInstanceTransform(2, Transform));
    EXPECT_TRUE(Transform.Equals(FTransform(FRotator(0, 20, 0), FVector(20, 0, 0), FVector(1, 1, 2)), 1e-4f));
    // The last argument asks for world space, which adds the actor's position: 1000 + 20 = 1020.
    ASSERT_TRUE(Component->GetInstanceTransform(2, Transform, true));
    EXPECT_TRUE(Transform.GetLocation().Equals(FVector(1020, 0, 0), 1e-3f));

    // A marker value, to show that a failed lookup leaves the output untouched. The indices -1 and
    // 3 lie just outside the valid 0 to 2.
    Transform = FTransform(FVector(5, 5, 5));
    for (const int32 Index : {-1, 3})
    {
        EXPECT_FALSE(Component->GetInstanceTransform(Index, Transform));
        EXPECT_EQ(Transform.GetLocation(), FVector(5, 5, 5));
    }

    Component->ClearInstances();
    EXPECT_EQ(Component->GetInstanceCount(), 0);
    EXPECT_EQ(Component->AddInstance(FTransform::Identity), 0);
}

TEST_F(InstancedMeshes, CountRenderInstancesOnlyOnceTheTreeIsBuilt)
{
    auto* Actor = World->SpawnActor<ATestActor>();
    auto* Component = NewInstancedComponent<UHierarchicalInstancedStaticMeshComponent>(Actor);

    AddRow(Component, 100);
    EXPECT_EQ(Component->GetInstanceCount(), 100);
    EXPECT_EQ(Component->GetNumRenderInstances(), 0);
    EXPECT_FALSE(Component->IsTreeFullyBuilt());

    // The first call builds because the tree is stale, and the second has nothing to do. The third
    // is forced, so it builds although the tree is current.
    EXPECT_TRUE(Component->BuildTreeIfOutdated(false, false));
    EXPECT_EQ(Component->GetNumRenderInstances(), 100);
    EXPECT_FALSE(Component->BuildTreeIfOutdated(false, false));
    EXPECT_TRUE(Component->BuildTreeIfOutdated(true, true));

    // Until the next build the render count stays at the old tree's 100. The world's tick notices
    // the stale tree and brings it to 105.
    AddRow(Component, 5);
    EXPECT_EQ(Component->GetNumRenderInstances(), 100);
    World->Tick(LEVELTICK_All, 0.1f);
    EXPECT_EQ(Component->GetNumRenderInstances(), 105);
    EXPECT_TRUE(Component->IsTreeFullyBuilt());

    Component->ClearInstances();
    EXPECT_EQ(Component->GetInstanceCount(), 0);
    EXPECT_EQ(Component->GetNumRenderInstances(), 0);
}

TEST_F(InstancedMeshes, BuildTheTreeOfAComponentOutsideAnyWorldOnlyWhenAsked)
{
    // The transient package is no world, so the tick below never reaches this component, and its
    // tree waits for the explicit call.
    auto* Loose = NewObject<ATestActor>(GetTransientPackage());
    auto* Component = NewInstancedComponent<UHierarchicalInstancedStaticMeshComponent>(Loose);
    EXPECT_FALSE(Component->IsRegistered());
    AddRow(Component, 4);
    World->Tick(LEVELTICK_All, 0.1f);
    EXPECT_EQ(Component->GetNumRenderInstances(), 0);
    Component->BuildTreeIfOutdated(false, false);
    EXPECT_EQ(Component->GetNumRenderInstances(), 4);
}

TEST_F(InstancedMeshes, RegistrationBuildsTheTreeOfInstancesAddedBefore)
{
    FActorSpawnParameters Deferred;
    auto* Actor = World->SpawnActor<ATestActor>(Deferred);
    auto* Component = NewObject<UHierarchicalInstancedStaticMeshComponent>(Actor);
    // Added while unregistered. Registration alone must build the tree, as no tick follows.
    AddRow(Component, 7);
    Component->RegisterComponent();
    EXPECT_EQ(Component->GetNumRenderInstances(), 7);
}

TEST_F(InstancedMeshes, StartWithTheEnginesCullDistancesAndCollision)
{
    auto* Component = NewObject<UHierarchicalInstancedStaticMeshComponent>(GetTransientPackage());
    EXPECT_EQ(Component->InstanceStartCullDistance, 0);
    EXPECT_EQ(Component->InstanceEndCullDistance, 0);
    EXPECT_FALSE(Component->bDisableCollision);
    EXPECT_TRUE(Component->CastShadow);
}
