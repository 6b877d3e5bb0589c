// An input script: the keys held, the analog values and the touches of a play run, frame by frame.
//
// One line per frame range; '#' starts a comment, blank lines are skipped:
//
//   <first>[-<last>|+] <Key>[=<value>] ...
//
//   0-119    W                 frames 0 to 119 (both included): W held
//   120      SpaceBar          frame 120 alone
//   300+     W D               frame 300 to the end of the run: W and D held
//   200-235  MouseX=1.5        the mouse moves 1.5 to the right in each of those frames
//   0-59     Gamepad_LeftY=-1  the stick held at -1; 0 is sent on the first frame it is let go
//   400-402  Touch1=(640,360)  a finger on the screen at (640, 360); without a location at (0, 0)
//   599                        no key: the run is at least 600 frames long
//
// Frames count from 0 to MaxFrame. Keys are the engine's key names (EKeys), in any case. A button key takes no
// value: it is pressed on the first frame it is held and released on the first frame it is not. An analog key
// (MouseX, MouseY, Gamepad_LeftX/LeftY/RightX/RightY) needs one: a mouse axis's is that frame's movement (at most
// MaxMouseMovement either way), a stick's is held (from -1 to 1). A touch (Touch1 to Touch10) begins on the first
// frame it is held, moves when its location changes and ends on the first frame it is not. Ranges may overlap: the
// keys held add up, but one key with two values (or a touch with two locations) in one frame is an error.
#pragma once

#include "CoreMinimal.h"
#include "InputCoreTypes.h"

#include <optional>
#include <string>
#include <vector>

namespace fenwold::cli
{
enum class EScriptEvent
{
    Pressed,
    Released,
    /** An analog key's value for the frame. */
    Axis,
    TouchBegan,
    TouchMoved,
    TouchEnded,
};

struct FScriptEvent
{
    EScriptEvent Kind = EScriptEvent::Pressed;
    FKey Key;
    /** Axis: the value. */
    float Value = 0.f;
    /** Touches: the screen location. */
    FVector2D Location;

    friend bool operator==(const FScriptEvent&, const FScriptEvent&) = default;
};

class FInputScript
{
public:
    /** The last frame a script may name. */
    static constexpr int32 MaxFrame = 999999;
    /** The largest movement a mouse axis may take in one frame, either way. */
    static constexpr float MaxMouseMovement = 10000.f;

    /** The script in Text, or nothing with Error "<SourceName>:<line>: <what is wrong>" for its first bad line. */
    static std::optional<FInputScript> Parse(const std::string& Text, const std::string& SourceName,
                                             std::string& Error);
    /** Parse of the file at Path, named as given; nothing with Error when it cannot be read. */
    static std::optional<FInputScript> Load(const std::string& Path, std::string& Error);

    /** One past the last frame a line names (the first of an open range); 0 when no line names one. */
    int32 GetLength() const { return Length; }

    /** The events that turn the previous frame's input into Frame's (nothing is held before frame 0): first for the
     *  keys let go (releases, touch ends, sticks back to 0), then presses and touches, then axis values; each group
     *  in key-name order. */
    std::vector<FScriptEvent> EventsAt(int32 Frame) const;

private:
    struct FHeldKey
    {
        FKey Key;
        /** The key's name, which orders the events of a frame. */
        std::string Name;
        std::optional<float> Value;
        std::optional<FVector2D> Location;
    };
    struct FRange
    {
        int32 First = 0;
        /** Inclusive; MaxFrame for an open range. */
        int32 Last = 0;
        int32 Line = 0;
        std::vector<FHeldKey> Keys;
    };
    /** Frames from First on whose input stays as it is in First, up to the next segment. */
    struct FSegment
    {
        int32 First = 0;
        /** Sent in First alone: the keys let go, then presses and touches. */
        std::vector<FScriptEvent> Changes;
        /** Sent in every frame of the segment: the analog values held. */
        std::vector<FScriptEvent> Axes;
    };
    class FParser;

    /** The segments of the ranges, in frame order, the first at frame 0. */
    static std::vector<FSegment> Segment(const std::vector<FRange>& Ranges);

    std::vector<FSegment> Segments;
    int32 Length = 0;
};

/** A mouse axis: its value is one frame's movement, not held. */
bool IsMouseAxis(const FKey& Key);
/** A gamepad button or stick (the engine's bGamepad for its events). */
bool IsGamepadKey(const FKey& Key);
} // namespace fenwold::cli
