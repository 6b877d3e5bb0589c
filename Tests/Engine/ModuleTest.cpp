/*
 * Checks the life of modules and of the engine across Boot and Shutdown. A test module counts its
 * own construction, start, stop and deletion in a global record, which the tests compare after
 * each step with what the module manager reports. The engine tests check the project's paths, name
 * and log file, the refusal of a missing folder, and that a second start does not see state from
 * the first.
 */
#include "EngineTestFixture.h"
#include "TestTypes.h"

#include "EngineLayer/LogCapture.h"
#include "Misc/App.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/ReflectionRegistration.h"

using fenwold::engine::testing::FLogCapture;

namespace
{
// The counts live outside the module because the module manager creates and deletes the instance,
// and they must be readable after its deletion.
struct FEvents
{
    int32 Created = 0;
    int32 Started = 0;
    int32 ShutDown = 0;
    int32 Deleted = 0;
    // Starts as true so that finding it false proves that StartupModule ran and wrote it.
    bool bTypesBuiltAtStart = true;
};
FEvents Events;

class FTestModule final : public IModuleInterface
{
public:
    FTestModule() { ++Events.Created; }
    ~FTestModule() override { ++Events.Deleted; }
    void StartupModule() override
    {
        ++Events.Started;
        // Looks at the stored class pointer itself; null means that the class has not been built
        // at this point.
        Events.bTypesBuiltAtStart = UE::Reflection::GStaticClass<UTestConfig> != nullptr;
    }
    void ShutdownModule() override { ++Events.ShutDown; }
};
} // namespace

// The tests look modules up by the names given here. FTestModule does not override IsGameModule
// and so reports false, while FDefaultGameModuleImpl reports true.
IMPLEMENT_MODULE(FTestModule, EngineTestModule)
IMPLEMENT_GAME_MODULE(FDefaultGameModuleImpl, EngineTestGame)

using Modules = FEngineTest;

TEST_F(Modules, StartBeforeTheTypesAndStopAtShutDown)
{
    // The record is global and other tests that boot the engine may have added to it, so it is
    // cleared before Boot.
    Events = FEvents();
    Boot();
    EXPECT_EQ(Events.Created, 1);
    EXPECT_EQ(Events.Started, 1);
    EXPECT_FALSE(Events.bTypesBuiltAtStart);
    EXPECT_TRUE(FModuleManager::Get().IsModuleLoaded(TEXT("EngineTestModule")));
    EXPECT_FALSE(FModuleManager::Get().GetModule(TEXT("EngineTestModule"))->IsGameModule());
    EXPECT_TRUE(FModuleManager::Get().GetModule(TEXT("EngineTestGame"))->IsGameModule());
    // Loading a loaded module returns the same instance, which is why Created stays at 1.
    EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("EngineTestModule")),
              FModuleManager::Get().GetModule(TEXT("EngineTestModule")));
    EXPECT_EQ(Events.Created, 1);

    EXPECT_TRUE(FModuleManager::Get().UnloadModule(TEXT("EngineTestModule")));
    EXPECT_EQ(Events.ShutDown, 1);
    EXPECT_EQ(Events.Deleted, 1);
    EXPECT_FALSE(FModuleManager::Get().UnloadModule(TEXT("EngineTestModule")));
    // Loads a second instance so that Shutdown has one to stop and delete, taking both counts from
    // 1 to 2.
    FModuleManager::Get().LoadModuleChecked<FTestModule>(TEXT("EngineTestModule"));
    EXPECT_EQ(Events.Created, 2);

    Shutdown();
    EXPECT_EQ(Events.ShutDown, 2);
    EXPECT_EQ(Events.Deleted, 2);
    EXPECT_FALSE(FModuleManager::Get().IsModuleLoaded(TEXT("EngineTestModule")));
}

TEST_F(Modules, AnUnknownModuleIsNotLoaded)
{
    Boot();
    // Placed after Boot so that the lines logged while starting are not captured.
    FLogCapture Capture;
    EXPECT_EQ(FModuleManager::Get().LoadModule(TEXT("Nowhere")), nullptr);
    EXPECT_EQ(Capture.CountLine(TEXT("LogModuleManager: Warning: No module named Nowhere is linked into this program")),
              1);
    EXPECT_FALSE(FModuleManager::Get().ModuleExists(TEXT("Nowhere")));
}

using EngineStart = FEngineTest;

TEST_F(EngineStart, SetsTheProjectPathsNameAndLogFile)
{
    Boot();
    // Root has no trailing slash, but the folders from FPaths end in one.
    const FString ProjectDir = FString(Root.string()) + TEXT("/");
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(FPaths::ProjectDir()), ProjectDir);
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(FPaths::ProjectContentDir()), ProjectDir + TEXT("Content/"));
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(FPaths::ProjectConfigDir()), ProjectDir + TEXT("Config/"));
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(FPaths::ProjectSavedDir()), ProjectDir + TEXT("Saved/"));
    EXPECT_TRUE(FString(FApp::GetProjectName()).Equals(TEXT("TestGame")));
    EXPECT_TRUE(FPaths::FileExists(ProjectDir + TEXT("TestGame.uproject")));
    EXPECT_FALSE(FPaths::FileExists(ProjectDir + TEXT("Content")));
    // The expected path contains the platform's name, so this line holds for Linux.
    EXPECT_EQ(UTestConfig::StaticClass()->GetConfigName(), ProjectDir + TEXT("Saved/Config/Linux/TestConfig.ini"));

    UE_LOG(LogTemp, Warning, TEXT("into the file"));
    Shutdown();
    // Searches for the line instead of comparing the whole file, and reads it after Shutdown has
    // finished the log.
    EXPECT_NE(ReadFile("Saved/Logs/TestGame.log").find("LogTemp: Warning: into the file\n"), std::string::npos);
    EXPECT_TRUE(FString(FApp::GetProjectName()).IsEmpty());
}

TEST_F(EngineStart, RefusesAMissingProjectFolder)
{
    FLogCapture Capture;
    // Called directly so that the folder can be one that does not exist and the result can be
    // read; 1 reports the failure.
    EXPECT_EQ(GEngineLoop.PreInit(TEXT("/nonexistent/fenwold-project")), 1);
    EXPECT_FALSE(GEngineLoop.IsRunning());
    EXPECT_EQ(Capture.CountLine(TEXT("LogInit: Error: The project folder /nonexistent/fenwold-project does not exist")),
              1);
}

TEST_F(EngineStart, RestartsWithFreshObjects)
{
    Boot();
    UTestConfig* First = GetMutableDefault<UTestConfig>();
    // Changes the default object in memory. If it survived the restart, Width would be 1 below
    // instead of 2000.
    First->Width = 1;
    Shutdown();
    Boot();
    EXPECT_EQ(GetDefault<UTestConfig>()->Width, 2000);
    // The search by name must find the class of the second start, not one left over from the
    // first.
    EXPECT_EQ(FindObject<UClass>(ANY_PACKAGE, TEXT("TestConfig")), UTestConfig::StaticClass());
}
