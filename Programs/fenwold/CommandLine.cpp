/*
 * Turns the argument list into an FCommandLine in one pass from left to right. Each argument is a
 * help request, an option from the table or the command word; an option's value is checked and
 * stored at once. Whether the options suit the command is checked only after the pass, because
 * options may come before the command word. The first mistake ends the parse with Error set, and
 * the half-filled result is dropped.
 */
#include "CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace fenwold::cli
{
namespace
{
struct FOption
{
    const char* Name;
    /** The command it belongs to; Help for every command. */
    ECommand Owner;
    // When true, the next argument is taken as the value whatever it looks like: in "--script
    // --trace" the script path is "--trace".
    bool bTakesValue;
};

// A new row also needs a branch in ApplyOption, whose last branch takes every name not tested
// before it as --trace.
constexpr FOption Options[] = {
    {"--project", ECommand::Help, true},    {"--set", ECommand::Generate, true}, {"--yes", ECommand::Generate, false},
    {"--no", ECommand::Generate, false},    {"--script", ECommand::Play, true},  {"--frames", ECommand::Play, true},
    {"--delta-time", ECommand::Play, true}, {"--trace", ECommand::Play, false},
};

// Matches the whole argument, so "--frames=10" is not found and ends up as an unknown option. The
// pointer leads into the constant table and stays valid.
const FOption* FindOption(const std::string& Name)
{
    for (const FOption& Option : Options)
    {
        if (Name == Option.Name)
        {
            return &Option;
        }
    }
    return nullptr;
}

// Expects Generate or Play: CheckOwners skips options owned by Help and runs only once a command
// was given.
const char* CommandName(ECommand Command)
{
    return Command == ECommand::Generate ? "generate" : "play";
}

bool ReadSetting(const std::string& Text, FCommandLine& Out, std::string& Error)
{
    // The first '=' splits, so "a=b=c" gives the name "a" and the value "b=c", and "a=" gives an
    // empty value. Whether the setting exists is not known here; ApplySetting finds out later.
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
    // Ask means that no answer was given yet, so repeating the same option is accepted and only
    // the opposite one is refused.
    if (Out.Answer != EDialogAnswer::Ask && Out.Answer != Answer)
    {
        Error = "--yes and --no cannot both be given";
        return false;
    }
    Out.Answer = Answer;
    return true;
}

/** The whole of Text as a number of type T, or nothing. */
template <class T> std::optional<T> ReadWhole(std::string_view Text)
{
    T Value{};
    // from_chars skips no leading space and takes no plus sign. It stops at the first character
    // that does not fit, hence the test of End: "12x" reads 12 but is refused.
    const auto [End, Status] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Text.empty() || Status != std::errc() || End != Text.data() + Text.size())
    {
        return std::nullopt;
    }
    return Value;
}

bool ReadFrames(const std::string& Text, FPlayOptions& Out, std::string& Error)
{
    const std::optional<int> Frames = ReadWhole<int>(Text);
    if (!Frames || *Frames < 1 || *Frames > FPlayOptions::MaxFrames)
    {
        Error = "--frames takes a whole number from 1 to " + std::to_string(FPlayOptions::MaxFrames) + ", not '" +
                Text + "'";
        return false;
    }
    Out.Frames = Frames;
    return true;
}

bool ReadDeltaTime(const std::string& Text, FPlayOptions& Out, std::string& Error)
{
    // "nan" and "inf" parse as doubles. NaN compares false with both limits, so only the isfinite
    // test stops it. 1e-50 is above 0 as a double but becomes 0 as a float, and is refused.
    const std::optional<double> Seconds = ReadWhole<double>(Text);
    // The world ticks in single precision: a step that rounds to 0 there would run frames in which no time passes.
    if (!Seconds || !std::isfinite(*Seconds) || static_cast<float>(*Seconds) <= 0.f ||
        *Seconds > FPlayOptions::MaxDeltaTime)
    {
        Error = "--delta-time takes seconds above 0 and at most 0.25, not '" + Text + "'";
        return false;
    }
    Out.DeltaTime = *Seconds;
    return true;
}

bool ApplyOption(const std::string& Name, const std::string& Value, FCommandLine& Out, std::string& Error)
{
    if (Name == "--project")
    {
        Out.ProjectDir = Value;
    }
    else if (Name == "--set")
    {
        return ReadSetting(Value, Out, Error);
    }
    else if (Name == "--yes" || Name == "--no")
    {
        return ReadAnswer(Name == "--yes" ? EDialogAnswer::Yes : EDialogAnswer::No, Out, Error);
    }
    else if (Name == "--script")
    {
        Out.Play.ScriptPath = Value;
    }
    else if (Name == "--frames")
    {
        return ReadFrames(Value, Out.Play, Error);
    }
    else if (Name == "--delta-time")
    {
        return ReadDeltaTime(Value, Out.Play, Error);
    }
    else
    {
        // Only --trace is left here, as the names come from the option table.
        Out.Play.bTrace = true;
    }
    return true;
}

/** An option given that the command has not got. */
bool CheckOwners(const std::vector<const FOption*>& Used, ECommand Command, std::string& Error)
{
    for (const FOption* Option : Used)
    {
        // Help as owner marks an option that both commands take, such as --project.
        if (Option->Owner != ECommand::Help && Option->Owner != Command)
        {
            Error = std::string(Option->Name) + " is an option of fenwold " + CommandName(Option->Owner) + ", not " +
                    CommandName(Command);
            return false;
        }
    }
    return true;
}
} // namespace

std::optional<FCommandLine> ParseCommandLine(const std::vector<std::string>& Arguments, std::string& Error)
{
    FCommandLine Out;
    Out.ProjectDir = FENWOLD_DEFAULT_PROJECT_DIR;
    // An empty command line counts as a request for help, not as a missing command.
    bool bHelp = Arguments.empty();
    bool bCommandGiven = false;
    std::vector<const FOption*> Used;
    for (std::size_t Index = 0; Index < Arguments.size(); ++Index)
    {
        const std::string& Argument = Arguments[Index];
        if (Argument == "--help" || Argument == "-h")
        {
            bHelp = true;
        }
        else if (const FOption* Option = FindOption(Argument))
        {
            if (Option->bTakesValue && Index + 1 == Arguments.size())
            {
                Error = Argument + " needs a value";
                return std::nullopt;
            }
            // The increment steps over the value, so the loop does not read it again as an
            // argument of its own.
            if (!ApplyOption(Argument, Option->bTakesValue ? Arguments[++Index] : std::string(), Out, Error))
            {
                return std::nullopt;
            }
            // Kept for CheckOwners, since the command may still follow.
            Used.push_back(Option);
        }
        else if ((Argument == "generate" || Argument == "play") && !bCommandGiven)
        {
            Out.Command = Argument == "generate" ? ECommand::Generate : ECommand::Play;
            bCommandGiven = true;
        }
        else
        {
            // A second command word also ends here: "generate play" reports the unknown command
            // 'play'.
            Error = (Argument.rfind("-", 0) == 0 ? "unknown option '" : "unknown command '") + Argument + "'";
            return std::nullopt;
        }
    }
    // Help wins over a missing command and over options of the other command, but not over a
    // malformed option, which has already returned. The topic must be copied before Command is
    // overwritten: "play --help" gives the topic Play, "--help" alone keeps Help.
    if (bHelp)
    {
        Out.HelpTopic = Out.Command;
        Out.Command = ECommand::Help;
        return Out;
    }
    if (!bCommandGiven)
    {
        Error = "no command given";
        return std::nullopt;
    }
    if (!CheckOwners(Used, Out.Command, Error))
    {
        return std::nullopt;
    }
    return Out;
}
} // namespace fenwold::cli
