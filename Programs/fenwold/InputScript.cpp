#include "InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string_view>

namespace fenwold::cli
{
namespace
{
std::string KeyName(const FKey& Key)
{
    return Key.ToString().ToStdString();
}

/** The words of a line before its comment. */
std::vector<std::string> Words(const std::string& Line)
{
    std::istringstream In(Line.substr(0, Line.find('#')));
    std::vector<std::string> Result;
    for (std::string Word; In >> Word;)
    {
        Result.push_back(Word);
    }
    return Result;
}

std::optional<float> ReadNumber(std::string_view Text)
{
    if (Text.starts_with('+'))
    {
        Text.remove_prefix(1);
    }
    float Value = 0.f;
    const auto [End, Error] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    if (Text.empty() || Error != std::errc() || End != Text.data() + Text.size() || !std::isfinite(Value))
    {
        return std::nullopt;
    }
    return Value;
}

/** "(x,y)" */
std::optional<FVector2D> ReadLocation(std::string_view Text)
{
    const std::size_t Comma = Text.find(',');
    if (Text.size() < 5 || !Text.starts_with('(') || !Text.ends_with(')') || Comma == std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::optional<float> X = ReadNumber(Text.substr(1, Comma - 1));
    const std::optional<float> Y = ReadNumber(Text.substr(Comma + 1, Text.size() - Comma - 2));
    if (!X || !Y)
    {
        return std::nullopt;
    }
    return FVector2D(*X, *Y);
}
} // namespace

bool IsMouseAxis(const FKey& Key)
{
    return Key == EKeys::MouseX || Key == EKeys::MouseY;
}

bool IsGamepadKey(const FKey& Key)
{
    return Key.ToString().StartsWith(TEXT("Gamepad_"));
}

class FInputScript::FParser
{
public:
    FParser(const std::string& InSourceName, std::string& OutError) : SourceName(InSourceName), Error(OutError) {}

    bool ReadLine(const std::string& Text, int32 Line, FInputScript& Script)
    {
        const std::vector<std::string> Found = Words(Text);
        if (Found.empty())
        {
            return true;
        }
        FRange Range;
        Range.Line = Line;
        if (!ReadRange(Found[0], Range))
        {
            return false;
        }
        for (std::size_t Index = 1; Index < Found.size(); ++Index)
        {
            if (!ReadKey(Found[Index], Range))
            {
                return false;
            }
        }
        if (!CheckOverlaps(Range, Script.Ranges))
        {
            return false;
        }
        Script.Length = std::max(Script.Length, (Range.Last == MaxFrame ? Range.First : Range.Last) + 1);
        Script.Ranges.push_back(std::move(Range));
        return true;
    }

private:
    bool Fail(int32 Line, const std::string& What)
    {
        Error = SourceName + ":" + std::to_string(Line) + ": " + What;
        return false;
    }

    bool ReadFrame(std::string_view Text, int32 Line, const std::string& Word, int32& Out)
    {
        long long Value = 0;
        const auto [End, Status] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
        if (Text.empty() || !std::isdigit(static_cast<unsigned char>(Text[0])) || End != Text.data() + Text.size() ||
            (Status != std::errc() && Status != std::errc::result_out_of_range))
        {
            return Fail(Line, "bad frame range '" + Word + "' (write <first>, <first>-<last> or <first>+)");
        }
        if (Status == std::errc::result_out_of_range || Value > MaxFrame)
        {
            return Fail(Line, "frame " + std::string(Text) + " is beyond the last frame a script may name (" +
                                  std::to_string(MaxFrame) + ")");
        }
        Out = static_cast<int32>(Value);
        return true;
    }

    bool ReadRange(const std::string& Word, FRange& Range)
    {
        const std::string_view Text = Word;
        const bool bOpen = Text.ends_with('+');
        const std::size_t Dash = Text.find('-');
        const std::string_view First = bOpen ? Text.substr(0, Text.size() - 1) : Text.substr(0, Dash);
        if (!ReadFrame(First, Range.Line, Word, Range.First))
        {
            return false;
        }
        Range.Last = bOpen ? MaxFrame : Range.First;
        if (bOpen || Dash == std::string_view::npos)
        {
            return true;
        }
        if (!ReadFrame(Text.substr(Dash + 1), Range.Line, Word, Range.Last))
        {
            return false;
        }
        return Range.Last >= Range.First || Fail(Range.Line, "the range " + Word + " ends before it starts");
    }

    bool ReadKey(const std::string& Word, FRange& Range)
    {
        const std::size_t Equals = Word.find('=');
        const std::string Name = Word.substr(0, Equals);
        FHeldKey Held{EKeys::FindKey(FString(Name.c_str())), std::nullopt, std::nullopt};
        if (!Held.Key.IsValid())
        {
            return Fail(Range.Line, "unknown key '" + Name + "'");
        }
        const std::string Key = KeyName(Held.Key);
        const auto Same = [&Held](const FHeldKey& Other) { return Other.Key == Held.Key; };
        if (std::any_of(Range.Keys.begin(), Range.Keys.end(), Same))
        {
            return Fail(Range.Line, Key + " is named twice");
        }
        const std::optional<std::string> Value =
            Equals == std::string::npos ? std::nullopt : std::optional(Word.substr(Equals + 1));
        if (!ReadValue(Value, Range.Line, Held))
        {
            return false;
        }
        Range.Keys.push_back(Held);
        return true;
    }

    bool ReadValue(const std::optional<std::string>& Value, int32 Line, FHeldKey& Held)
    {
        const std::string Key = KeyName(Held.Key);
        if (Held.Key.IsFloatAxis())
        {
            Held.Value = Value ? ReadNumber(*Value) : std::nullopt;
            return Held.Value || Fail(Line, Value ? "bad value '" + *Value + "' for " + Key + " (a number)"
                                                  : Key + " needs a value (" + Key + "=<number>)");
        }
        if (Held.Key.IsTouch())
        {
            Held.Location = Value ? ReadLocation(*Value) : std::nullopt;
            return !Value || Held.Location ||
                   Fail(Line, "bad location '" + *Value + "' for " + Key + " (write " + Key + "=(x,y))");
        }
        return !Value || Fail(Line, Key + " is a button and takes no value");
    }

    /** One key with two values, or a touch with two locations, in a frame that Range shares with an earlier line. */
    bool CheckOverlaps(const FRange& Range, const std::vector<FRange>& Earlier)
    {
        for (const FRange& Other : Earlier)
        {
            if (Other.Last < Range.First || Range.Last < Other.First)
            {
                continue;
            }
            for (const FHeldKey& Held : Range.Keys)
            {
                for (const FHeldKey& Before : Other.Keys)
                {
                    const bool bTwoValues = Held.Value && Before.Value;
                    if (Held.Key == Before.Key && (bTwoValues || (Held.Location && Before.Location)))
                    {
                        return Fail(Range.Line, KeyName(Held.Key) +
                                                    (bTwoValues ? " has two values" : " has two locations") +
                                                    " in frame " + std::to_string(std::max(Range.First, Other.First)) +
                                                    " (the other on line " + std::to_string(Other.Line) + ")");
                    }
                }
            }
        }
        return true;
    }

    const std::string& SourceName;
    std::string& Error;
};

std::optional<FInputScript> FInputScript::Parse(const std::string& Text, const std::string& SourceName,
                                                std::string& Error)
{
    FInputScript Script;
    FParser Parser(SourceName, Error);
    std::istringstream In(Text);
    int32 Line = 0;
    for (std::string LineText; std::getline(In, LineText);)
    {
        if (!Parser.ReadLine(LineText, ++Line, Script))
        {
            return std::nullopt;
        }
    }
    return Script;
}

std::optional<FInputScript> FInputScript::Load(const std::string& Path, std::string& Error)
{
    std::ifstream In(Path, std::ios::binary);
    std::stringstream Text;
    if (!In || !(Text << In.rdbuf()) || In.bad())
    {
        Error = "cannot read the input script " + Path;
        return std::nullopt;
    }
    return Parse(Text.str(), Path, Error);
}

std::vector<FInputScript::FHeldKey> FInputScript::StateAt(int32 Frame) const
{
    std::vector<FHeldKey> State;
    for (const FRange& Range : Ranges)
    {
        if (Frame < Range.First || Frame > Range.Last)
        {
            continue;
        }
        for (const FHeldKey& Held : Range.Keys)
        {
            const auto Found = std::find_if(State.begin(), State.end(),
                                            [&Held](const FHeldKey& Other) { return Other.Key == Held.Key; });
            FHeldKey& Into = Found == State.end() ? State.emplace_back(FHeldKey{Held.Key, {}, {}}) : *Found;
            Into.Value = Held.Value ? Held.Value : Into.Value;
            Into.Location = Held.Location ? Held.Location : Into.Location;
        }
    }
    std::sort(State.begin(), State.end(),
              [](const FHeldKey& A, const FHeldKey& B) { return KeyName(A.Key) < KeyName(B.Key); });
    return State;
}

namespace
{
template <class T> const T* FindHeld(const std::vector<T>& State, const FKey& Key)
{
    const auto Found = std::find_if(State.begin(), State.end(), [&Key](const T& Held) { return Held.Key == Key; });
    return Found == State.end() ? nullptr : &*Found;
}
} // namespace

std::vector<FScriptEvent> FInputScript::EventsAt(int32 Frame) const
{
    const std::vector<FHeldKey> Before = Frame > 0 ? StateAt(Frame - 1) : std::vector<FHeldKey>();
    const std::vector<FHeldKey> Now = StateAt(Frame);
    std::vector<FScriptEvent> Events;
    for (const FHeldKey& Held : Before)
    {
        if (FindHeld(Now, Held.Key) || IsMouseAxis(Held.Key))
        {
            continue;
        }
        const EScriptEvent Kind = Held.Key.IsTouch()       ? EScriptEvent::TouchEnded
                                  : Held.Key.IsFloatAxis() ? EScriptEvent::Axis
                                                           : EScriptEvent::Released;
        Events.push_back({Kind, Held.Key, 0.f, Held.Location.value_or(FVector2D())});
    }
    for (const FHeldKey& Held : Now)
    {
        const FHeldKey* Previous = FindHeld(Before, Held.Key);
        const FVector2D Location = Held.Location.value_or(FVector2D());
        if (Held.Key.IsTouch() && (!Previous || Previous->Location.value_or(FVector2D()) != Location))
        {
            Events.push_back({Previous ? EScriptEvent::TouchMoved : EScriptEvent::TouchBegan, Held.Key, 0.f, Location});
        }
        else if (!Held.Key.IsTouch() && !Held.Key.IsFloatAxis() && !Previous)
        {
            Events.push_back({EScriptEvent::Pressed, Held.Key, 0.f, FVector2D()});
        }
    }
    for (const FHeldKey& Held : Now)
    {
        if (Held.Value)
        {
            Events.push_back({EScriptEvent::Axis, Held.Key, *Held.Value, FVector2D()});
        }
    }
    return Events;
}
} // namespace fenwold::cli
