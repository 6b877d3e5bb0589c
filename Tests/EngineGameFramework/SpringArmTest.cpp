// The camera boom: its end behind the character along the control rotation, the camera on it, and the collision
// test that pulls the end in front of the ground it would be in.
#include "GameFrameworkFixture.h"

#include "Camera/CameraComponent.h"
#include "GameFramework/PlayerController.h"
#include "GameFramework/SpringArmComponent.h"

#include <vector>

class SpringArm : public FGameFrameworkTest
{
protected:
    /** How far the arm's end is from its origin. */
    static float ArmLength(const ATestCharacter* Character)
    {
        return FVector::Dist(Character->CameraBoom->GetSocketLocation(USpringArmComponent::SocketName),
                             Character->CameraBoom->GetComponentLocation());
    }

    static void ExpectCameraAtTheEnd(const ATestCharacter* Character)
    {
        const FTransform End = Character->CameraBoom->GetSocketTransform(USpringArmComponent::SocketName);
        EXPECT_TRUE(Character->FollowCamera->GetComponentLocation().Equals(End.GetLocation(), 1e-2f));
        EXPECT_TRUE(Character->FollowCamera->GetComponentRotation().Equals(End.Rotator(), 1e-2f));
    }
};

TEST_F(SpringArm, ItsEndAndTheCameraFollowTheControlRotation)
{
    SpawnFlatGround();
    ATestCharacter* Character = SpawnCharacter(FVector(-1500, 0, 0));
    const FVector Origin(-1500, 0, 88);

    // Registered without a controller, the arm points along the character.
    EXPECT_TRUE(Character->CameraBoom->GetSocketLocation(USpringArmComponent::SocketName)
                    .Equals(Origin - FVector(300, 0, 0), 1e-2f));
    ExpectCameraAtTheEnd(Character);

    APlayerController* Player = SpawnPlayerFor(Character);
    const struct
    {
        FRotator Control;
        float ExpectedLength;
    } Cases[] = {
        {FRotator(0, 0, 0), 300.f},
        {FRotator(-30, 90, 0), 300.f},
        {FRotator(-45, -135, 0), 300.f},
        // Looking up puts the end below the ground: the arm ends ProbeSize short of it.
        {FRotator(20, 45, 0), 88.f / FMath::Sin(FMath::DegreesToRadians(20.f)) - 12.f},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(*Case.Control.ToString());
        Player->SetControlRotation(Case.Control);
        Tick();
        const FVector End = Character->CameraBoom->GetSocketLocation(USpringArmComponent::SocketName);
        EXPECT_TRUE(End.Equals(Origin - Case.Control.Vector() * Case.ExpectedLength, 1e-1f)) << *End.ToString();
        EXPECT_TRUE(Character->FollowCamera->GetComponentRotation().Equals(Case.Control, 1e-2f));
        EXPECT_EQ(Character->CameraBoom->IsCollisionFixApplied(), Case.ExpectedLength < 300.f);
        ExpectCameraAtTheEnd(Character);
    }
}

TEST_F(SpringArm, TheEndIsTheOnlySocketAndOffsetsMoveIt)
{
    SpawnFlatGround();
    ATestCharacter* Character = SpawnCharacter(FVector(-1500, 0, 0), FRotator(0, 90, 0));
    USpringArmComponent* Boom = Character->CameraBoom;
    EXPECT_TRUE(Boom->HasAnySockets());
    EXPECT_TRUE(Boom->DoesSocketExist(FName(TEXT("SpringEndpoint"))));
    EXPECT_FALSE(Boom->DoesSocketExist(FName(TEXT("Other"))));
    EXPECT_TRUE(Boom->GetSocketLocation(FName(TEXT("Other"))).Equals(Boom->GetComponentLocation(), 1e-3f));

    Boom->TargetOffset = FVector(0, 0, 50);
    Boom->SocketOffset = FVector(0, 60, 0);
    Tick();
    // Facing +Y, the socket offset's Y is the character's left: -X.
    const FVector Expected(-1500 - 60, -300, 138);
    EXPECT_TRUE(Boom->GetSocketLocation(USpringArmComponent::SocketName).Equals(Expected, 1e-2f));
    const FTransform InActor = Boom->GetSocketTransform(USpringArmComponent::SocketName, RTS_Actor);
    EXPECT_TRUE(InActor.GetLocation().Equals(FVector(-300, 60, 50), 1e-2f)) << *InActor.GetLocation().ToString();
    ExpectCameraAtTheEnd(Character);
}

TEST_F(SpringArm, TheCollisionTestShortensTheArmAgainstAHill)
{
    // Flat where x > -100; a slope from there up to 500 at x = -200, and a plateau behind it.
    std::vector<std::uint16_t> Hill;
    for (int Row = 0; Row < 41; ++Row)
    {
        for (int Column = 0; Column < 41; ++Column)
        {
            Hill.push_back(Column <= 18 ? 33408 : 32768);
        }
    }
    WriteHeightMap("Content/Landscapes/Hill.png", 41, 41, Hill);
    SpawnLandscape(TEXT("/Game/Landscapes/Hill"));
    ATestCharacter* Character = SpawnCharacter(FVector(0, 0, 0));
    APlayerController* Player = SpawnPlayerFor(Character);

    // The line from (0, 0, 88) back along -X meets the slope where it is 88 high: x = -117.6.
    Tick();
    EXPECT_NEAR(ArmLength(Character), 117.6f - 12.f, 0.1f);
    EXPECT_TRUE(Character->CameraBoom->IsCollisionFixApplied());
    EXPECT_TRUE(Character->CameraBoom->GetUnfixedCameraPosition().Equals(FVector(-300, 0, 88), 1e-2f));
    ExpectCameraAtTheEnd(Character);

    Character->CameraBoom->bDoCollisionTest = false;
    Tick();
    EXPECT_NEAR(ArmLength(Character), 300.f, 1e-2f);

    Character->CameraBoom->bDoCollisionTest = true;
    Player->SetControlRotation(FRotator(0, 180, 0));
    Tick();
    EXPECT_NEAR(ArmLength(Character), 300.f, 1e-2f);
    EXPECT_FALSE(Character->CameraBoom->IsCollisionFixApplied());
}
