/*
 * Turns the text of a play script into the input events of each frame. Load reads the bytes and
 * passes them to Parse, which feeds a parser line by line; the parser checks each line against the
 * earlier ones and collects the frame ranges. Segment then sweeps over those ranges and cuts time
 * into stretches with unchanged input, and EventsAt finds a frame's stretch by binary search. The
 * sweep relies on the parser having refused two values for one key in one frame, so ranges must be
 * checked before they reach it. Parsing stops at the first bad line and leaves its message in the
 * caller's Error.
 */
#include "InputScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string_view>

namespace fenwold::cli
{
namespace
{
// The key's own spelling rather than the script's, so that "mousex" and "MouseX" share one entry
// in the maps keyed by name.
std::string KeyName(const FKey& Key)
{
    return Key.ToString().ToStdString();
}

/** The words of a line before its comment. */
std::vector<std::string> Words(const std::string& Line)
{
    // Without a '#', find gives npos and substr keeps the whole line. Splitting at white space
    // also drops the '\r' of a Windows line end, which matters because Load reads in binary mode.
    std::istringstream In(Line.substr(0, Line.find('#')));
    std::vector<std::string> Result;
    for (std::string Word; In >> Word;)
    {
        Result.push_back(Word);
    }
    return Result;
}

// The whole of Text has to be one finite number. "1.5x" fails because from_chars stops before the
// end, and "inf" or "nan", which from_chars accepts, fail the isfinite test.
std::optional<float> ReadNumber(std::string_view Text)
{
    // from_chars takes a minus sign but no plus sign, so a leading plus is dropped first.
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
    // The shortest location, such as "(0,0)", has 5 characters. With both brackets in place the
    // comma lies strictly between them, so the lengths computed below cannot wrap around.
    if (Text.size() < 5 || !Text.starts_with('(') || !Text.ends_with(')') || Comma == std::string_view::npos)
    {
        return std::nullopt;
    }
    const std::optional<float> X = ReadNumber(Text.substr(1, Comma - 1));
    // For "(1,2)" the comma is at 2 and the size is 5, so Y is 5 - 2 - 2 = 1 character from index
    // 3. A second comma would land in this part and make ReadNumber refuse it.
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

// Goes by the prefix of the key's name, so sticks count as well as buttons.
bool IsGamepadKey(const FKey& Key)
{
    return Key.ToString().StartsWith(TEXT("Gamepad_"));
}

// Holds what has to be remembered between lines: the ranges accepted so far and which frames
// already have a value for a key. One parser serves one script.
class FInputScript::FParser
{
public:
    FParser(const std::string& InSourceName, std::string& OutError) : SourceName(InSourceName), Error(OutError) {}

    // Reads one line into a range and adds it only after every check has passed. Blank and comment
    // lines succeed without adding anything; false means that Error is set.
    bool ReadLine(const std::string& Text, int32 Line, FInputScript& Script)
    {
        const std::vector<std::string> Found = Words(Text);
        if (Found.empty())
        {
            return true;
        }
        FRange Range;
        // Set before anything is read, because the error messages below take the line number from
        // the range.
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
        if (!CheckOverlaps(Range))
        {
            return false;
        }
        // An open range counts with its first frame alone: "300+" gives 301, while "0-119" gives
        // 120. This has to come before the move below, and it covers lines without keys, so "599"
        // alone makes the length 600.
        Script.Length = std::max(Script.Length, (Range.Last == MaxFrame ? Range.First : Range.Last) + 1);
        Ranges.push_back(std::move(Range));
        return true;
    }

    const std::vector<FRange>& GetRanges() const { return Ranges; }

private:
    /** The frames of an earlier line that gives a key a value or a location. */
    struct FSpan
    {
        int32 Last = 0;
        int32 Line = 0;
    };
    /** A key's spans by their first frame. Two spans of one key never share a frame (that is an error), so the
     *  spans that meet a range lie next to each other in this order. */
    using FSpans = std::map<int32, FSpan>;

    // The result is false in every case, which lets callers write "return Fail(...)" or "condition
    // || Fail(...)".
    bool Fail(int32 Line, const std::string& What)
    {
        Error = SourceName + ":" + std::to_string(Line) + ": " + What;
        return false;
    }

    // Text is the part of Word to read; Word is passed along so that a message can quote the range
    // as written.
    bool ReadFrame(std::string_view Text, int32 Line, const std::string& Word, int32& Out)
    {
        long long Value = 0;
        const auto [End, Status] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
        // The digit test keeps out a minus sign, which from_chars would accept, and the empty test
        // before it guards Text[0]. On overflow from_chars still consumes all the digits, so a
        // number too long for long long passes here and is reported below as beyond the last
        // frame, not as badly written.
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

    // "0-119" is split at the dash into "0" and "119". A final '+' is looked at first, so "5-9+"
    // hands "5-9" to ReadFrame, which refuses it; "-5" and "5-" fail because one side is empty.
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
        // Equal ends are fine: "7-7" is frame 7 alone.
        return Range.Last >= Range.First || Fail(Range.Line, "the range " + Word + " ends before it starts");
    }

    // Splits the word at its first '=' and adds the key to the range once its name and value are
    // accepted.
    bool ReadKey(const std::string& Word, FRange& Range)
    {
        const std::size_t Equals = Word.find('=');
        const std::string Name = Word.substr(0, Equals);
        FHeldKey Held{EKeys::FindKey(FString(Name.c_str())), {}, std::nullopt, std::nullopt};
        if (!Held.Key.IsValid())
        {
            return Fail(Range.Line, "unknown key '" + Name + "'");
        }
        // Has to be set before ReadValue, which names the key in its messages, and CheckOverlaps
        // later looks spans up by it.
        Held.Name = KeyName(Held.Key);
        const auto Same = [&Held](const FHeldKey& Other) { return Other.Key == Held.Key; };
        // Compares keys, not words, so "w W" is caught too. CheckOverlaps looks at earlier lines
        // alone and would miss a key given twice on the same line.
        if (std::any_of(Range.Keys.begin(), Range.Keys.end(), Same))
        {
            return Fail(Range.Line, Held.Name + " is named twice");
        }
        // "W" has no value, while "W=" has an empty one. The difference matters: the first is a
        // plain button, the second is refused.
        const std::optional<std::string> Value =
            Equals == std::string::npos ? std::nullopt : std::optional(Word.substr(Equals + 1));
        if (!ReadValue(Value, Range.Line, Held))
        {
            return false;
        }
        Range.Keys.push_back(std::move(Held));
        return true;
    }

    // Applies the rule of the key's kind: an axis must have a number, a touch may have a location,
    // a button takes nothing.
    bool ReadValue(const std::optional<std::string>& Value, int32 Line, FHeldKey& Held)
    {
        const std::string& Key = Held.Name;
        if (Held.Key.IsFloatAxis())
        {
            Held.Value = Value ? ReadNumber(*Value) : std::nullopt;
            if (!Held.Value)
            {
                return Fail(Line, Value ? "bad value '" + *Value + "' for " + Key + " (a number)"
                                        : Key + " needs a value (" + Key + "=<number>)");
            }
            // The engine's input takes an axis value as it comes; a value far out of a device's reach would turn
            // the view into infinities.
            const float Limit = IsMouseAxis(Held.Key) ? MaxMouseMovement : 1.f;
            // The limits themselves are allowed, so Gamepad_LeftY=-1 passes and Gamepad_LeftY=-1.5
            // does not.
            return std::fabs(*Held.Value) <= Limit ||
                   Fail(Line, "bad value '" + *Value + "' for " + Key + " (a number from " + Number(-Limit) + " to " +
                                  Number(Limit) + ")");
        }
        if (Held.Key.IsTouch())
        {
            // A touch without a location leaves this empty instead of storing (0, 0), so it can
            // share frames with a line that does give a location.
            Held.Location = Value ? ReadLocation(*Value) : std::nullopt;
            return !Value || Held.Location ||
                   Fail(Line, "bad location '" + *Value + "' for " + Key + " (write " + Key + "=(x,y))");
        }
        return !Value || Fail(Line, Key + " is a button and takes no value");
    }

    /** One key with two values, or a touch with two locations, in a frame that Range shares with an earlier line;
     *  the earliest such line is the one named. */
    bool CheckOverlaps(const FRange& Range)
    {
        const FHeldKey* Conflict = nullptr;
        FSpans::const_iterator Other;
        for (const FHeldKey& Held : Range.Keys)
        {
            const auto Spans = Given.find(Held.Name);
            // Keys that are merely held cannot conflict; their lines add up.
            if (!(Held.Value || Held.Location) || Spans == Given.end())
            {
                continue;
            }
            // upper_bound finds the first span that starts after Range.First, but the one before
            // it may still reach into the range. With spans 0-10 and 20-30 and a range 5-25 it
            // finds 20, steps back to 0-10 as 10 >= 5, and the loop visits both. One step back is
            // enough, since spans of a key do not overlap.
            auto Span = Spans->second.upper_bound(Range.First);
            if (Span != Spans->second.begin() && std::prev(Span)->second.Last >= Range.First)
            {
                --Span;
            }
            for (; Span != Spans->second.end() && Span->first <= Range.Last; ++Span)
            {
                // Other is read only once Conflict is set. When two keys clash with the same line,
                // the strict comparison keeps the one named first in the range.
                if (!Conflict || Span->second.Line < Other->second.Line)
                {
                    Conflict = &Held;
                    Other = Span;
                }
            }
        }
        if (Conflict)
        {
            // The first shared frame is the later of the two starts: 5-25 against 20-30 gives 20,
            // and 5-25 against 0-10 gives 5.
            return Fail(Range.Line, Conflict->Name + (Conflict->Value ? " has two values" : " has two locations") +
                                        " in frame " + std::to_string(std::max(Range.First, Other->first)) +
                                        " (the other on line " + std::to_string(Other->second.Line) + ")");
        }
        // Recorded only after every key has passed. emplace cannot meet an entry with the same
        // first frame, as that would have been a conflict above.
        for (const FHeldKey& Held : Range.Keys)
        {
            if (Held.Value || Held.Location)
            {
                Given[Held.Name].emplace(Range.First, FSpan{Range.Last, Range.Line});
            }
        }
        return true;
    }

    // A stream prints the limits as "1" and "10000", where std::to_string would give "1.000000".
    static std::string Number(float Value)
    {
        std::ostringstream Out;
        Out << Value;
        return Out.str();
    }

    // References to the arguments of Parse, so the parser must not outlive that call.
    const std::string& SourceName;
    std::string& Error;
    std::vector<FRange> Ranges;
    /** The spans of every key that lines gave a value or a location, by key name. */
    std::map<std::string, FSpans> Given;
};

// An empty text is a valid script: its length is 0 and Segment still gives it one segment without
// events. Lines are counted from 1, blank ones included.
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
    Script.Segments = Segment(Parser.GetRanges());
    return Script;
}

std::optional<FInputScript> FInputScript::Load(const std::string& Path, std::string& Error)
{
    std::ifstream In(Path, std::ios::binary);
    std::string Text;
    char Buffer[1 << 16];
    // The last read is usually short and sets failbit, yet gcount tells how much arrived, so those
    // bytes are appended before the loop ends. A file of 70000 bytes comes as 65536 and then 4464.
    while (In && In.read(Buffer, sizeof Buffer).gcount() > 0)
    {
        Text.append(Buffer, static_cast<std::size_t>(In.gcount()));
    }
    // End of file sets failbit as well; only a stream that never opened or a failed read is an error. An empty
    // file is a script without input.
    if (!In.is_open() || In.bad())
    {
        Error = "cannot read the input script " + Path;
        return std::nullopt;
    }
    return Parse(Text, Path, Error);
}

namespace
{
/** A key held in a frame: by how many lines, and the value and location one of them gives. */
struct FHeldState
{
    FKey Key;
    // The key is let go when this reaches 0. With W on 0-10 and on 5-20 it is 2 in frames 5 to 10,
    // and the release comes in frame 21.
    int32 Holders = 0;
    std::optional<float> Value;
    std::optional<FVector2D> Location;
};

using FHeldStates = std::map<std::string, FHeldState>;

/** What letting go of a key sends, if anything: a release, a touch's end, a stick back at 0. */
std::optional<FScriptEvent> LetGo(const FHeldState& Before)
{
    // A mouse movement belongs to its own frame, so there is nothing to put back.
    if (IsMouseAxis(Before.Key))
    {
        return std::nullopt;
    }
    const EScriptEvent Kind = Before.Key.IsTouch()       ? EScriptEvent::TouchEnded
                              : Before.Key.IsFloatAxis() ? EScriptEvent::Axis
                                                         : EScriptEvent::Released;
    // The value 0 is what centres a stick; a touch ends at its last location.
    return FScriptEvent{Kind, Before.Key, 0.f, Before.Location.value_or(FVector2D())};
}

/** What holding a key sends in the frame it starts or changes: a press, a touch's start or move. */
std::optional<FScriptEvent> Hold(const FHeldState* Before, const FHeldState& Now)
{
    const FVector2D Location = Now.Location.value_or(FVector2D());
    // A missing location counts as (0, 0), so going from none to an explicit (0,0) is not a move.
    if (Now.Key.IsTouch() && (!Before || Before->Location.value_or(FVector2D()) != Location))
    {
        return FScriptEvent{Before ? EScriptEvent::TouchMoved : EScriptEvent::TouchBegan, Now.Key, 0.f, Location};
    }
    if (!Now.Key.IsTouch() && !Now.Key.IsFloatAxis() && !Before)
    {
        return FScriptEvent{EScriptEvent::Pressed, Now.Key, 0.f, FVector2D()};
    }
    return std::nullopt;
}
} // namespace

// Visits only frames where something can change, applies ends and starts there, and compares each
// touched key with its state before. For W on 0-1 and again on 2-3 it visits 0, 2 and 4; in frame
// 2 W is erased and added back, so no release or press is sent and W stays down until 4.
std::vector<FInputScript::FSegment> FInputScript::Segment(const std::vector<FRange>& Ranges)
{
    // A sweep over the frames where a range starts or ends; the input stays the same in between.
    std::vector<const FRange*> Starts;
    std::vector<const FRange*> Ends;
    for (const FRange& Range : Ranges)
    {
        Starts.push_back(&Range);
        // A range up to MaxFrame would be let go in a frame that no script reaches, so it gets no
        // end.
        if (Range.Last < MaxFrame)
        {
            Ends.push_back(&Range);
        }
    }
    std::stable_sort(Starts.begin(), Starts.end(),
                     [](const FRange* A, const FRange* B) { return A->First < B->First; });
    std::stable_sort(Ends.begin(), Ends.end(), [](const FRange* A, const FRange* B) { return A->Last < B->Last; });

    FHeldStates Held;
    /** The analog values held, by key name. */
    std::map<std::string, FScriptEvent> Values;
    std::vector<FSegment> Segments;
    auto Start = Starts.begin();
    auto End = Ends.begin();
    // Starts at 0 even when no range does, so there is a segment for the frames before the first
    // input.
    for (int32 Frame = 0;;)
    {
        // The keys that change in Frame, as they were in the frame before (null: not held).
        std::map<std::string, std::optional<FHeldState>> Before;
        const auto Remember = [&](const FHeldKey& Key)
        {
            const auto Found = Held.find(Key.Name);
            // try_emplace keeps the first entry, so the state stays that of the previous frame
            // even when several lines change the key now. It must therefore run before Held is
            // touched.
            Before.try_emplace(Key.Name, Found == Held.end() ? std::nullopt : std::optional(Found->second));
        };
        // Ends go before starts. With MouseX=1 on 0-4 and MouseX=2 from 5, frame 5 first erases
        // the 1 and then sets the 2; the other way round the new value would be wiped.
        for (; End != Ends.end() && (*End)->Last + 1 == Frame; ++End)
        {
            for (const FHeldKey& Key : (*End)->Keys)
            {
                Remember(Key);
                FHeldState& State = Held[Key.Name];
                // Only the line that gave a value or location takes it away; another line that
                // just holds the touch leaves it alone.
                if (Key.Value)
                {
                    State.Value.reset();
                    Values.erase(Key.Name);
                }
                if (Key.Location)
                {
                    State.Location.reset();
                }
                // State refers into Held and is gone after the erase, so this has to stay its last
                // use.
                if (--State.Holders == 0)
                {
                    Held.erase(Key.Name);
                }
            }
        }
        for (; Start != Starts.end() && (*Start)->First == Frame; ++Start)
        {
            for (const FHeldKey& Key : (*Start)->Keys)
            {
                Remember(Key);
                FHeldState& State = Held.try_emplace(Key.Name, FHeldState{Key.Key, 0, {}, {}}).first->second;
                ++State.Holders;
                // A line without a value or location keeps what another line gave: Touch1 on 3-6
                // does not disturb Touch1=(5,5) on 0-9.
                State.Value = Key.Value ? Key.Value : State.Value;
                State.Location = Key.Location ? Key.Location : State.Location;
                if (Key.Value)
                {
                    Values.insert_or_assign(Key.Name, FScriptEvent{EScriptEvent::Axis, Key.Key, *Key.Value, {}});
                }
            }
        }

        FSegment Segment{Frame, {}, {}};
        // Two passes over the same keys, so that everything let go comes before everything
        // pressed. The map supplies the key-name order within each pass.
        for (const auto& [Name, State] : Before)
        {
            if (State && !Held.contains(Name))
            {
                if (const std::optional<FScriptEvent> Event = LetGo(*State))
                {
                    Segment.Changes.push_back(*Event);
                }
            }
        }
        for (const auto& [Name, State] : Before)
        {
            const auto Now = Held.find(Name);
            if (Now != Held.end())
            {
                if (const std::optional<FScriptEvent> Event = Hold(State ? &*State : nullptr, Now->second))
                {
                    Segment.Changes.push_back(*Event);
                }
            }
        }
        for (const auto& [Name, Event] : Values)
        {
            Segment.Axes.push_back(Event);
        }
        // Skips frames where nothing differs, such as the end of one of two lines that both hold
        // W. The first segment is kept even when empty, which also makes back() valid from then
        // on.
        if (Segments.empty() || !Segment.Changes.empty() || Segment.Axes != Segments.back().Axes)
        {
            Segments.push_back(std::move(Segment));
        }

        // Both loops above have used up everything due in Frame, so the next frame is strictly
        // later and the sweep ends. MaxFrame + 1 stands for nothing left.
        const int32 NextStart = Start == Starts.end() ? MaxFrame + 1 : (*Start)->First;
        const int32 NextEnd = End == Ends.end() ? MaxFrame + 1 : (*End)->Last + 1;
        Frame = std::min(NextStart, NextEnd);
        if (Frame > MaxFrame)
        {
            return Segments;
        }
    }
}

std::vector<FScriptEvent> FInputScript::EventsAt(int32 Frame) const
{
    // Finds the first segment that starts after Frame; the one before it covers Frame. With
    // segments at 0, 120 and 121, frame 120 gets the second with its changes, and frame 50 gets
    // the first with its axis values alone.
    const auto After = std::upper_bound(Segments.begin(), Segments.end(), Frame,
                                        [](int32 Value, const FSegment& Segment) { return Value < Segment.First; });
    // A script that did not come from Parse has no segments, and then every frame is without
    // events.
    if (Frame < 0 || After == Segments.begin())
    {
        return {};
    }
    const FSegment& Segment = *std::prev(After);
    std::vector<FScriptEvent> Events = Frame == Segment.First ? Segment.Changes : std::vector<FScriptEvent>();
    Events.insert(Events.end(), Segment.Axes.begin(), Segment.Axes.end());
    return Events;
}
} // namespace fenwold::cli
