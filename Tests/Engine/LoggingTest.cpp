#include "CoreMinimal.h"
#include "Testing/LogCapture.h"

#include <gtest/gtest.h>

DECLARE_LOG_CATEGORY_EXTERN(LogEngineTest, Log, All);
DEFINE_LOG_CATEGORY(LogEngineTest);

TEST(Log, PrintsLinesAsTheEngineDoes)
{
    FLogCapture Capture;
    UE_LOG(LogTemp, Warning, TEXT("Generating of new grass interupted."));
    UE_LOG(LogTemp, Error, TEXT("%s"), TEXT("The inserted field ratio is not square! Please adjust it."));
    UE_LOG(LogTemp, Display, TEXT("size of array %i"), 4);
    UE_LOG(LogTemp, Log, TEXT("plain"));
    UE_LOG(LogTemp, Error, TEXT("%s"), TEXT(""));

    const TArray<FString> Expected = {
        TEXT("LogTemp: Warning: Generating of new grass interupted."),
        TEXT("LogTemp: Error: The inserted field ratio is not square! Please adjust it."),
        TEXT("LogTemp: size of array 4"),
        TEXT("LogTemp: plain"),
        TEXT("LogTemp: Error: "),
    };
    EXPECT_EQ(Capture.GetLines(), Expected);
    EXPECT_EQ(Capture.GetEntries()[2].Verbosity, ELogVerbosity::Display);
    EXPECT_EQ(Capture.GetEntries()[2].Category, FName(TEXT("LogTemp")));
}

TEST(Log, RunTimeVerbositySuppressesMoreVerboseLines)
{
    FLogCapture Capture;
    LogEngineTest.SetVerbosity(ELogVerbosity::Warning);
    UE_LOG(LogEngineTest, Display, TEXT("hidden"));
    UE_LOG(LogEngineTest, Warning, TEXT("shown"));
    UE_LOG(LogEngineTest, Error, TEXT("shown too"));
    UE_CLOG(false, LogEngineTest, Error, TEXT("not logged"));
    LogEngineTest.SetVerbosity(ELogVerbosity::NoLogging);
    EXPECT_EQ(LogEngineTest.GetVerbosity(), ELogVerbosity::Fatal);
    LogEngineTest.SetVerbosity(ELogVerbosity::Log);
    UE_LOG(LogEngineTest, Log, TEXT("back"));

    const TArray<FString> Expected = {TEXT("LogEngineTest: Warning: shown"), TEXT("LogEngineTest: Error: shown too"),
                                      TEXT("LogEngineTest: back")};
    EXPECT_EQ(Capture.GetLines(), Expected);
}

TEST(LogDeathTest, FatalLineStopsTheProgram)
{
    EXPECT_DEATH(UE_LOG(LogTemp, Fatal, TEXT("FObjectFinders can't be used outside of constructors to find %s"),
                        TEXT("/Game/X")),
                 "LogTemp: Fatal: FObjectFinders can't be used outside of constructors to find /Game/X");
}

TEST(Log, EnsureReportsOnceAndContinues)
{
    FLogCapture Capture;
    int32 Failures = 0;
    for (int32 I = 0; I < 3; ++I)
    {
        if (!ensure(I < 0))
        {
            ++Failures;
        }
    }
    EXPECT_EQ(Failures, 3);
    ASSERT_EQ(Capture.GetEntries().Num(), 1);
    EXPECT_TRUE(Capture.GetLines()[0].StartsWith(TEXT("LogOutputDevice: Error: Ensure condition failed: I < 0")));
}
