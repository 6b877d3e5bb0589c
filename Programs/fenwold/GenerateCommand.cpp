/*
 * Carries out a generate request from engine start to exit status. The dialog answers are set
 * before the map opens; then a generator is created in the world, given the settings, run under a
 * clock, and its result pictured and summarised. Once the engine has started, every path leaves
 * through StopEngine with the status reached so far.
 */
#include "GenerateCommand.h"

#include "Engine/World.h"
#include "EngineLayer/TopDownScreenshot.h"
#include "GeneratorSettings.h"
#include "GrassRendering.h"
#include "Misc/MessageDialog.h"
#include "OutputLineWatch.h"
#include "ProjectSession.h"
#include "RequestSummary.h"

#include <chrono>
#include <iostream>

namespace fenwold::cli
{
namespace
{
void AnswerDialogs(EDialogAnswer Answer)
{
    FMessageDialog::SetAskOnTerminal(Answer == EDialogAnswer::Ask);
    if (Answer != EDialogAnswer::Ask)
    {
        FMessageDialog::SetDefaultAnswer(Answer == EDialogAnswer::Yes ? FMessageDialog::EDefaultAnswer::Yes
                                                                      : FMessageDialog::EDefaultAnswer::No);
    }
}

bool ApplySettings(UGrassRendering& Generator, const FCommandLine& CommandLine)
{
    for (const auto& [Name, Value] : CommandLine.Settings)
    {
        std::string Error;
        // The first bad setting ends the command before the request runs, so settings applied
        // earlier in the loop have no effect on the map.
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
    // A steady clock keeps the duration right when the system time is changed during the request.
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
    // Starts before the request and stops after the picture, so that output from both is watched.
    FOutputLineWatch Watch;
    const double Seconds = TimeRequest(*Generator);
    FString Error;
    const FString Picture = fenwold::engine::FTopDownScreenshot::Take(&World, Error);
    // The library's text may stop mid-line; the summary starts a line of its own.
    if (Watch.Stop())
    {
        std::cout << '\n';
    }
    PrintSummary(std::cout, SummariseRequest(*Generator, Seconds));
    return ReportPicture(Picture, Error, "Picture:       ");
}
} // namespace

int RunGenerate(const FCommandLine& CommandLine)
{
    if (!StartEngine(CommandLine.ProjectDir))
    {
        return ExitFailed;
    }
    AnswerDialogs(CommandLine.Answer);
    // Stays a failure when the default map does not open.
    int Status = ExitFailed;
    if (UWorld* World = OpenDefaultMap())
    {
        Status = GenerateInWorld(*World, CommandLine);
        // The world goes before the engine is stopped; Status already holds the outcome.
        World->DestroyWorld();
    }
    return StopEngine(Status);
}
} // namespace fenwold::cli
