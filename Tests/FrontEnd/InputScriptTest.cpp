// Input scripts: the lines they accept, the errors they report and the events they send frame by frame.
#include "InputScript.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace fenwold::cli;

namespace
{
// Passes walk.txt as the file name, so each message expected below starts with that name and a
// line number.
std::optional<FInputScript> Parse(const std::string& Text, std::string& Error)
{
    return FInputScript::Parse(Text, "walk.txt", Error);
}

// Builds an expected event. A button carries neither value nor location, so both default to zero,
// and a match with what EventsAt returns needs those fields to be zero there too.
FScriptEvent Event(EScriptEvent Kind, const FKey& Key, float Value = 0.f, FVector2D Location = FVector2D())
{
    return {Kind, Key, Value, Location};
}

// Turns a frame's events into text for a failure message, one per line and in the order received,
// since the tests compare order as well as content. The kind appears as the number behind the
// enumerator.
std::string Describe(const std::vector<FScriptEvent>& Events)
{
    std::string Text;
    for (const FScriptEvent& E : Events)
    {
        Text += std::to_string(static_cast<int>(E.Kind)) + " " + E.Key.ToString().ToStdString() + " " +
                std::to_string(E.Value) + " (" + std::to_string(E.Location.X) + "," + std::to_string(E.Location.Y) +
                ")\n";
    }
    return Text;
}
} // namespace

TEST(InputScript, AcceptsRangesKeysValuesAndComments)
{
    // The rows include near misses of the conflict rules. MouseX may change from 1 to 2 because
    // 0-10 and 11-20 share no frame, and a bare Touch1 in frame 5 does not clash with the location
    // 0-20 gives it. The last row sits exactly on the axis limits, while touch coordinates as
    // large as 3e38 pass.
    const struct
    {
        const char* Text;
        // The last frame named plus one, whatever the order of the lines: 4-7 gives 8. An open
        // range counts by its first frame alone, so 10+ gives 11.
        int32 Length;
    } Cases[] = {
        {"", 0},
        {"# nothing but a comment\n\n   \t\n", 0},
        {"0 W", 1},
        {"3-5 w d   # keys in any case, a comment after them", 6},
        {"10+ SpaceBar", 11},
        {"2 MouseX=1.5 MouseY=-2 Gamepad_RightX=+0.25 Gamepad_LeftY=1e-1", 3},
        {"4-7 Touch1 Touch2=(640,360) touch10=(-1.5,2e2)", 8},
        {"599", 600},
        {"0-9 W\r\n5-20 W A\r\n", 21},
        {"0-10 MouseX=1\n11-20 MouseX=2\n0-20 Touch1=(1,1)\n5 Touch1 W", 21},
        {"0 MouseX=10000 MouseY=-10000 Gamepad_LeftX=1 Gamepad_RightY=-1 Touch1=(3e38,-3e38)", 1},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        std::string Error;
        const std::optional<FInputScript> Script = Parse(Case.Text, Error);
        // Fatal, because the next line dereferences the script; the message says why the row was
        // refused.
        ASSERT_TRUE(Script) << Error;
        EXPECT_EQ(Script->GetLength(), Case.Length);
    }
}

TEST(InputScript, NamesTheFileAndLineOfTheFirstBadLine)
{
    const struct
    {
        const char* Text;
        const char* Error;
    } Cases[] = {
        {"x W", "walk.txt:1: bad frame range 'x' (write <first>, <first>-<last> or <first>+)"},
        {"-3 W", "walk.txt:1: bad frame range '-3' (write <first>, <first>-<last> or <first>+)"},
        {"3- W", "walk.txt:1: bad frame range '3-' (write <first>, <first>-<last> or <first>+)"},
        {"3-5+ W", "walk.txt:1: bad frame range '3-5+' (write <first>, <first>-<last> or <first>+)"},
        {"1.5 W", "walk.txt:1: bad frame range '1.5' (write <first>, <first>-<last> or <first>+)"},
        {"W 1", "walk.txt:1: bad frame range 'W' (write <first>, <first>-<last> or <first>+)"},
        {"5-3 W", "walk.txt:1: the range 5-3 ends before it starts"},
        {"1000000 W", "walk.txt:1: frame 1000000 is beyond the last frame a script may name (999999)"},
        {"0-99999999999999999999 W",
         "walk.txt:1: frame 99999999999999999999 is beyond the last frame a script may name (999999)"},
        {"# a comment\n\n1 Foo", "walk.txt:3: unknown key 'Foo'"},
        {"1 W=1", "walk.txt:1: W is a button and takes no value"},
        {"1 MouseX", "walk.txt:1: MouseX needs a value (MouseX=<number>)"},
        {"1 mousey=fast", "walk.txt:1: bad value 'fast' for MouseY (a number)"},
        {"1 MouseX=", "walk.txt:1: bad value '' for MouseX (a number)"},
        {"1 Gamepad_LeftX=inf", "walk.txt:1: bad value 'inf' for Gamepad_LeftX (a number)"},
        {"1 MouseX=3e38", "walk.txt:1: bad value '3e38' for MouseX (a number from -10000 to 10000)"},
        {"1 mousey=-10000.5", "walk.txt:1: bad value '-10000.5' for MouseY (a number from -10000 to 10000)"},
        {"1 Gamepad_RightX=1.01", "walk.txt:1: bad value '1.01' for Gamepad_RightX (a number from -1 to 1)"},
        {"1 Gamepad_LeftY=-3e38", "walk.txt:1: bad value '-3e38' for Gamepad_LeftY (a number from -1 to 1)"},
        {"1 Touch1=(1,2", "walk.txt:1: bad location '(1,2' for Touch1 (write Touch1=(x,y))"},
        {"1 Touch1=(1;2)", "walk.txt:1: bad location '(1;2)' for Touch1 (write Touch1=(x,y))"},
        {"1 Touch1=3", "walk.txt:1: bad location '3' for Touch1 (write Touch1=(x,y))"},
        {"1 W S w", "walk.txt:1: W is named twice"},
        {"0-10 MouseX=1\n5 W MouseX=2", "walk.txt:2: MouseX has two values in frame 5 (the other on line 1)"},
        {"20+ Touch1=(1,1)\n# the same finger\n0-30 Touch1=(2,2)",
         "walk.txt:3: Touch1 has two locations in frame 20 (the other on line 1)"},
        {"10-19 MouseX=1\n0-4 Gamepad_LeftX=1\n5-9 MouseX=1 Gamepad_LeftX=1\n0-30 Gamepad_LeftX=0 MouseX=0",
         "walk.txt:4: MouseX has two values in frame 10 (the other on line 1)"},
        {"0-4 MouseX=1\n6-9 MouseX=1\n20-29 MouseX=1\n5 MouseX=1\n5-25 W MouseX=2",
         "walk.txt:5: MouseX has two values in frame 6 (the other on line 2)"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Text);
        // A new string for each row, so a message left by the row before cannot satisfy the
        // comparison.
        std::string Error;
        EXPECT_FALSE(Parse(Case.Text, Error));
        EXPECT_EQ(Error, Case.Error);
    }
}

TEST(InputScript, LoadsAFileAndSaysWhenItCannot)
{
    std::string Error;
    const std::optional<FInputScript> Walk = FInputScript::Load(FENWOLD_DEFAULT_SCRIPT, Error);
    ASSERT_TRUE(Walk) << Error;
    // Together the two bounds keep the default script between 361 and 600 frames; an edit that
    // moves it outside them fails here.
    EXPECT_GT(Walk->GetLength(), 6 * 60);
    EXPECT_LE(Walk->GetLength(), 10 * 60);

    EXPECT_FALSE(FInputScript::Load("/nonexistent/walk.txt", Error));
    // A file that cannot be read is reported by its path alone, without the line number a parse
    // error has.
    EXPECT_EQ(Error, "cannot read the input script /nonexistent/walk.txt");
}

TEST(InputScript, LoadsAnEmptyFileAsAScriptWithoutInput)
{
    const std::filesystem::path Empty = std::filesystem::path(testing::TempDir()) / "empty-walk.txt";
    // The braces make this a temporary stream, which creates the file and closes it at once with
    // no bytes in it. With parentheses the statement would declare a variable named Empty instead.
    std::ofstream{Empty};
    std::string Error;
    const std::optional<FInputScript> Script = FInputScript::Load(Empty.string(), Error);
    // Removed before the assertions, so a failing one leaves no file behind. The script has to
    // answer the calls below without its file.
    std::filesystem::remove(Empty);
    ASSERT_TRUE(Script) << Error;
    EXPECT_EQ(Script->GetLength(), 0);
    // Frame 0 is already past the end of a script of length 0, and asking for it gives an empty
    // list.
    EXPECT_TRUE(Script->EventsAt(0).empty());

    // A directory exists but holds no text to read, and must give the same message as a missing
    // file.
    EXPECT_FALSE(FInputScript::Load(testing::TempDir(), Error));
    EXPECT_EQ(Error, "cannot read the input script " + testing::TempDir());
}

// Buttons: a press on the first frame held, a release on the first frame not. Mouse axes: a value in each frame
// that has one. Sticks: held values, then 0. Touches: begin, move when the location changes, end.
TEST(InputScript, SendsTheChangesOfEachFrame)
{
    std::string Error;
    const std::optional<FInputScript> Script = Parse("0-2 W\n"
                                                     "1 SpaceBar\n"
                                                     "1-2 MouseX=2\n"
                                                     "0-1 Gamepad_LeftY=-1\n"
                                                     "2 Touch1=(10,20)\n"
                                                     "3 touch1\n",
                                                     Error);
    ASSERT_TRUE(Script) << Error;
    using enum EScriptEvent;
    // One entry per frame, in the exact order sent, which is not the order of the script's lines.
    // In frame 2 the stick goes back to 0 and SpaceBar is released, while MouseX repeats its
    // unchanged 2. In frame 3 touch1 has no location, so the finger moves from (10,20) to (0,0).
    const std::vector<std::vector<FScriptEvent>> Expected = {
        {Event(Pressed, EKeys::W), Event(Axis, EKeys::Gamepad_LeftY, -1.f)},
        {Event(Pressed, EKeys::SpaceBar), Event(Axis, EKeys::Gamepad_LeftY, -1.f), Event(Axis, EKeys::MouseX, 2.f)},
        {Event(Axis, EKeys::Gamepad_LeftY, 0.f), Event(Released, EKeys::SpaceBar),
         Event(TouchBegan, EKeys::Touch1, 0.f, FVector2D(10, 20)), Event(Axis, EKeys::MouseX, 2.f)},
        {Event(Released, EKeys::W), Event(TouchMoved, EKeys::Touch1)},
        {Event(TouchEnded, EKeys::Touch1)},
        {},
    };
    for (int32 Frame = 0; Frame < static_cast<int32>(Expected.size()); ++Frame)
    {
        SCOPED_TRACE(Frame);
        const std::vector<FScriptEvent> Events = Script->EventsAt(Frame);
        EXPECT_EQ(Events, Expected[Frame]) << Describe(Events);
    }
    // The last frame with input is 3, so the length is 4, yet the touch ends in frame 4. Whoever
    // plays a script must also ask for the frame numbered by its length, or what was held last is
    // not let go.
    EXPECT_EQ(Script->GetLength(), 4);
}

// Overlapping ranges add up: a key held by two lines is pressed once and released when the last lets it go.
TEST(InputScript, OverlappingRangesHoldAKeyOnce)
{
    std::string Error;
    // W is held over 0-5 by the first two lines and D from 2 on by the last two. Frame 4 is silent
    // although the first line ended at 3, and frame 6 releases W only, since D passes from 2-5 to
    // 6+ without a gap.
    const std::optional<FInputScript> Script = Parse("0-3 W\n2-5 W D\n6+ D\n", Error);
    ASSERT_TRUE(Script) << Error;
    EXPECT_EQ(Script->EventsAt(0), std::vector<FScriptEvent>{Event(EScriptEvent::Pressed, EKeys::W)});
    EXPECT_EQ(Script->EventsAt(2), std::vector<FScriptEvent>{Event(EScriptEvent::Pressed, EKeys::D)});
    EXPECT_TRUE(Script->EventsAt(3).empty());
    EXPECT_TRUE(Script->EventsAt(4).empty());
    EXPECT_EQ(Script->EventsAt(6), std::vector<FScriptEvent>{Event(EScriptEvent::Released, EKeys::W)});
    // An open range is not let go, not even at the last frame a script may name.
    EXPECT_TRUE(Script->EventsAt(FInputScript::MaxFrame).empty());
    EXPECT_EQ(Script->GetLength(), 7);
}

// The same range on every line, as a generated script may have it: read at once, and W held by all of them is
// pressed once and let go once.
TEST(InputScript, ReadsAHundredThousandOverlappingLines)
{
    std::string Text;
    // Each line covers 999999 frames, so visiting them one by one would take about 100 billion
    // steps. Parsing therefore has to work on ranges, not on single frames.
    for (int Line = 0; Line < 100000; ++Line)
    {
        Text += "0-999998 W\n";
    }
    std::string Error;
    const std::optional<FInputScript> Script = Parse(Text, Error);
    ASSERT_TRUE(Script) << Error;
    EXPECT_EQ(Script->GetLength(), 999999);
    EXPECT_EQ(Script->EventsAt(0), std::vector<FScriptEvent>{Event(EScriptEvent::Pressed, EKeys::W)});
    EXPECT_TRUE(Script->EventsAt(500000).empty());
    // The ranges stop at 999998 so that the release falls on 999999, the highest frame a script
    // may name.
    EXPECT_EQ(Script->EventsAt(999999), std::vector<FScriptEvent>{Event(EScriptEvent::Released, EKeys::W)});
}
