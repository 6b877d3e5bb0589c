#include "CommandLine.h"

namespace fenwold::cli
{
namespace
{
bool ReadSetting(const std::string& Text, FCommandLine& Out, std::string& Error)
{
    const std::size_t Equals = Text.find('=');
    if (Equals == std::string::npos || Equals == 0)
    {
        Error = "--set takes name=value, not '" + Text + "'";
        return false;
    }
    Out.Settings.emplace_back(Text.substr(0, Equals), Text.substr(Equals + 1));
    return true;
}

bool ReadAnswer(EDialogAnswer Answer, FCommandLine& Out, std::string& Error)
{
    if (Out.Answer != EDialogAnswer::Ask && Out.Answer != Answer)
    {
        Error = "--yes and --no cannot both be given";
        return false;
    }
    Out.Answer = Answer;
    return true;
}
} // namespace

std::optional<FCommandLine> ParseCommandLine(const std::vector<std::string>& Arguments, std::string& Error)
{
    FCommandLine Out;
    Out.ProjectDir = FENWOLD_DEFAULT_PROJECT_DIR;
    bool bHelp = Arguments.empty();
    bool bCommandGiven = false;
    for (std::size_t Index = 0; Index < Arguments.size(); ++Index)
    {
        const std::string& Argument = Arguments[Index];
        const bool bHasValue = Index + 1 < Arguments.size();
        if (Argument == "--help" || Argument == "-h")
        {
            bHelp = true;
        }
        else if (Argument == "--yes" || Argument == "--no")
        {
            if (!ReadAnswer(Argument == "--yes" ? EDialogAnswer::Yes : EDialogAnswer::No, Out, Error))
            {
                return std::nullopt;
            }
        }
        else if (Argument == "--set" || Argument == "--project")
        {
            if (!bHasValue)
            {
                Error = Argument + " needs a value";
                return std::nullopt;
            }
            const std::string& Value = Arguments[++Index];
            if (Argument == "--project")
            {
                Out.ProjectDir = Value;
            }
            else if (!ReadSetting(Value, Out, Error))
            {
                return std::nullopt;
            }
        }
        else if (Argument == "generate" && !bCommandGiven)
        {
            Out.Command = ECommand::Generate;
            bCommandGiven = true;
        }
        else
        {
            Error = (Argument.rfind("-", 0) == 0 ? "unknown option '" : "unknown command '") + Argument + "'";
            return std::nullopt;
        }
    }
    if (bHelp)
    {
        Out.Command = ECommand::Help;
    }
    else if (!bCommandGiven)
    {
        Error = "no command given";
        return std::nullopt;
    }
    return Out;
}
} // namespace fenwold::cli
