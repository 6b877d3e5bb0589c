// What the user asked for on the command line.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fenwold::cli
{
enum class ECommand
{
    Help,
    Generate,
    Play,
};

enum class EDialogAnswer
{
    /** Asked on a terminal, else the engine's own answer. */
    Ask,
    Yes,
    No,
};

struct FPlayOptions
{
    static constexpr int MaxFrames = 1000000;
    static constexpr double MaxDeltaTime = 0.25;

    /** The input script; empty for the program's own. */
    std::string ScriptPath;
    /** Frames to run (1 to MaxFrames); unset: as many as the script names. */
    std::optional<int> Frames;
    /** Seconds per frame, above 0 in single precision and at most MaxDeltaTime. */
    double DeltaTime = 1.0 / 60.0;
    /** One line per frame besides the summary. */
    bool bTrace = false;
};

struct FCommandLine
{
    ECommand Command = ECommand::Help;
    /** With Command Help: the command whose help was asked for, Help for all. */
    ECommand HelpTopic = ECommand::Help;
    std::string ProjectDir;
    /** --set name=value, in the order given. */
    std::vector<std::pair<std::string, std::string>> Settings;
    EDialogAnswer Answer = EDialogAnswer::Ask;
    FPlayOptions Play;
};

/** The parsed command line, or nothing with Error set to one line saying what is wrong. */
std::optional<FCommandLine> ParseCommandLine(const std::vector<std::string>& Arguments, std::string& Error);
} // namespace fenwold::cli
