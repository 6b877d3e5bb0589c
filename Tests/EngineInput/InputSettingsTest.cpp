/*
 * Writes an input ini through the fixture, boots the engine on it and compares the action and axis
 * mappings that end up on the default UInputSettings object. Each of these tests writes the ini
 * and creates its log capture before Boot, since the settings and their warnings come out of that
 * boot. Bad entries are checked from both sides: the warning they cause and the good neighbours
 * they must leave alone. The InputKeys tests at the end look at key names and key kinds only and
 * boot nothing.
 */
#include "EngineLayer/LogCapture.h"
#include "GameFramework/InputSettings.h"
#include "InputFixture.h"
#include "TemporaryProject.h"
#include "TestFiles.h"

using fenwold::engine::testing::FLogCapture;

using FInputSettingsTest = FEngineTest;

namespace
{
// Reads the repository's own ini, not a fixture copy, so a mapping changed there has to be changed
// in the arrays of the first test as well.
std::string ProjectInputIni()
{
    return ReadAll(RepositoryDir() / "Config/DefaultInput.ini");
}

// Keeps LogInput entries of exactly Warning level, in log order. An empty result therefore says
// nothing about errors or about other categories.
TArray<FString> InputWarnings(const FLogCapture& Log)
{
    TArray<FString> Warnings;
    for (const FLogCapture::FEntry& Entry : Log.GetEntries())
    {
        if (Entry.Category == FName(TEXT("LogInput")) && Entry.Verbosity == ELogVerbosity::Warning)
        {
            Warnings.Add(Entry.Message);
        }
    }
    return Warnings;
}
} // namespace

TEST_F(FInputSettingsTest, ReadsTheProjectsMappings)
{
    const std::string Ini = ProjectInputIni();
    // An empty ini could also boot without input warnings, so the test stops here rather than let
    // that check pass for the wrong reason.
    ASSERT_FALSE(Ini.empty());
    WriteFile("Config/DefaultInput.ini", Ini);
    FLogCapture Log;
    Boot();
    EXPECT_TRUE(InputWarnings(Log).IsEmpty());

    const UInputSettings* Settings = UInputSettings::GetInputSettings();
    // The accessor hands out the class default object itself, so both ways of reading the settings
    // see the same mappings.
    EXPECT_EQ(Settings, GetDefault<UInputSettings>());
    // The arrays compare element by element, so the order counts, and two keys for one name stay
    // two entries.
    const TArray<FInputActionKeyMapping> Actions = {
        {TEXT("Jump"), EKeys::SpaceBar}, {TEXT("Jump"), EKeys::Gamepad_FaceButton_Bottom}, {TEXT("ResetVR"), EKeys::R}};
    EXPECT_EQ(Settings->ActionMappings, Actions);
    // Opposite keys share an axis name with scales 1 and -1, so W and S held together cancel out.
    const TArray<FInputAxisKeyMapping> Axes = {{TEXT("MoveForward"), EKeys::W, 1.f},
                                               {TEXT("MoveForward"), EKeys::S, -1.f},
                                               {TEXT("MoveForward"), EKeys::Up, 1.f},
                                               {TEXT("MoveForward"), EKeys::Down, -1.f},
                                               {TEXT("MoveForward"), EKeys::Gamepad_LeftY, 1.f},
                                               {TEXT("MoveRight"), EKeys::A, -1.f},
                                               {TEXT("MoveRight"), EKeys::D, 1.f},
                                               {TEXT("MoveRight"), EKeys::Gamepad_LeftX, 1.f},
                                               {TEXT("TurnRate"), EKeys::Gamepad_RightX, 1.f},
                                               {TEXT("TurnRate"), EKeys::Left, -1.f},
                                               {TEXT("TurnRate"), EKeys::Right, 1.f},
                                               {TEXT("Turn"), EKeys::MouseX, 1.f},
                                               {TEXT("LookUpRate"), EKeys::Gamepad_RightY, 1.f},
                                               {TEXT("LookUp"), EKeys::MouseY, -1.f}};
    EXPECT_EQ(Settings->AxisMappings, Axes);
}

TEST_F(FInputSettingsTest, SkipsEachBadEntryWithOneWarningNamingIt)
{
    // Each line spoils one thing: an unknown key, no key, a flag that is no boolean, an empty
    // name, missing brackets, an unclosed quote, a scale that is no number, an unknown field, or a
    // value without a field name.
    const char* const BadEntries[] = {
        R"(+ActionMappings=(ActionName="Jump",Key=SpaceBarr))",
        R"(+ActionMappings=(ActionName="Jump"))",
        R"(+ActionMappings=(ActionName="Jump",bShift=Maybe,Key=SpaceBar))",
        R"(+ActionMappings=(ActionName="",Key=SpaceBar))",
        R"(+ActionMappings=ActionName="Jump",Key=SpaceBar)",
        R"(+ActionMappings=(ActionName="Jump,Key=SpaceBar))",
        R"(+AxisMappings=(AxisName="MoveForward",Scale=fast,Key=W))",
        R"(+AxisMappings=(AxisName="MoveForward",Scale=1.0,Key=W,Speed=2))",
        R"(+AxisMappings=(AxisName="MoveForward",Scale=1.0,W))",
    };
    for (const char* Bad : BadEntries)
    {
        // Ends the boot of the previous round so that the next one reads the new ini. In the first
        // round this test has not called Boot yet.
        Shutdown();
        // The bad line stands between two good ones. Giving up at the error would lose Turn, and
        // dropping what was already read would lose Fire.
        WriteFile("Config/DefaultInput.ini",
                  std::string("[/Script/Engine.InputSettings]\n"
                              "+ActionMappings=(ActionName=\"Fire\",Key=LeftMouseButton)\n") +
                      Bad + "\n+AxisMappings=(AxisName=\"Turn\",Key=MouseX)\n");
        FLogCapture Log;
        Boot();
        const TArray<FString> Warnings = InputWarnings(Log);
        // Fatal because Warnings[0] is read next; a failure here also leaves the remaining bad
        // entries untried.
        ASSERT_EQ(Warnings.Num(), 1) << Bad;
        // RightChop(1) drops the leading plus sign, so the warning has to quote the entry from
        // "ActionMappings=" or "AxisMappings=" to its end.
        EXPECT_TRUE(Warnings[0].Contains(FString(Bad).RightChop(1))) << *Warnings[0];

        const UInputSettings* Settings = GetDefault<UInputSettings>();
        const TArray<FInputActionKeyMapping> Actions = {{TEXT("Fire"), EKeys::LeftMouseButton}};
        // The ini line for Turn gives no Scale, so 1 is the default.
        const TArray<FInputAxisKeyMapping> Axes = {{TEXT("Turn"), EKeys::MouseX, 1.f}};
        EXPECT_EQ(Settings->ActionMappings, Actions) << Bad;
        EXPECT_EQ(Settings->AxisMappings, Axes) << Bad;
    }
}

TEST_F(FInputSettingsTest, ReadsQuotedNamesKeysInAnyCaseAndTheDefaults)
{
    // Mixes what the parser has to accept: spaces around names and equals signs, a field name in
    // capitals, a comma inside quotes, an unquoted name, and Key before AxisName.
    WriteFile("Config/DefaultInput.ini",
              "[/Script/Engine.InputSettings]\n"
              "+ActionMappings=( ActionName = \"Open, Close\" , KEY = spacebar , bCmd=true )\n"
              "+AxisMappings=(Key=gamepad_leftx,AxisName=Strafe)\n");
    FLogCapture Log;
    Boot();
    EXPECT_TRUE(InputWarnings(Log).IsEmpty());
    const UInputSettings* Settings = GetDefault<UInputSettings>();
    ASSERT_EQ(Settings->ActionMappings.Num(), 1);
    EXPECT_EQ(Settings->ActionMappings[0].ActionName.ToString(), FString(TEXT("Open, Close")));
    // The file says "spacebar"; the key still reports its registered spelling.
    EXPECT_EQ(Settings->ActionMappings[0].Key.ToString(), FString(TEXT("SpaceBar")));
    EXPECT_TRUE(Settings->ActionMappings[0].bCmd);
    EXPECT_FALSE(Settings->ActionMappings[0].bShift);
    ASSERT_EQ(Settings->AxisMappings.Num(), 1);
    EXPECT_EQ(Settings->AxisMappings[0], (FInputAxisKeyMapping{TEXT("Strafe"), EKeys::Gamepad_LeftX, 1.f}));
}

TEST(InputKeys, AreFoundByNameWithoutRegardToCase)
{
    EXPECT_EQ(EKeys::FindKey(TEXT("gamepad_facebutton_bottom")).GetFName().ToString(),
              FString(TEXT("Gamepad_FaceButton_Bottom")));
    EXPECT_FALSE(EKeys::FindKey(TEXT("Spacebarr")).IsValid());
    // An empty name finds nothing, just like a misspelt one, and gives an invalid key instead of a
    // failure.
    EXPECT_FALSE(EKeys::FindKey(TEXT("")).IsValid());
    EXPECT_FALSE(FKey().IsValid());
    EXPECT_EQ(FKey(TEXT("mousex")), EKeys::MouseX);
}

TEST(InputKeys, KnowWhichAreAxesAndWhichAreTouches)
{
    struct FCase
    {
        FKey Key;
        bool bFloatAxis;
        bool bTouch;
    };
    // Touch10 is the last touch key. A key made from an unknown name, such as Touch11, is neither
    // an axis nor a touch.
    const FCase Cases[] = {{EKeys::MouseY, true, false},
                           {EKeys::Gamepad_RightX, true, false},
                           {EKeys::W, false, false},
                           {EKeys::Gamepad_FaceButton_Top, false, false},
                           {EKeys::Touch1, false, true},
                           {EKeys::Touch10, false, true},
                           {FKey(TEXT("Touch11")), false, false}};
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(Case.Key.IsFloatAxis(), Case.bFloatAxis) << *Case.Key.ToString();
        EXPECT_EQ(Case.Key.IsTouch(), Case.bTouch) << *Case.Key.ToString();
    }
}
