#include "GenerateCommand.h"

#include "Engine/MapLoader.h"
#include "Engine/TopDownScreenshot.h"
#include "Engine/World.h"
#include "GeneratorSettings.h"
#include "GrassRendering.h"
#include "LaunchEngineLoop.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/MessageDialog.h"
#include "RequestSummary.h"

#include <chrono>
#include <filesystem>
#include <iostream>

namespace fenwold::cli
{
namespace
{
constexpr int ExitFailed = 1;
constexpr int ExitBadInput = 2;

/** Starts the engine on the project folder; false after a line on standard error. */
bool StartEngine(const std::string& ProjectDir)
{
    if (!std::filesystem::is_directory(ProjectDir))
    {
        std::cerr << "fenwold: no project folder " << ProjectDir << '\n';
        return false;
    }
    const std::string Absolute = std::filesystem::absolute(ProjectDir).lexically_normal().string();
    return GEngineLoop.PreInit(Absolute.c_str()) == 0;
}

void AnswerDialogs(EDialogAnswer Answer)
{
    FMessageDialog::SetAskOnTerminal(Answer == EDialogAnswer::Ask);
    if (Answer != EDialogAnswer::Ask)
    {
        FMessageDialog::SetDefaultAnswer(Answer == EDialogAnswer::Yes ? FMessageDialog::EDefaultAnswer::Yes
                                                                      : FMessageDialog::EDefaultAnswer::No);
    }
}

/** The project's default map, opened into a new world; null after a line on standard error. */
UWorld* OpenDefaultMap()
{
    FString MapPath;
    if (!GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("GameDefaultMap"), MapPath,
                            GEngineIni) ||
        MapPath.IsEmpty())
    {
        std::cerr << "fenwold: the project names no default map (GameDefaultMap in Config/DefaultEngine.ini)\n";
        return nullptr;
    }
    FString Error;
    UWorld* World = FMapLoader::LoadMap(MapPath, Error);
    if (!World)
    {
        std::cerr << "fenwold: cannot open the map " << MapPath.ToStdString() << ": " << Error.ToStdString() << '\n';
    }
    return World;
}

bool ApplySettings(UGrassRendering& Generator, const FCommandLine& CommandLine)
{
    for (const auto& [Name, Value] : CommandLine.Settings)
    {
        std::string Error;
        if (!ApplySetting(Generator, Name, Value, Error))
        {
            std::cerr << "fenwold: " << Error << '\n';
            return false;
        }
    }
    return true;
}

double TimeRequest(UGrassRendering& Generator)
{
    const auto Start = std::chrono::steady_clock::now();
    Generator.GenerateGrass();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - Start).count();
}

/** Runs the request in the opened world and reports it. */
int GenerateInWorld(UWorld& World, const FCommandLine& CommandLine)
{
    UGrassRendering* Generator = NewObject<UGrassRendering>(&World);
    if (!ApplySettings(*Generator, CommandLine))
    {
        return ExitBadInput;
    }
    const double Seconds = TimeRequest(*Generator);
    FString Error;
    const FString Picture = FTopDownScreenshot::Take(&World, Error);
    PrintSummary(std::cout, SummariseRequest(*Generator, Seconds));
    if (Picture.IsEmpty())
    {
        std::cerr << "fenwold: no picture written: " << Error.ToStdString() << '\n';
        return ExitFailed;
    }
    std::cout << "Picture:       " << Picture.ToStdString() << std::endl;
    return 0;
}
} // namespace

int RunGenerate(const FCommandLine& CommandLine)
{
    if (!StartEngine(CommandLine.ProjectDir))
    {
        return ExitFailed;
    }
    AnswerDialogs(CommandLine.Answer);
    int Status = ExitFailed;
    if (UWorld* World = OpenDefaultMap())
    {
        Status = GenerateInWorld(*World, CommandLine);
        World->DestroyWorld();
    }
    GEngineLoop.Exit();
    return Status;
}

int RunHelp(const FCommandLine& CommandLine)
{
    std::cout << "Usage: fenwold generate [--set name=value]... [--yes | --no] [--project DIR]\n"
                 "\n"
                 "Opens the project's default map, fills the generator's field with grass and writes a picture of\n"
                 "the world seen from above under Saved/Screenshots/Linux/, printing its path and a summary.\n"
                 "Ctrl-C while the progress bar shows cancels the step that is running.\n"
                 "\n"
                 "Options:\n"
                 "  --set name=value   a generator setting, written as config files write it\n"
                 "  --yes, --no        the answer to the request's questions (on a terminal it asks)\n"
                 "  --project DIR      the project folder (default: " FENWOLD_DEFAULT_PROJECT_DIR ")\n"
                 "  --help             this text\n"
                 "\n"
                 "Settings and their defaults:\n";
    if (!StartEngine(CommandLine.ProjectDir))
    {
        return ExitFailed;
    }
    PrintSettings(std::cout);
    GEngineLoop.Exit();
    return 0;
}
} // namespace fenwold::cli
