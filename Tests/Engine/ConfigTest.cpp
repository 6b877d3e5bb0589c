/*
 * Runs the config system against real ini files in a temporary project: a default file and a saved
 * file are layered over the values a class sets itself. Files are written before Boot, which reads
 * them into the class's default object; SaveConfig and Flush write changes back, and the tests
 * compare the resulting bytes. Shutdown followed by Boot stands for a restart. The later tests
 * concern what a save must preserve: foreign lines, line ends, the old file after a failed write,
 * links and permissions.
 */
#include "EngineTestFixture.h"
#include "TestTypes.h"

#include "EngineLayer/LogCapture.h"
#include "Misc/ConfigCacheIni.h"

#include <filesystem>

#include <sys/resource.h>

using fenwold::engine::testing::FLogCapture;

namespace
{
const std::string SavedFile = "Saved/Config/Linux/TestConfig.ini";
const std::string DefaultFile = "Config/DefaultTestConfig.ini";

/** Lowers the file size limit while it lives: a write beyond Bytes fails as on a full disk. */
class FFileSizeLimit
{
public:
    // Only the soft limit is lowered. The hard limit stays as it was, so the destructor may raise
    // the soft one again without privileges.
    explicit FFileSizeLimit(rlim_t Bytes)
    {
        getrlimit(RLIMIT_FSIZE, &Saved);
        rlimit Lower = Saved;
        Lower.rlim_cur = Bytes;
        setrlimit(RLIMIT_FSIZE, &Lower);
    }
    ~FFileSizeLimit() { setrlimit(RLIMIT_FSIZE, &Saved); }
    FFileSizeLimit(const FFileSizeLimit&) = delete;
    // Copying is ruled out because each copy would restore the limit when it dies, possibly while
    // another still needs it lowered.
    FFileSizeLimit& operator=(const FFileSizeLimit&) = delete;

private:
    rlimit Saved{};
};

// Replaces each newline with LineEnd, so one expected text serves for both LF and CRLF files.
std::string WithLineEnd(const std::string& Text, const std::string& LineEnd)
{
    std::string Out;
    for (const char C : Text)
    {
        Out += C == '\n' ? LineEnd : std::string(1, C);
    }
    return Out;
}

// The directory iterator promises no order, so compare the result directly only where a single
// name is expected.
std::vector<std::string> NamesIn(const std::filesystem::path& Directory)
{
    std::vector<std::string> Names;
    for (const auto& Entry : std::filesystem::directory_iterator(Directory))
    {
        Names.push_back(Entry.path().filename().string());
    }
    return Names;
}
} // namespace

using Config = FEngineTest;

TEST_F(Config, WithoutFilesTheDefaultsHoldAndTheFirstSaveWritesThem)
{
    Boot();
    const UTestConfig* Defaults = GetDefault<UTestConfig>();
    EXPECT_EQ(Defaults->Width, 2000);
    EXPECT_EQ(Defaults->Path, TEXT("Material'/Game/M.M'"));
    // Booting alone must not create the file; only a save does.
    EXPECT_FALSE(Exists(SavedFile));

    GetMutableDefault<UTestConfig>()->SaveConfig();
    // A save writes every config property, even those still at their default, so the file lists
    // the whole class.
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
    // The saved file wins over the default file, and that over the class: Width goes from 2000 to
    // 1000 to 1500, bBarrier comes from the default file, and Ratio, named in neither, stays 0.5.
    WriteFile(DefaultFile, "[/Script/EngineTests.TestConfig]\nWidth=1000\nbBarrier=False\nFolder=Other/\n");
    WriteFile(SavedFile, "[/Script/EngineTests.TestConfig]\nWidth=1500\nShape=TriangleQuad\nFolder=\n");
    Boot();
    const UTestConfig* Defaults = GetDefault<UTestConfig>();
    EXPECT_EQ(Defaults->Width, 1500);
    EXPECT_FALSE(Defaults->bBarrier);
    EXPECT_EQ(Defaults->Shape, ETestShape::TriangleQuad);
    // "Folder=" is a value, not a missing key: it replaces Other/ with an empty string.
    EXPECT_TRUE(Defaults->Folder.IsEmpty());
    EXPECT_EQ(Defaults->Ratio, 0.5f);

    // A new object starts from the default object's values, so it sees the files without reading
    // them itself.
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
    // The capture must exist before Boot, since the files are parsed and the warnings logged
    // there.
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
    // Outer spaces and quotes would be lost if the value were written bare and trimmed on reading.
    Defaults->Path = TEXT("  spaced and \"quoted\"  ");
    Defaults->Width = -12;
    Defaults->bBarrier = false;
    // 0.1 has no exact binary form, so the text written must have enough digits to give the same
    // float again.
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
    // "+" adds a value only if it is absent, so the second Jump is dropped and this layer yields
    // Jump and ResetVR.
    WriteFile("Config/DefaultInput.ini", "[/Script/Engine.InputSettings]\n"
                                         "+ActionMappings=(ActionName=\"Jump\")\n"
                                         "+ActionMappings=(ActionName=\"ResetVR\")\n"
                                         "+ActionMappings=(ActionName=\"Jump\")\n"
                                         "bEnableMouse=True\n");
    // "-" removes ResetVR and "." adds Jump even though it is there already. Two entries remain,
    // both Jump.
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
    // The short name Input must reach the same file as GInputIni, so the value set above is
    // visible before anything is written to disk.
    EXPECT_TRUE(GConfig->GetInt(TEXT("/Script/Engine.InputSettings"), TEXT("Speed"), Speed, TEXT("Input")));
    EXPECT_EQ(Speed, 3);
    GConfig->Flush(false, GInputIni);
    // The file keeps its own operator lines and gains only Speed; the merged array and the default
    // file's values are not copied into it.
    EXPECT_EQ(ReadFile("Saved/Config/Linux/Input.ini"), "[/Script/Engine.InputSettings]\n"
                                                        "-ActionMappings=(ActionName=\"ResetVR\")\n"
                                                        ".ActionMappings=(ActionName=\"Jump\")\n"
                                                        "Speed=3\n");
}

TEST_F(Config, ASaveKeepsEveryLineItDoesNotOwnWhereItStood)
{
    // Width has unusual spacing but an unchanged value, so its line must stay as typed. Ratio is
    // changed and must be replaced where it stands.
    const std::string Before = "; Saved by hand\n"
                               "[/Script/EngineTests.TestConfig]\n"
                               "; narrower than the default\n"
                               "Width = 1500\n"
                               "Stray line\n"
                               "Ratio=0.25\n"
                               "\n"
                               "[/Script/Other.Settings]\n"
                               "Speed=3\n"
                               "; the end\n";
    // Properties the section lacked are added after its last line and before the blank one, so
    // they do not slip into the next section.
    const std::string After = "; Saved by hand\n"
                              "[/Script/EngineTests.TestConfig]\n"
                              "; narrower than the default\n"
                              "Width = 1500\n"
                              "Stray line\n"
                              "Ratio=0.75\n"
                              "Path=Material'/Game/M.M'\n"
                              "bBarrier=True\n"
                              "Shape=Quad\n"
                              "Folder=Textures/\n"
                              "\n"
                              "[/Script/Other.Settings]\n"
                              "Speed=3\n"
                              "; the end\n";
    for (const char* LineEnd : {"\n", "\r\n"})
    {
        SCOPED_TRACE(LineEnd[0] == '\r' ? "CRLF" : "LF");
        // The file is written anew in each round because the save of the round before has changed
        // it.
        WriteFile(SavedFile, WithLineEnd(Before, LineEnd));
        Boot();
        UTestConfig* Defaults = GetMutableDefault<UTestConfig>();
        EXPECT_EQ(Defaults->Width, 1500);
        Defaults->Ratio = 0.75f;
        Defaults->SaveConfig();
        EXPECT_EQ(ReadFile(SavedFile), WithLineEnd(After, LineEnd));
        // Without the shutdown the next round would start with the engine still holding this
        // round's values.
        Shutdown();
    }
}

TEST_F(Config, AFailedSaveLeavesTheOldFileWholeAndIsTriedAgain)
{
    const std::string Before =
        "[/Script/EngineTests.TestConfig]\n; mine\nWidth=1500\n\n[/Script/Other.Settings]\nSpeed=3\n";
    WriteFile(SavedFile, Before);
    Boot();
    const FString Line =
        TEXT("LogConfig: Error: Could not write ") + FString((Root / SavedFile).string()) + TEXT(": File too large");
    FLogCapture Capture;
    {
        // The limit equals the old file's size. The new text also holds the missing properties, so
        // it is longer and cannot be written in full.
        const FFileSizeLimit Limit(Before.size());
        GetMutableDefault<UTestConfig>()->SaveConfig();
        // The first attempt leaves the change pending, so Flush tries again, fails again and logs
        // the second of the two errors counted below.
        EXPECT_FALSE(GConfig->Flush(false));
    }
    EXPECT_EQ(ReadFile(SavedFile), Before);
    // No partly written temporary file may remain beside the old one.
    EXPECT_EQ(NamesIn(Root / "Saved/Config/Linux"), std::vector<std::string>{"TestConfig.ini"});
    EXPECT_EQ(Capture.CountLine(Line), 2);

    // The limit was lifted at the closing brace. The pending change is written now without another
    // SaveConfig.
    EXPECT_TRUE(GConfig->Flush(false));
    const std::string Saved = ReadFile(SavedFile);
    // rfind with position 0 tests for a prefix: the section's old lines, up to the blank line,
    // must still open the file.
    EXPECT_EQ(Saved.rfind(Before.substr(0, Before.find("\n\n")), 0), 0u) << Saved;
    EXPECT_NE(Saved.find("Folder=Textures/\n"), std::string::npos) << Saved;
}

TEST_F(Config, ASavedFileThatCannotBeReadIsNeverWrittenOver)
{
    // Writing a file below the config path turns that path into a directory, which cannot be read
    // as a file.
    WriteFile(SavedFile + "/inside", "kept");
    FLogCapture Capture;
    Boot();
    const FString Path((Root / SavedFile).string());
    EXPECT_EQ(Capture.CountLine(TEXT("LogConfig: Error: Could not read ") + Path + TEXT(": Is a directory")), 1);

    GetMutableDefault<UTestConfig>()->SaveConfig();
    // What could not be read is unknown, so saving is refused instead of replacing it.
    EXPECT_EQ(Capture.CountLine(TEXT("LogConfig: Error: Could not write ") + Path +
                                TEXT(": it could not be read, and writing it would lose what it holds")),
              1);
    EXPECT_EQ(ReadFile(SavedFile + "/inside"), "kept");
}

TEST_F(Config, ASavedFileBehindALinkIsWrittenThereAndKeepsItsPermissions)
{
    WriteFile("Dotfiles/TestConfig.ini", "[/Script/EngineTests.TestConfig]\nWidth=1500\n");
    std::filesystem::permissions(Root / "Dotfiles/TestConfig.ini", std::filesystem::perms(0640));
    // The link's directory has to exist first, as create_symlink does not make it.
    std::filesystem::create_directories((Root / SavedFile).parent_path());
    std::filesystem::create_symlink(Root / "Dotfiles/TestConfig.ini", Root / SavedFile);
    Boot();
    GetMutableDefault<UTestConfig>()->SaveConfig();

    EXPECT_TRUE(std::filesystem::is_symlink(Root / SavedFile));
    // Width keeps its value read through the link and the new keys follow it, so the save reached
    // the file behind the link.
    EXPECT_NE(ReadFile("Dotfiles/TestConfig.ini").find("Width=1500\nPath="), std::string::npos);
    // A save that made a new file with default permissions would lose the 0640 set above.
    EXPECT_EQ(std::filesystem::status(Root / "Dotfiles/TestConfig.ini").permissions(), std::filesystem::perms(0640));
    EXPECT_EQ(NamesIn(Root / "Dotfiles"), std::vector<std::string>{"TestConfig.ini"});
}
