// What a character, its capsule and its movement are before anything moves them.
#include "GameFrameworkFixture.h"

#include "Components/CapsuleComponent.h"
#include "Components/SkeletalMeshComponent.h"

#include <string>

namespace
{
// Checks the sizes, names, attachments and settings a character starts with, and how a capsule
// corrects and scales its size. ExpectEngineDefaults holds the list of defaults and is run on both
// the class default object and a spawned character, which differ in whether the movement component
// has an owner. The capsule tests need no character and work on components created on their own.
// The movement tests' expected numbers rest on these same defaults.
void ExpectEngineDefaults(ACharacter* Character, bool bSpawned)
{
    UCapsuleComponent* Capsule = Character->GetCapsuleComponent();
    // ASSERT leaves this function on a null pointer, before the lines below use it. It doesn't end
    // the calling test, which carries on after the call.
    ASSERT_NE(Capsule, nullptr);
    EXPECT_EQ(std::string(*Capsule->GetName()), "CollisionCylinder");
    EXPECT_EQ(Character->GetRootComponent(), Capsule);
    EXPECT_EQ(Capsule->GetUnscaledCapsuleRadius(), 34.f);
    EXPECT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), 88.f);

    USkeletalMeshComponent* Mesh = Character->GetMesh();
    ASSERT_NE(Mesh, nullptr);
    EXPECT_EQ(std::string(*Mesh->GetName()), "CharacterMesh0");
    EXPECT_EQ(Mesh->GetAttachParent(), Capsule);

    UCharacterMovementComponent* Movement = Character->GetCharacterMovement();
    ASSERT_NE(Movement, nullptr);
    EXPECT_EQ(std::string(*Movement->GetName()), "CharMoveComp");
    EXPECT_EQ(Character->GetMovementComponent(), Movement);
    // The movement component moves the capsule; as the root, it takes the actor and the attached
    // mesh along.
    EXPECT_EQ(Movement->UpdatedComponent, Capsule);
    // The class default object's movement component has no pawn owner, even though the character
    // does hold the component.
    EXPECT_EQ(Movement->GetPawnOwner(), bSpawned ? Character : nullptr);
    EXPECT_EQ(Movement->GravityScale, 1.f);
    EXPECT_EQ(Movement->MaxWalkSpeed, 600.f);
    EXPECT_EQ(Movement->MaxAcceleration, 2048.f);
    EXPECT_EQ(Movement->BrakingDecelerationWalking, 2048.f);
    EXPECT_EQ(Movement->BrakingDecelerationFalling, 0.f);
    EXPECT_EQ(Movement->GroundFriction, 8.f);
    EXPECT_EQ(Movement->JumpZVelocity, 420.f);
    EXPECT_EQ(Movement->AirControl, 0.05f);
    EXPECT_EQ(Movement->MaxStepHeight, 45.f);
    // The smallest upward part of a floor's normal that can still be walked on: slopes up to about
    // 44.8 degrees, whose cosine is 0.71.
    EXPECT_NEAR(Movement->WalkableFloorZ, 0.71f, 1e-4f);
    EXPECT_FALSE(Movement->bOrientRotationToMovement);
    EXPECT_FALSE(Movement->bUseControllerDesiredRotation);
    EXPECT_EQ(Movement->RotationRate, FRotator(0.f, 360.f, 0.f));
    EXPECT_EQ(Movement->MovementMode, MOVE_Walking);
    // The world's gravity times GravityScale, which is 1 here.
    EXPECT_EQ(Movement->GetGravityZ(), -980.f);

    EXPECT_FALSE(Character->bUseControllerRotationPitch);
    EXPECT_TRUE(Character->bUseControllerRotationYaw);
    EXPECT_FALSE(Character->bUseControllerRotationRoll);
    EXPECT_EQ(Character->JumpMaxCount, 1);
    EXPECT_EQ(Character->JumpCurrentCount, 0);
    EXPECT_FALSE(Character->bPressedJump);
    EXPECT_EQ(Character->GetController(), nullptr);
    EXPECT_EQ(Character->InputComponent, nullptr);
}
} // namespace

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Characters : public FGameFrameworkTest
{
};

TEST_F(Characters, TheDefaultObjectAndASpawnedOneHaveTheEngineDefaults)
{
    {
        // Each trace lives in its own block, so a failure is labelled with just the object it came
        // from.
        SCOPED_TRACE("class default object");
        ExpectEngineDefaults(GetMutableDefault<ACharacter>(), false);
    }
    {
        SCOPED_TRACE("spawned");
        ExpectEngineDefaults(World->SpawnActor<ACharacter>(), true);
    }
}

TEST_F(Characters, GravityScaleScalesTheWorldsGravity)
{
    ACharacter* Character = World->SpawnActor<ACharacter>();
    Character->GetCharacterMovement()->GravityScale = 0.5f;
    EXPECT_EQ(Character->GetCharacterMovement()->GetGravityZ(), -490.f);
}

TEST_F(Characters, ACapsulesRadiusIsNeverNegativeAndItsHalfHeightNeverShorterThanIt)
{
    // The radius is raised to 0 first, then the half height to that corrected radius: 50 x 20
    // becomes 50 x 50, and -1 x -1 becomes 0 x 0, not 0 x -1.
    const struct
    {
        float Radius, HalfHeight;
        float ExpectedRadius, ExpectedHalfHeight;
    } Cases[] = {
        {34.f, 88.f, 34.f, 88.f}, {-5.f, 10.f, 0.f, 10.f}, {50.f, 20.f, 50.f, 50.f},
        {10.f, -3.f, 10.f, 10.f}, {-1.f, -1.f, 0.f, 0.f},  {0.f, 0.f, 0.f, 0.f},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Radius << " x " << Case.HalfHeight);
        // Both ways of setting the size must apply the same limits.
        for (const bool bInit : {true, false})
        {
            // A new capsule each time, so a size left by an earlier case can't make this one pass.
            UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>();
            if (bInit)
            {
                Capsule->InitCapsuleSize(Case.Radius, Case.HalfHeight);
            }
            else
            {
                Capsule->SetCapsuleSize(Case.Radius, Case.HalfHeight);
            }
            EXPECT_EQ(Capsule->GetUnscaledCapsuleRadius(), Case.ExpectedRadius);
            EXPECT_EQ(Capsule->GetUnscaledCapsuleHalfHeight(), Case.ExpectedHalfHeight);
        }
    }
}

TEST_F(Characters, ACapsulesScaledSizeTakesTheSmallestAxisOfItsScale)
{
    UCapsuleComponent* Capsule = NewObject<UCapsuleComponent>();
    Capsule->InitCapsuleSize(10.f, 40.f);
    // Each scale has 2 as its smallest axis once signs are dropped. (-3, 2, 5) shows that the sign
    // is ignored: a signed minimum would pick -3.
    for (const FVector& Scale : {FVector(2, 3, 4), FVector(-3, 2, 5), FVector(4, 4, 2)})
    {
        Capsule->SetRelativeScale3D(Scale);
        // 10 x 2 for the radius and 40 x 2 for the half height, so the capsule keeps its
        // proportions under an uneven scale.
        EXPECT_EQ(Capsule->GetScaledCapsuleRadius(), 20.f) << *Scale.ToString();
        EXPECT_EQ(Capsule->GetScaledCapsuleHalfHeight(), 80.f) << *Scale.ToString();
        // Scaling leaves the stored size alone, so successive scales don't build up.
        EXPECT_EQ(Capsule->GetUnscaledCapsuleRadius(), 10.f);
    }
}
