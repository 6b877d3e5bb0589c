// A character walking, turning, jumping, braking, stepping and falling on a landscape and boxes, one frame
// (1/60 s) at a time.
#include "GameFrameworkFixture.h"

#include "Landscape.h"

#include <vector>

// Drives characters with scripted input and checks where they end up against distances and speeds
// worked out by hand from the default movement settings. SetUp lays flat ground, SpawnMover puts a
// controlled character on it, and Walk queues input before each Tick, since a frame without fresh
// input brakes. Locations are those of the capsule's centre, so a character standing at height 0
// reads Z = 88. Tests that run several cases in one world give each its own lane along Y so that
// they don't touch.
class CharacterMovement : public FGameFrameworkTest
{
protected:
    void SetUp() override
    {
        // An override replaces the base SetUp, so it has to be called here, and before the ground
        // is spawned through the fixture.
        FGameFrameworkTest::SetUp();
        Ground = SpawnFlatGround();
    }

    /** A character standing at Feet, controlled (by an AI) so that it moves. */
    ATestCharacter* SpawnMover(const FVector& Feet)
    {
        ATestCharacter* Character = SpawnCharacter(Feet);
        // A character without a controller isn't simulated unless bRunPhysicsWithNoController is
        // set, so the tests that expect motion need this.
        SpawnAIFor(Character);
        return Character;
    }

    /** Frames with the same movement input before each. */
    void Walk(ACharacter* Character, const FVector& Input, int32 Frames)
    {
        for (int32 I = 0; I < Frames; ++I)
        {
            // Input doesn't carry over to the next frame: a Tick without it starts braking.
            Character->AddMovementInput(Input);
            Tick();
        }
    }

    static UCharacterMovementComponent* Movement(ACharacter* Character) { return Character->GetCharacterMovement(); }

    // Kept so that tests can tell a landing on the ground from one on a box.
    ALandscape* Ground = nullptr;
};

TEST_F(CharacterMovement, WalksAtMaxWalkSpeedOnceItHasAccelerated)
{
    ATestCharacter* Character = SpawnMover(FVector(-1500, 0, 0));
    Walk(Character, FVector(1, 0, 0), 60);

    // 2048 units/s^2 reach 600 units/s in the 18th frame; the speed then holds.
    float Expected = 0.f;
    for (int32 Frame = 1; Frame <= 60; ++Frame)
    {
        // The speed is raised before the character is moved, so frame n already travels at its new
        // speed: frame 1 at 34.13, frame 17 at 580.27, frame 18 at 600 instead of 614.4.
        Expected += FMath::Min(600.f, 2048.f * Frame * FrameTime) * FrameTime;
    }
    EXPECT_EQ(Movement(Character)->MovementMode, MOVE_Walking);
    EXPECT_NEAR(Movement(Character)->Velocity.Size(), 600.f, 1e-3f);
    // The acceleration still reports the full input although the speed can't rise any further.
    EXPECT_EQ(Movement(Character)->GetCurrentAcceleration(), FVector(2048, 0, 0));
    EXPECT_TRUE(Character->GetActorLocation().Equals(FVector(-1500 + Expected, 0, 88), 1e-2f))
        << *Character->GetActorLocation().ToString();

    // Half the input asks for half the speed.
    Walk(Character, FVector(0.5f, 0, 0), 60);
    EXPECT_NEAR(Movement(Character)->Velocity.Size(), 300.f, 1e-2f);
}

TEST_F(CharacterMovement, BrakesToAStandstillWithoutInput)
{
    ATestCharacter* Character = SpawnMover(FVector(-1500, 0, 0));
    // 30 frames are more than the 18 needed for full speed, so braking starts from exactly 600.
    Walk(Character, FVector(1, 0, 0), 30);
    const float Before = Character->GetActorLocation().X;

    // Each frame takes friction (8 x 2) x the speed and 2048 x the frame time off the speed: 600, 405.87, 263.50,
    // 159.10, 82.54, 26.40, then nothing (braking never turns the character round).
    Tick(5);
    EXPECT_NEAR(Movement(Character)->Velocity.X, 26.40f, 0.01f);
    Tick();
    EXPECT_EQ(Movement(Character)->Velocity, FVector::ZeroVector);
    const float Stopped = Character->GetActorLocation().X;
    // The 600 is missing from the sum because each frame moves at the speed left after its
    // braking: 937.41 / 60, about 15.6 units.
    EXPECT_NEAR(Stopped - Before, (405.87f + 263.50f + 159.10f + 82.54f + 26.40f) * FrameTime, 0.01f);
    Tick(10);
    EXPECT_EQ(Character->GetActorLocation().X, Stopped);
}

TEST_F(CharacterMovement, TurnsTowardItsAccelerationAtTheRotationRate)
{
    // At 6 degrees a frame, 5 frames give 30 and 10 give 60. 20 frames could turn 120 but stop at
    // the 90 asked for, and 40 frames are enough for the 180 and -135 cases, which need 30 and 23.
    const struct
    {
        FVector Input;
        int32 Frames;
        float ExpectedYaw;
    } Cases[] = {
        {FVector(0, 1, 0), 5, 30.f},   {FVector(0, 1, 0), 10, 60.f},   {FVector(0, 1, 0), 20, 90.f},
        {FVector(0, -1, 0), 5, -30.f}, {FVector(-1, 0, 0), 40, 180.f}, {FVector(-1, -1, 0), 40, -135.f},
    };
    float Lane = -1500.f;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << *Case.Input.ToString() << " for " << Case.Frames << " frames");
        // Lane moves on before it is used, so the cases run at Y = -1000 to 1500. Characters of
        // earlier cases stay in the world and keep ticking, 500 units away or nearly so.
        ATestCharacter* Character = SpawnMover(FVector(0, Lane += 500.f, 0));
        Movement(Character)->bOrientRotationToMovement = true;
        Walk(Character, Case.Input, Case.Frames);
        // 360 degrees per second: 6 per frame.
        EXPECT_TRUE(Character->GetActorRotation().Equals(FRotator(0, Case.ExpectedYaw, 0), 1e-2f))
            << *Character->GetActorRotation().ToString();
    }
}

TEST_F(CharacterMovement, JumpsAsHighAsItsJumpSpeedCarriesItAndLands)
{
    ATestCharacter* Character = SpawnMover(FVector(-1500, 0, 0));
    Character->Jump();
    Tick();
    EXPECT_EQ(Movement(Character)->MovementMode, MOVE_Falling);
    EXPECT_EQ(Character->JumpCurrentCount, 1);
    // One frame uses up the press, so holding it over can't cause another jump on landing.
    EXPECT_FALSE(Character->bPressedJump);

    float Peak = 0.f;
    // Starts at 1 for the Tick above, which already rose. The limit of 120 ends the loop if the
    // character never lands.
    int32 Frames = 1;
    for (; Movement(Character)->IsFalling() && Frames < 120; ++Frames)
    {
        Peak = FMath::Max(Peak, Character->GetActorLocation().Z - 88.f);
        // The top is reached after 420 / 980 s, about 26 frames, so at frame 20 the character is
        // still rising. A second jump would put its speed back up to 420, while gravity alone
        // lowers it.
        if (Frames == 20)
        {
            // One jump is all JumpMaxCount allows: a second press in the air does nothing.
            Character->Jump();
            const float RisingSpeed = Movement(Character)->Velocity.Z;
            Tick();
            // The extra Tick has to be counted too, or the flight time checked below would come
            // out a frame short.
            ++Frames;
            EXPECT_LT(Movement(Character)->Velocity.Z, RisingSpeed);
        }
        Tick();
    }
    // 420^2 / (2 x 980) = 90.
    EXPECT_NEAR(Peak, 90.f, 0.5f);
    // Up and down again take 2 x 420 / 980 s: 51.4 frames.
    EXPECT_NEAR(Frames, 52, 1);
    EXPECT_EQ(Movement(Character)->MovementMode, MOVE_Walking);
    EXPECT_EQ(Movement(Character)->Velocity.Z, 0.f);
    EXPECT_NEAR(Character->GetActorLocation().Z, 88.f, 1e-3f);
    EXPECT_EQ(Character->LandedCount, 1);
    EXPECT_EQ(Character->LastLanding.GetActor(), Ground);
    // Landing gives the jump back; without this reset the next Jump would be refused by
    // JumpMaxCount.
    EXPECT_EQ(Character->JumpCurrentCount, 0);

    // Landed, it can jump again.
    Character->Jump();
    Tick();
    EXPECT_TRUE(Movement(Character)->IsFalling());
}

TEST_F(CharacterMovement, AJumpStopsAtTheCeilingAboveAndFallsBack)
{
    // A slab from 200 to 300 high; standing, the capsule's top is at 176.
    SpawnBox(FVector(-1500, 0, 200), FVector(400, 400, 100));
    ATestCharacter* Character = SpawnMover(FVector(-1500, 0, 0));
    Character->Jump();
    float HighestTop = 0.f;
    // An unhindered jump lasts about 52 frames, so 60 leave time to come down again.
    for (int32 Frame = 0; Frame < 60; ++Frame)
    {
        Tick();
        HighestTop = FMath::Max(HighestTop, Character->GetActorLocation().Z + 88.f);
    }
    EXPECT_NEAR(HighestTop, 200.f, 0.2f);
    // The capsule stops just short of the slab, so its top comes within 0.2 of 200 without
    // reaching it.
    EXPECT_LT(HighestTop, 200.f);
    EXPECT_EQ(Movement(Character)->MovementMode, MOVE_Walking);
    EXPECT_NEAR(Character->GetActorLocation().Z, 88.f, 1e-3f);
}

TEST_F(CharacterMovement, StepsOntoBoxesUpToItsStepHeightAndIsStoppedByTallerOnes)
{
    // 44 and 46 lie on either side of the default MaxStepHeight of 45.
    const struct
    {
        float Height;
        bool bBlocked;
    } Cases[] = {{30.f, false}, {44.f, false}, {46.f, true}, {300.f, true}};
    float Lane = -1500.f;
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << "a box " << Case.Height << " high");
        Lane += 500.f;
        // 100 deep, from x = -1250 to -1150.
        SpawnBox(FVector(-1200, Lane, 0), FVector(100, 100, Case.Height));
        ATestCharacter* Character = SpawnMover(FVector(-1500, Lane, 0));

        float HighestFeet = 0.f;
        for (int32 Frame = 0; Frame < 90; ++Frame)
        {
            // One frame at a time, so that the mode and the height are checked on every frame:
            // stepping up or down must not pass through falling.
            Walk(Character, FVector(1, 0, 0), 1);
            HighestFeet = FMath::Max(HighestFeet, Character->GetActorLocation().Z - 88.f);
            EXPECT_EQ(Movement(Character)->MovementMode, MOVE_Walking);
        }
        const FVector Location = Character->GetActorLocation();
        if (Case.bBlocked)
        {
            // Held off the box's face by the capsule's radius.
            EXPECT_NEAR(Location.X, -1250.f - 34.f, 0.5f);
            // A box that is too high isn't climbed even partly.
            EXPECT_EQ(HighestFeet, 0.f);
        }
        else
        {
            // 90 frames cover about 817 units on open ground, enough to get from -1500 past the
            // box to about -683.
            EXPECT_GT(Location.X, -1000.f);
            EXPECT_NEAR(HighestFeet, Case.Height, 1e-3f);
            EXPECT_NEAR(Location.Z, 88.f, 1e-3f); // and down again behind it
        }
        EXPECT_EQ(Location.Y, Lane);
        EXPECT_EQ(Character->LandedCount, 0);
    }
}

TEST_F(CharacterMovement, SlidesAlongAWallItWalksIntoAtAnAngle)
{
    SpawnBox(FVector(-1000, 0, 0), FVector(100, 2000, 300));
    ATestCharacter* Character = SpawnMover(FVector(-1300, 0, 0));
    // Only the part of the motion that points into the wall is lost. Unhindered, 90 frames would
    // carry it about 578 units along Y, well before the wall ends at Y = 1000.
    Walk(Character, FVector(1, 1, 0).GetSafeNormal(), 90);
    const FVector Location = Character->GetActorLocation();
    EXPECT_NEAR(Location.X, -1050.f - 34.f, 0.5f);
    EXPECT_GT(Location.Y, 300.f);
}

TEST_F(CharacterMovement, FallsOffAnEdgeAndLandsOnTheGroundBelow)
{
    // A platform 200 high, from x = -1700 to -1300.
    SpawnBox(FVector(-1500, 0, 0), FVector(400, 400, 200));
    ATestCharacter* Character = SpawnMover(FVector(-1600, 0, 200));
    std::vector<EMovementMode> Modes;
    for (int32 Frame = 0; Frame < 120; ++Frame)
    {
        Walk(Character, FVector(1, 0, 0), 1);
        // Records changes of mode, not frames, so the list stays short and a brief flicker between
        // modes would show up in it.
        if (Modes.empty() || Modes.back() != Movement(Character)->MovementMode)
        {
            Modes.push_back(Movement(Character)->MovementMode);
        }
        // While its centre is over the platform the character must stay at 200 + 88; beyond the
        // edge its height is left unchecked until the end.
        if (Character->GetActorLocation().X < -1300.f)
        {
            EXPECT_NEAR(Character->GetActorLocation().Z, 288.f, 1e-3f);
        }
    }
    EXPECT_EQ(Modes, (std::vector<EMovementMode>{MOVE_Walking, MOVE_Falling, MOVE_Walking}));
    EXPECT_EQ(Character->LandedCount, 1);
    EXPECT_EQ(Character->LastLanding.GetActor(), Ground);
    EXPECT_NEAR(Character->GetActorLocation().Z, 88.f, 1e-3f);
    EXPECT_GT(Character->GetActorLocation().X, -1300.f);
}

TEST_F(CharacterMovement, ACharacterPossessedInTheAirFallsAndOneWithoutAControllerStaysPut)
{
    ATestCharacter* Idle = SpawnCharacter(FVector(-1500, 0, 500));
    ATestCharacter* Possessed = SpawnCharacter(FVector(-1000, 0, 500));
    SpawnAIFor(Possessed);
    // Possession alone sets the mode, before the first frame is run.
    EXPECT_EQ(Movement(Possessed)->MovementMode, MOVE_Falling);
    // Falling 500 units takes about 1.01 s, or 61 frames, so 120 are enough to land.
    Tick(120);
    EXPECT_NEAR(Idle->GetActorLocation().Z, 588.f, 1e-3f);
    EXPECT_NEAR(Possessed->GetActorLocation().Z, 88.f, 1e-3f);
    EXPECT_EQ(Movement(Possessed)->MovementMode, MOVE_Walking);

    Movement(Idle)->bRunPhysicsWithNoController = true;
    Tick(120);
    EXPECT_NEAR(Idle->GetActorLocation().Z, 88.f, 1e-3f);
}

TEST_F(CharacterMovement, TheSameFramesGiveTheSameMoves)
{
    auto Run = [this]
    {
        ATestCharacter* Character = SpawnMover(FVector(-1500, 0, 0));
        Movement(Character)->bOrientRotationToMovement = true;
        Walk(Character, FVector(1, 0.3f, 0), 20);
        Character->Jump();
        // With the 30 frames that follow, this outlasts the jump, so the run also covers turning
        // in the air, landing and braking.
        Walk(Character, FVector(0.2f, -1, 0), 40);
        Tick(30);
        const FTransform Result = Character->GetActorTransform();
        // The controller is reached through the character, so it goes first. Both must be gone
        // before the second run, which starts at the same spot.
        Character->GetController()->Destroy();
        Character->Destroy();
        return Result;
    };
    const FTransform First = Run();
    const FTransform Second = Run();
    // Compared without a tolerance: the runs must agree exactly, not just closely.
    EXPECT_EQ(First.GetLocation(), Second.GetLocation());
    EXPECT_EQ(First.GetRotation(), Second.GetRotation());
}
