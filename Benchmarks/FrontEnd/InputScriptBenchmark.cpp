// Reading an input script and playing it back, against its number of lines: both grow linearly.
#include "InputScript.h"

#include <benchmark/benchmark.h>

#include <string>

namespace
{
using fenwold::cli::FInputScript;

/** Lines - 1 lines that all hold W over the same frames, then one with the mouse in every frame. */
std::string OverlappingScript(int Lines)
{
    std::string Text;
    for (int Line = 1; Line < Lines; ++Line)
    {
        Text += "0-999998 W\n";
    }
    return Text + "0+ MouseX=1\n";
}

/** Lines ranges one after the other, each a few frames of W with a stick value of its own. */
std::string ConsecutiveScript(int Lines)
{
    std::string Text;
    for (int Line = 0; Line < Lines; ++Line)
    {
        Text += std::to_string(4 * Line) + "-" + std::to_string(4 * Line + 2) +
                " W Gamepad_LeftY=" + (Line % 2 == 0 ? "1" : "-1") + "\n";
    }
    return Text;
}

void Read(benchmark::State& State, std::string (*Script)(int))
{
    const std::string Text = Script(static_cast<int>(State.range(0)));
    for (auto _ : State)
    {
        std::string Error;
        benchmark::DoNotOptimize(FInputScript::Parse(Text, "bench.txt", Error));
    }
    State.SetComplexityN(State.range(0));
}

void BM_ReadOverlappingLines(benchmark::State& State)
{
    Read(State, OverlappingScript);
}
BENCHMARK(BM_ReadOverlappingLines)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

void BM_ReadConsecutiveLines(benchmark::State& State)
{
    Read(State, ConsecutiveScript);
}
BENCHMARK(BM_ReadConsecutiveLines)->RangeMultiplier(10)->Range(100, 100000)->Complexity();

/** The events of as many frames as the script has lines, frame after frame as a play run asks for them. */
void BM_PlayConsecutiveLines(benchmark::State& State)
{
    std::string Error;
    const FInputScript Script = *FInputScript::Parse(ConsecutiveScript(static_cast<int>(State.range(0))), "b", Error);
    for (auto _ : State)
    {
        for (int Frame = 0; Frame < State.range(0); ++Frame)
        {
            benchmark::DoNotOptimize(Script.EventsAt(Frame));
        }
    }
    State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_PlayConsecutiveLines)->RangeMultiplier(10)->Range(100, 100000)->Complexity();
} // namespace

BENCHMARK_MAIN();
