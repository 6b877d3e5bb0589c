/*
 * Brings the engine up and takes it down again. PreInit settles the project folder and name, opens
 * the log, loads the config, starts the modules, builds the types and constructs the default
 * objects. Exit undoes this and resets the project settings, and it may only follow a PreInit that
 * returned 0.
 */
#include "LaunchEngineLoop.h"

#include "Logging/OutputDeviceFile.h"
#include "Misc/App.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"
#include "Modules/ModuleManager.h"
#include "UObject/GarbageCollection.h"
#include "UObject/TypeRegistry.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

DEFINE_LOG_CATEGORY_STATIC(LogInit, Log, All);

FEngineLoop GEngineLoop;

namespace fenwold::engine
{
void CreateTransientPackage();
void ForgetTransientPackage();
} // namespace fenwold::engine

namespace
{
/** The .uproject file's name, or the folder's when there is none. */
FString ProjectNameIn(const std::filesystem::path& Directory)
{
    std::vector<std::string> Projects;
    std::error_code Error;
    for (const auto& Entry : std::filesystem::directory_iterator(Directory, Error))
    {
        if (Entry.path().extension() == ".uproject")
        {
            Projects.push_back(Entry.path().stem().string());
        }
    }
    // Directory order is unspecified, so sorting makes the choice repeatable: with B.uproject and
    // A.uproject the name is A.
    std::sort(Projects.begin(), Projects.end());
    return FString(Projects.empty() ? Directory.filename().string() : Projects.front());
}
} // namespace

FEngineLoop::FEngineLoop() = default;

FEngineLoop::~FEngineLoop()
{
    // Covers a loop destroyed without Exit; after Exit the pointer is null and the delete does
    // nothing.
    delete LogFile;
}

int32 FEngineLoop::PreInit(const TCHAR* ProjectDir)
{
    check(!bRunning);
    std::error_code Error;
    const std::filesystem::path Directory =
        std::filesystem::weakly_canonical(std::filesystem::absolute(ProjectDir ? ProjectDir : "", Error), Error);
    // Returns before any global state is changed, so a failed call needs no Exit.
    if (Error || !std::filesystem::is_directory(Directory, Error))
    {
        UE_LOG(LogInit, Error, TEXT("The project folder %s does not exist"), ProjectDir ? ProjectDir : TEXT(""));
        return 1;
    }
    FPaths::SetProjectDir(FString(Directory.string()));
    // Remembers whether the name was chosen here, so that Exit clears it but leaves a name set
    // beforehand.
    bSetProjectName = FApp::GetProjectName()[0] == '\0';
    if (bSetProjectName)
    {
        FApp::SetProjectName(*ProjectNameIn(Directory));
    }

    // The log's path is built from the project folder and name, so both must be set by now. If it
    // cannot be opened, startup continues without it.
    LogFile = new FOutputDeviceFile;
    if (LogFile->Open(
            FPaths::ConvertRelativePathToFull(FPaths::ProjectLogDir() + FApp::GetProjectName() + TEXT(".log"))))
    {
        GLog->AddOutputDevice(LogFile);
    }

    GConfig = new FConfigCacheIni;
    FConfigCacheIni::LoadGlobalIniFile(GEngineIni, TEXT("Engine"));
    FConfigCacheIni::LoadGlobalIniFile(GGameIni, TEXT("Game"));
    FConfigCacheIni::LoadGlobalIniFile(GInputIni, TEXT("Input"));

    FModuleManager::Get().StartupRegisteredModules();
    fenwold::engine::BuildQueuedTypes();
    fenwold::engine::CreateTransientPackage();
    bRunning = true;
    fenwold::engine::ConstructDefaultObjects();
    return 0;
}

void FEngineLoop::Exit()
{
    check(bRunning);
    FModuleManager::Get().ShutdownModules();
    // Objects are destroyed before the types that describe them are reset.
    fenwold::engine::DestroyAllObjects();
    fenwold::engine::ForgetTransientPackage();
    fenwold::engine::ResetQueuedTypes();

    GConfig->Flush(true);
    delete GConfig;
    GConfig = nullptr;

    // The device must leave GLog before it is deleted, or later log lines would reach freed
    // memory.
    GLog->RemoveOutputDevice(LogFile);
    LogFile->Close();
    delete LogFile;
    LogFile = nullptr;
    if (bSetProjectName)
    {
        FApp::SetProjectName(TEXT(""));
    }
    FPaths::SetProjectDir(FString());
    bRunning = false;
}
