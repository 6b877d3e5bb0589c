#include "EngineTestFixture.h"
#include "TestTypes.h"

#include "Misc/ConfigCacheIni.h"
#include "Testing/LogCapture.h"

namespace
{
const std::string SavedFile = "Saved/Config/Linux/TestConfig.ini";
const std::string DefaultFile = "Config/DefaultTestConfig.ini";
} // namespace

using Config = FEngineTest;

TEST_F(Config, WithoutFilesTheDefaultsHoldAndTheFirstSaveWritesThem)
{
    Boot();
    const UTestConfig* Defaults = GetDefault<UTestConfig>();
    EXPECT_EQ(Defaults->Width, 2000);
    EXPECT_EQ(Defaults->Path, TEXT("Material'/Game/M.M'"));
    EXPECT_FALSE(Exists(SavedFile));

    GetMutableDefault<UTestConfig>()->SaveConfig();
    EXPECT_EQ(ReadFile(SavedFile), "[/Script/EngineTests.TestConfig]\n"
                                   "Path=Material'/Game/M.M'\n"
                                   "Width=2000\n"
                                   "bBarrier=True\n"
                                   "Ratio=0.5\n"
                                   "Shape=Quad\n"
                                   "Folder=Textures/\n");
}

TEST_F(Config, SavedValuesOverrideDefaultsAndReachNewObjects)
{
    WriteFile(DefaultFile, "[/Script/EngineTests.TestConfig]\nWidth=1000\nbBarrier=False\nFolder=Other/\n");
    WriteFile(SavedFile, "[/Script/EngineTests.TestConfig]\nWidth=1500\nShape=TriangleQuad\nFolder=\n");
    Boot();
    const UTestConfig* Defaults = GetDefault<UTestConfig>();
    EXPECT_EQ(Defaults->Width, 1500);
    EXPECT_FALSE(Defaults->bBarrier);
    EXPECT_EQ(Defaults->Shape, ETestShape::TriangleQuad);
    EXPECT_TRUE(Defaults->Folder.IsEmpty());
    EXPECT_EQ(Defaults->Ratio, 0.5f);

    const UTestConfig* Fresh = NewObject<UTestConfig>();
    EXPECT_EQ(Fresh->Width, 1500);
    EXPECT_EQ(Fresh->Shape, ETestShape::TriangleQuad);
}

TEST_F(Config, MalformedLinesAndValuesAreReportedAndSkipped)
{
    WriteFile(DefaultFile, "; comment\n"
                           "Orphan=1\n"
                           "[/Script/EngineTests.TestConfig]\n"
                           "no equals sign here\n"
                           "Width=abc\n"
                           "Ratio=0.25\n"
                           "Unknown=7\n"
                           "[broken\n"
                           "Shape=Circle\n");
    FLogCapture Capture;
    Boot();
    const UTestConfig* Defaults = GetDefault<UTestConfig>();
    EXPECT_EQ(Defaults->Width, 2000);
    EXPECT_EQ(Defaults->Ratio, 0.25f);
    EXPECT_EQ(Defaults->Shape, ETestShape::Quad);

    const FString File = FString((Root / DefaultFile).string());
    EXPECT_EQ(
        Capture.CountLine(FString::Printf(TEXT("LogConfig: Warning: %s:2: malformed line ignored: Orphan=1"), *File)),
        1);
    EXPECT_EQ(Capture.CountLine(FString::Printf(
                  TEXT("LogConfig: Warning: %s:4: malformed line ignored: no equals sign here"), *File)),
              1);
    EXPECT_EQ(Capture.CountLine(FString::Printf(
                  TEXT("LogConfig: Warning: %s:5: invalid value for Width ignored: \"abc\" is not a valid value for "
                       "Width"),
                  *File)),
              1);
    EXPECT_EQ(Capture.CountLine(
                  FString::Printf(TEXT("LogConfig: Warning: %s:8: malformed section line ignored: [broken"), *File)),
              1);
}

TEST_F(Config, ValuesSurviveASaveAndARestart)
{
    Boot();
    UTestConfig* Defaults = GetMutableDefault<UTestConfig>();
    Defaults->Path = TEXT("  spaced and \"quoted\"  ");
    Defaults->Width = -12;
    Defaults->bBarrier = false;
    Defaults->Ratio = 0.1f;
    Defaults->Shape = ETestShape::Triangle;
    Defaults->SaveConfig();
    Shutdown();

    Boot();
    const UTestConfig* Reloaded = GetDefault<UTestConfig>();
    EXPECT_TRUE(Reloaded->Path.Equals(TEXT("  spaced and \"quoted\"  ")));
    EXPECT_EQ(Reloaded->Width, -12);
    EXPECT_FALSE(Reloaded->bBarrier);
    EXPECT_EQ(Reloaded->Ratio, 0.1f);
    EXPECT_EQ(Reloaded->Shape, ETestShape::Triangle);
}

TEST_F(Config, GConfigReadsLayersAndArrays)
{
    WriteFile("Config/DefaultInput.ini", "[/Script/Engine.InputSettings]\n"
                                         "+ActionMappings=(ActionName=\"Jump\")\n"
                                         "+ActionMappings=(ActionName=\"ResetVR\")\n"
                                         "+ActionMappings=(ActionName=\"Jump\")\n"
                                         "bEnableMouse=True\n");
    WriteFile("Saved/Config/Linux/Input.ini", "[/Script/Engine.InputSettings]\n"
                                              "-ActionMappings=(ActionName=\"ResetVR\")\n"
                                              ".ActionMappings=(ActionName=\"Jump\")\n");
    Boot();
    TArray<FString> Mappings;
    EXPECT_EQ(GConfig->GetArray(TEXT("/Script/Engine.InputSettings"), TEXT("ActionMappings"), Mappings, GInputIni), 2);
    bool bMouse = false;
    EXPECT_TRUE(GConfig->GetBool(TEXT("/Script/Engine.InputSettings"), TEXT("bEnableMouse"), bMouse, GInputIni));
    EXPECT_TRUE(bMouse);

    GConfig->SetInt(TEXT("/Script/Engine.InputSettings"), TEXT("Speed"), 3, GInputIni);
    int32 Speed = 0;
    EXPECT_TRUE(GConfig->GetInt(TEXT("/Script/Engine.InputSettings"), TEXT("Speed"), Speed, TEXT("Input")));
    EXPECT_EQ(Speed, 3);
    GConfig->Flush(false, GInputIni);
    EXPECT_EQ(ReadFile("Saved/Config/Linux/Input.ini"), "[/Script/Engine.InputSettings]\n"
                                                        "-ActionMappings=(ActionName=\"ResetVR\")\n"
                                                        ".ActionMappings=(ActionName=\"Jump\")\n"
                                                        "Speed=3\n");
}
