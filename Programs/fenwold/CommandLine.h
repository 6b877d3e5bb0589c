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
};

enum class EDialogAnswer
{
    /** Asked on a terminal, else the engine's own answer. */
    Ask,
    Yes,
    No,
};

struct FCommandLine
{
    ECommand Command = ECommand::Help;
    std::string ProjectDir;
    /** --set name=value, in the order given. */
    std::vector<std::pair<std::string, std::string>> Settings;
    EDialogAnswer Answer = EDialogAnswer::Ask;
};

/** The parsed command line, or nothing with Error set to one line saying what is wrong. */
std::optional<FCommandLine> ParseCommandLine(const std::vector<std::string>& Arguments, std::string& Error);
} // namespace fenwold::cli
