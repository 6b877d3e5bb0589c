/*
 * Checks the recorded headset resets and the registration of the input types with the object
 * system. The reset record is shared by the whole process, so its test empties it before and after
 * use. The registration test boots the engine first and then looks types up by path.
 */
#include "Components/InputComponent.h"
#include "EngineLayer/HeadMountedDisplayTesting.h"
#include "EngineTestFixture.h"
#include "GameFramework/InputSettings.h"
#include "HeadMountedDisplayFunctionLibrary.h"
#include "Misc/ConfigCacheIni.h"

using FInputRegistrationTest = FEngineTest;

TEST(HeadMountedDisplay, RecordsEachResetAndHasNoDevice)
{
    fenwold::engine::testing::ClearHeadMountedDisplayResets();
    // Called without arguments to pin the defaults: yaw 0 and a reset of both orientation and
    // position.
    UHeadMountedDisplayFunctionLibrary::ResetOrientationAndPosition();
    UHeadMountedDisplayFunctionLibrary::ResetOrientationAndPosition(90.f, EOrientPositionSelector::Position);
    const std::vector<fenwold::engine::testing::FHmdReset>& Resets =
        fenwold::engine::testing::HeadMountedDisplayResets();
    // A fatal check, because the lines below index both entries.
    ASSERT_EQ(Resets.size(), 2u);
    EXPECT_EQ(Resets[0].Yaw, 0.f);
    EXPECT_EQ(Resets[0].Options, EOrientPositionSelector::OrientationAndPosition);
    EXPECT_EQ(Resets[1].Yaw, 90.f);
    EXPECT_EQ(Resets[1].Options, EOrientPositionSelector::Position);
    EXPECT_FALSE(UHeadMountedDisplayFunctionLibrary::IsHeadMountedDisplayEnabled());
    fenwold::engine::testing::ClearHeadMountedDisplayResets();
    EXPECT_TRUE(fenwold::engine::testing::HeadMountedDisplayResets().empty());
}

TEST_F(FInputRegistrationTest, RegistersTheInputTypesInTheirPackages)
{
    Boot();
    const std::pair<const TCHAR*, UClass*> Classes[] = {
        {TEXT("/Script/Engine.InputComponent"), UInputComponent::StaticClass()},
        {TEXT("/Script/Engine.PlayerInput"), UPlayerInput::StaticClass()},
        {TEXT("/Script/Engine.InputSettings"), UInputSettings::StaticClass()},
        {TEXT("/Script/HeadMountedDisplay.HeadMountedDisplayFunctionLibrary"),
         UHeadMountedDisplayFunctionLibrary::StaticClass()}};
    for (const auto& [Path, Class] : Classes)
    {
        // Comparing pointers shows that the path leads to the very class StaticClass returns, so a
        // type registered in another package fails here.
        EXPECT_EQ(FindObject<UClass>(nullptr, Path), Class) << Path;
    }
    // Both flags must be set; either one alone is not enough.
    EXPECT_TRUE(UInputSettings::StaticClass()->HasAllClassFlags(CLASS_Config | CLASS_DefaultConfig));
    EXPECT_EQ(UInputSettings::StaticClass()->GetConfigName(), GInputIni);

    const UEnum* Selector = FindObject<UEnum>(nullptr, TEXT("/Script/HeadMountedDisplay.EOrientPositionSelector"));
    ASSERT_NE(Selector, nullptr);
    // Enumerators are looked up by their qualified name, including the enum's own name.
    EXPECT_EQ(Selector->GetValueByNameString(TEXT("EOrientPositionSelector::Position")),
              EOrientPositionSelector::Position);
}
