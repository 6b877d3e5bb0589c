// The fenwold program run as a user runs it, on a copy of the repository's project.
#include "ProgramRun.h"
#include "TemporaryProject.h"
#include "TestFiles.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <lodepng.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <utility>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::HasSubstr;
using testing::StartsWith;

// Runs the program as a child process on a project copy held by Temporary. SetUp fills the copy,
// tests add or damage files in it, Run and RunOnProject start the program and collect its status
// and both streams, and the static helpers pick values out of the text. Runs within one test see
// the files that earlier runs left.
class FrontEnd : public testing::Test
{
protected:
    void SetUp() override { Temporary.CopyRepositoryProject(); }

    /** Runs the program in the temporary folder, its standard input off any terminal. */
    FRun Run(std::vector<std::string> Arguments) const
    {
        // Arguments is a copy owned by this call, so it can take the program's path in front and
        // lend its writable strings to execv.
        Arguments.insert(Arguments.begin(), FENWOLD_PROGRAM);
        std::vector<char*> Argv;
        for (std::string& Argument : Arguments)
        {
            // Points into the strings of Arguments, which therefore must stay unchanged until the
            // child has started.
            Argv.push_back(Argument.data());
        }
        // The null pointer marks the end of the list for execv.
        Argv.push_back(nullptr);
        const std::string Out = (Root / "out.txt").string();
        const std::string Err = (Root / "err.txt").string();
        // The argument list and both file names are ready before the fork, so the child only has
        // to redirect its streams, change folder and start the program.
        const pid_t Child = fork();
        if (Child == 0)
        {
            const int In = open("/dev/null", O_RDONLY);
            dup2(In, 0);
            // Opened with truncation, so the file holds this run's output alone even when a loop
            // runs the program many times.
            dup2(open(Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            dup2(open(Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            if (chdir(Root.c_str()) == 0)
            {
                execv(Argv[0], Argv.data());
            }
            // If the folder can't be entered or the program can't be started, the child must not
            // go on as a second copy of the test program. It leaves with 127 and skips exit
            // handlers and buffered output.
            _exit(127);
        }
        int Raw = 0;
        // Waiting first guarantees that the program has finished writing before its output is
        // read.
        waitpid(Child, &Raw, 0);
        // The exit status is meaningful only after a normal exit. A child ended by a signal is
        // reported as -1, which no expected status equals.
        return {WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, ReadAll(Out), ReadAll(Err)};
    }
    FRun RunOnProject(std::vector<std::string> Arguments) const
    {
        // Puts the project before the command, so every such run also has an option ahead of the
        // command word.
        Arguments.insert(Arguments.begin(), {"--project", Project.string()});
        return Run(std::move(Arguments));
    }
    void WritePluginConfig(const std::string& Lines) const
    {
        std::filesystem::create_directories(Project / "Saved/Config/Linux");
        // Overwrites the whole file with one section header and the given lines, which must end
        // with their own newlines. The stream is closed when the statement ends, so the next run
        // finds the text complete.
        std::ofstream(Project / "Saved/Config/Linux/TilloraConfig.ini") << "[/Script/Tillora.GVar]\n" << Lines;
    }
    /** The rest of the summary line that starts with Label ("Turfs:", or a component's name), trimmed. */
    static std::string Field(const std::string& Out, const std::string& Label)
    {
        for (const std::string& Line : Lines(Out))
        {
            const size_t Start = Line.find_first_not_of(' ');
            // A blank line gives npos and is skipped. The comparison covers only the label's
            // length, so the first line that begins with Label is taken.
            if (Start != std::string::npos && Line.compare(Start, Label.size(), Label) == 0)
            {
                std::string Rest = Line.substr(Start + Label.size());
                // Removes the colon and the padding in front of the value. A line with nothing
                // else after its label becomes an empty string, which callers can't tell from a
                // missing line.
                Rest.erase(0, Rest.find_first_not_of(": "));
                return Rest;
            }
        }
        return "";
    }
    /** The summary's first line starts a line, and the line before it, if any, is not blank. */
    static testing::AssertionResult SummaryStandsOnALineOfItsOwn(const std::string& Out)
    {
        const std::vector<std::string> OutLines = Lines(Out);
        // The match must be at the very start of a line. If earlier output was left open, its text
        // would stand in front of "Sample points: " on the same line and the search would find
        // nothing.
        const auto Summary = std::find_if(OutLines.begin(), OutLines.end(),
                                          [](const std::string& Line) { return Line.starts_with("Sample points: "); });
        if (Summary == OutLines.end())
        {
            return testing::AssertionFailure() << "no line starts the summary in\n" << Out;
        }
        // The first test protects std::prev, which has no valid result for the first element. A
        // summary with nothing before it passes.
        if (Summary != OutLines.begin() && std::prev(Summary)->empty())
        {
            return testing::AssertionFailure() << "a blank line before the summary in\n" << Out;
        }
        return testing::AssertionSuccess();
    }
    /** The number of a summary line, or -1. */
    static long Figure(const std::string& Out, const std::string& Label)
    {
        const std::string Text = Field(Out, Label);
        // Reads the leading digits only: "120, 2.000 s" gives 120. The cast is needed because
        // isdigit accepts no negative values other than EOF, and a plain char may be negative.
        return !Text.empty() && std::isdigit(static_cast<unsigned char>(Text[0])) ? std::stol(Text) : -1;
    }

    /** The project sits in a folder of its own inside Root, which holds what a run writes beside it. */
    const FTemporaryProject Temporary{"fenwold-front-", "Project"};
    // Members are initialised in the order they are declared, so Temporary must stay above Root
    // and Project, which take their paths from it.
    const std::filesystem::path Root = Temporary.Root();
    const std::filesystem::path Project = Temporary.Dir();
};

namespace
{
/** One line of fenwold play --trace. */
struct FTraceLine
{
    // The fields stand in the order of the columns that TraceLines reads. A new column needs a
    // place in both.
    int Frame = 0;
    double Time = 0;
    double X = 0, Y = 0, Z = 0;
    // Angles in degrees: the walking test multiplies the yaw by pi/180 before using it.
    double Pitch = 0, Yaw = 0, Roll = 0;
    double CameraX = 0, CameraY = 0, CameraZ = 0;
    std::string Mode;
};

/** The lines of the output that start with a frame number. */
std::vector<FTraceLine> TraceLines(const std::string& Out)
{
    std::vector<FTraceLine> Result;
    for (const std::string& Line : Lines(Out))
    {
        std::istringstream In(Line);
        FTraceLine Trace;
        // The chain stops at the first column that doesn't parse, so the line is kept only if all
        // twelve are there. A summary line such as "Frames: 120" already fails at the frame
        // number, while text after the mode is ignored.
        if (In >> Trace.Frame >> Trace.Time >> Trace.X >> Trace.Y >> Trace.Z >> Trace.Pitch >> Trace.Yaw >>
            Trace.Roll >> Trace.CameraX >> Trace.CameraY >> Trace.CameraZ >> Trace.Mode)
        {
            Result.push_back(Trace);
        }
    }
    return Result;
}

/** How many pixels of the PNG at Path have the colour. */
int PixelsOf(const std::string& Path, std::array<unsigned char, 3> Colour)
{
    std::vector<unsigned char> Rgb;
    unsigned Width = 0;
    unsigned Height = 0;
    // Asks for 8-bit RGB, so the decoder converts to three bytes a pixel whatever the file's own
    // format is. It is an EXPECT because gtest's fatal assertions can't be used in a function that
    // returns a value.
    EXPECT_EQ(lodepng::decode(Rgb, Width, Height, Path, LCT_RGB, 8), 0u);
    int Count = 0;
    for (std::size_t I = 0; I + 2 < Rgb.size(); I += 3)
    {
        // Only an exact match counts, so blended edge pixels are left out.
        Count += Rgb[I] == Colour[0] && Rgb[I + 1] == Colour[1] && Rgb[I + 2] == Colour[2] ? 1 : 0;
    }
    return Count;
}
} // namespace

// The default map with a small field clear of its rocks: the summary, and a picture under the project's
// Saved/Screenshots.
TEST_F(FrontEnd, GenerateFillsTheDefaultMapAndWritesItsPicture)
{
    const FRun Result =
        RunOnProject({"generate", "--set", "topLeftCorner=(X=-200,Y=200)", "--set", "botRightCorner=(X=200,Y=-200)"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    const long Points = Figure(Result.Out, "Sample points");
    EXPECT_GT(Points, 50);
    EXPECT_EQ(Figure(Result.Out, "Turfs"), Points);
    // The three totals follow from 20 blades and one billboard a point: 60 points would give 1200,
    // 60 and 1260.
    EXPECT_EQ(Figure(Result.Out, "grassInstances"), 20 * Points);
    EXPECT_EQ(Figure(Result.Out, "billboardInstaces"), Points);
    EXPECT_EQ(Figure(Result.Out, "all"), 21 * Points);
    EXPECT_THAT(Result.Out, HasSubstr("Time: "));
    EXPECT_GT(Figure(Result.Out, "Peak memory"), 0);
    EXPECT_TRUE(SummaryStandsOnALineOfItsOwn(Result.Out));

    const std::filesystem::path Picture = Field(Result.Out, "Picture:");
    EXPECT_EQ(Picture.parent_path(), Project / "Saved/Screenshots/Linux");
    EXPECT_THAT(ReadAll(Picture), StartsWith("\x89PNG"));
    EXPECT_THAT(Result.Err, HasSubstr("LogTemp: size of array "));
}

TEST_F(FrontEnd, BadInputEndsWithOneLineAndAFailingStatus)
{
    // Line is the beginning of the expected message. The number rows sit beyond type limits: 1e40
    // and -1e39 exceed a float's range of about 3.4e38, 3000000000 exceeds 2147483647, and 1e-50
    // is positive as written but smaller than the smallest float, so it is refused like 0.
    const struct
    {
        std::vector<std::string> Arguments;
        const char* Line;
    } Cases[] = {
        {{"generate", "--set", "noSuchSetting=1"},
         "fenwold: unknown setting 'noSuchSetting' (fenwold --help lists them)"},
        {{"generate", "--set", "grid=()"}, "fenwold: unknown setting 'grid' (fenwold --help lists them)"},
        {{"generate", "--set", "rayLength=far"}, "fenwold: bad value for rayLength: "},
        {{"generate", "--set", "grassShape=Round"}, "fenwold: bad value for grassShape: "},
        {{"generate", "--set", "rayLength"}, "fenwold: --set takes name=value, not 'rayLength'"},
        {{"generate", "--set"}, "fenwold: --set needs a value"},
        {{"grow"}, "fenwold: unknown command 'grow'"},
        {{"generate", "--fast"}, "fenwold: unknown option '--fast'"},
        {{"generate", "--yes", "--no"}, "fenwold: --yes and --no cannot both be given"},
        {{"--yes"}, "fenwold: no command given"},
        {{"play", "--frames", "0"}, "fenwold: --frames takes a whole number from 1 to 1000000, not '0'"},
        {{"play", "--frames", "1000001"}, "fenwold: --frames takes a whole number from 1 to 1000000, not '1000001'"},
        {{"play", "--frames", "ten"}, "fenwold: --frames takes a whole number from 1 to 1000000, not 'ten'"},
        {{"play", "--frames", "5x"}, "fenwold: --frames takes a whole number from 1 to 1000000, not '5x'"},
        {{"play", "--delta-time", "0"}, "fenwold: --delta-time takes seconds above 0 and at most 0.25, not '0'"},
        {{"play", "--delta-time", "0.3"}, "fenwold: --delta-time takes seconds above 0 and at most 0.25, not '0.3'"},
        {{"play", "--delta-time", "nan"}, "fenwold: --delta-time takes seconds above 0 and at most 0.25, not 'nan'"},
        {{"play", "--script"}, "fenwold: --script needs a value"},
        {{"play", "--set", "rayLength=1"}, "fenwold: --set is an option of fenwold generate, not play"},
        {{"--no", "play"}, "fenwold: --no is an option of fenwold generate, not play"},
        {{"generate", "--trace"}, "fenwold: --trace is an option of fenwold play, not generate"},
        {{"play", "generate"}, "fenwold: unknown command 'generate'"},
        {{"generate", "--set", "turfRadius=nan"},
         "fenwold: bad value for turfRadius: \"nan\" is not a finite number in the range of a float"},
        {{"generate", "--set", "turfRadius=infinity"},
         "fenwold: bad value for turfRadius: \"infinity\" is not a finite number in the range of a float"},
        {{"generate", "--set", "turfRadius=1e40"},
         "fenwold: bad value for turfRadius: \"1e40\" is not a finite number in the range of a float"},
        {{"generate", "--set", "turfGrassRadius=-1e39"},
         "fenwold: bad value for turfGrassRadius: \"-1e39\" is not a finite number in the range of a float"},
        {{"generate", "--set", "topLeftCorner=(X=nan,Y=300)"},
         "fenwold: bad value for topLeftCorner: \"(X=nan,Y=300)\": X is not a finite number in the range of a float"},
        {{"generate", "--set", "botRightCorner=(X=1,Y=-1e39)"},
         "fenwold: bad value for botRightCorner: \"(X=1,Y=-1e39)\": Y is not a finite number in the range of a "
         "float"},
        {{"generate", "--set", "rayLength=3000000000"}, "fenwold: bad value for rayLength: \"3000000000\""},
        {{"play", "--delta-time", "1e-50"},
         "fenwold: --delta-time takes seconds above 0 and at most 0.25, not '1e-50'"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        const FRun Result = RunOnProject(Case.Arguments);
        EXPECT_EQ(Result.Status, 2);
        const std::vector<std::string> ErrLines = Lines(Result.Err);
        // Guards the index below. A failure leaves the whole test, so the remaining rows are not
        // tried.
        ASSERT_EQ(ErrLines.size(), 1u) << Result.Err;
        EXPECT_THAT(ErrLines[0], StartsWith(Case.Line));
        EXPECT_EQ(Result.Out, "");
    }
    // The rows share one project, so a picture written by any of them would show up here.
    EXPECT_FALSE(std::filesystem::exists(Project / "Saved/Screenshots"));
}

TEST_F(FrontEnd, AMissingProjectFails)
{
    const FRun Result = Run({"generate", "--project", (Root / "Nowhere").string()});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_THAT(Result.Err, StartsWith("fenwold: no project folder "));
}

TEST_F(FrontEnd, AProjectFolderThatCannotBeLookedAtFailsWithOneLine)
{
    const std::filesystem::path Loop = Root / "loop";
    // A link that points to itself can never be resolved, so looking it up fails with the "too
    // many levels" error.
    std::filesystem::create_symlink(Loop, Loop);
    // A single name of 300 characters is over the usual Linux limit of 255, so the lookup fails
    // before it matters whether the folder exists.
    const std::string Long = (Root / std::string(300, 'a')).string();
    struct FCase
    {
        std::vector<std::string> Arguments;
        std::string Line;
    };
    // A vector, because the permission case is added only under some users. The messages are built
    // at run time since they contain the temporary paths.
    std::vector<FCase> Cases = {
        {{"generate", "--project", Loop.string()},
         "fenwold: cannot open the project folder " + Loop.string() + ": Too many levels of symbolic links\n"},
        {{"generate", "--project", Long}, "fenwold: cannot open the project folder " + Long + ": File name too long\n"},
        {{"play", "--project", Loop.string()},
         "fenwold: cannot open the project folder " + Loop.string() + ": Too many levels of symbolic links\n"},
        {{"generate", "--help", "--project", Long},
         "fenwold: cannot open the project folder " + Long + ": File name too long\n"},
    };
    // Root looks into any folder.
    const std::filesystem::path Locked = Root / "locked";
    // The inner folder has to be made first. Once the permissions are gone, an ordinary user can't
    // create or reach anything inside.
    std::filesystem::create_directories(Locked / "Project");
    std::filesystem::permissions(Locked, std::filesystem::perms::none);
    if (geteuid() != 0)
    {
        const std::string Inside = (Locked / "Project").string();
        Cases.push_back({{"generate", "--project", Inside},
                         "fenwold: cannot open the project folder " + Inside + ": Permission denied\n"});
    }
    for (const FCase& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        const FRun Result = Run(Case.Arguments);
        EXPECT_EQ(Result.Status, 1);
        // Compares all of standard error, newline included, so one extra line would fail. The row
        // with --help shows that asking for help doesn't hide an unusable project.
        EXPECT_EQ(Result.Err, Case.Line);
    }
    // Gives the owner access again so that the folder can be listed and deleted. The loop uses
    // only EXPECT checks for this reason: an ASSERT would return from the test before this line.
    std::filesystem::permissions(Locked, std::filesystem::perms::owner_all);
}

TEST_F(FrontEnd, HelpListsEverySettingWithItsDefault)
{
    const FRun Result = RunOnProject({"--help"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_THAT(Result.Out, StartsWith("Usage: fenwold generate"));
    for (const char* Setting : {"topLeftCorner", "botRightCorner", "adaptiveSampling", "pictureName", "renderPart",
                                "grassShape", "rayLength", "turfRadius", "numOfBladesWithinTurf"})
    {
        EXPECT_THAT(Result.Out, HasSubstr(std::string("  ") + Setting + " ")) << Setting;
    }
    // The spaces may vary in number, but the newline right after 30 means the default must end
    // there.
    EXPECT_THAT(Result.Out, testing::ContainsRegex("turfRadius +float +30\n"));
    EXPECT_THAT(Result.Out, Not(HasSubstr("grid")));
}

TEST_F(FrontEnd, GenerateHelpMarksTheSettingsThatChangeNothing)
{
    const FRun Result = RunOnProject({"generate", "--help"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    int Marked = 0;
    for (const std::string& Line : Lines(Result.Out))
    {
        Marked += Line.ends_with("(changes nothing: no operation reads it)") ? 1 : 0;
    }
    // Equals the number of names listed below. Marking one more setting, or losing a mark, changes
    // the count, so both places must be updated together.
    EXPECT_EQ(Marked, 7);
    for (const char* Setting : {"addFlowers", "flower", "minFlowerAmount", "maxFlowerAmount", "innerFlowerRadius",
                                "spawnWeight", "overridePrevious"})
    {
        // The doubled backslashes make the parentheses plain characters in the regular expression
        // instead of a group.
        EXPECT_THAT(Result.Out, testing::ContainsRegex(std::string("\n  ") + Setting +
                                                       " .*\\(changes nothing: no operation reads it\\)\n"))
            << Setting;
    }
}

TEST_F(FrontEnd, PlayRefusesABadScriptBeforeStartingAnything)
{
    const std::string Bad = (Root / "bad.txt").string();
    // The fault is on the third line, after a comment and a valid line. The expected ":3:"
    // therefore also proves that comment lines are counted.
    std::ofstream(Bad) << "# walk, then jump\n0-59 W\n60 Jump\n";
    const std::string Missing = (Root / "missing.txt").string();
    const struct
    {
        std::string Script;
        std::string Line;
    } Cases[] = {
        {Bad, "fenwold: " + Bad + ":3: unknown key 'Jump'\n"},
        {Missing, "fenwold: cannot read the input script " + Missing + "\n"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Script);
        const FRun Result = RunOnProject({"play", "--script", Case.Script, "--trace"});
        EXPECT_EQ(Result.Status, 2);
        EXPECT_EQ(Result.Err, Case.Line);
        EXPECT_EQ(Result.Out, "");
    }
    // Stricter than looking for a picture: the bad script must be refused before the Saved folder
    // itself is created.
    EXPECT_FALSE(std::filesystem::exists(Project / "Saved"));
}

// The project's game mode spawns its character at the map's player start; it walks forward, jumps on the way and
// lands, and the picture shows its path.
TEST_F(FrontEnd, PlayWalksTheCharacterJumpsAndDrawsItsPath)
{
    const std::string Script = (Root / "walk.txt").string();
    // W is held for frames 0 to 89, which is 1.5 seconds at 60 frames a second, and the space bar
    // for frames 20 to 24. The last line names frame 119 without a key, which stretches the run to
    // 120 frames and leaves time to stop and land.
    std::ofstream(Script) << "0-89 W  # a second and a half forward\n20-24 SpaceBar\n119\n";
    const FRun Result = RunOnProject({"play", "--script", Script, "--trace"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;

    const std::vector<FTraceLine> Trace = TraceLines(Result.Out);
    // The fixed indexes 19 and 30 below are valid only with a full trace, so a wrong length ends
    // the test here.
    ASSERT_EQ(Trace.size(), 120u) << Result.Out;
    EXPECT_EQ(Trace.front().Frame, 0);
    // 120 frames of 1/60 second make 2.0, so the time on a line includes its own frame. Counting
    // from the frame's start would give 119/60, about 1.983, and miss the tolerance.
    EXPECT_NEAR(Trace.back().Time, 2.0, 1e-3);
    // std::acos(-1.0) is pi, so this turns degrees into the radians that cos and sin take.
    const double Yaw = Trace.front().Yaw * std::acos(-1.0) / 180;
    // Projects the movement onto the direction faced at the start, so the check holds whichever
    // way the player start points. At a yaw of 90 degrees only the change in Y would count.
    const double Forward =
        (Trace.back().X - Trace.front().X) * std::cos(Yaw) + (Trace.back().Y - Trace.front().Y) * std::sin(Yaw);
    EXPECT_GT(Forward, 500);
    // Frame 19 is the last one before the space bar goes down, and frame 30 comes after its
    // release at 24, while the character is still in the air.
    EXPECT_EQ(Trace[19].Mode, "Walking");
    EXPECT_EQ(Trace[30].Mode, "Falling");
    // Compares the highest point of the whole run with the height just before the jump, so the
    // frame of the peak need not be known.
    EXPECT_GT(std::max_element(Trace.begin(), Trace.end(), [](auto& A, auto& B) { return A.Z < B.Z; })->Z,
              Trace[19].Z + 100);
    EXPECT_EQ(Trace.back().Mode, "Walking");
    const FTraceLine& Last = Trace.back();
    EXPECT_GT(std::hypot(Last.CameraX - Last.X, Last.CameraY - Last.Y), 100) << "the camera sits on a boom";

    // The frame time is 1/60 second rounded to six decimals, the value used when no --delta-time
    // is given.
    EXPECT_EQ(Field(Result.Out, "Frames"), "120, 2.000 s at 0.016667 s a frame");
    EXPECT_EQ(Field(Result.Out, "Jumps"), "1");
    EXPECT_EQ(Field(Result.Out, "Landings"), "1");
    EXPECT_GT(Figure(Result.Out, "Ground distance"), 500);
    const std::filesystem::path Picture = Field(Result.Out, "Picture:");
    EXPECT_EQ(Picture.parent_path(), Project / "Saved/Screenshots/Linux");
    // Yellow must cover more than 100 pixels, while one pixel is enough for cyan and for magenta.
    // The colours have to match exactly, so changing them in the drawing breaks these checks.
    EXPECT_GT(PixelsOf(Picture.string(), {255, 255, 0}), 100);
    EXPECT_GT(PixelsOf(Picture.string(), {0, 255, 255}), 0);
    EXPECT_GT(PixelsOf(Picture.string(), {255, 0, 255}), 0);
}

TEST_F(FrontEnd, PlayNeedsTheGameModeTheProjectNames)
{
    // The first row leaves the game mode out altogether, the second names a class that doesn't
    // exist. Each has its own message.
    const struct
    {
        const char* Setting;
        const char* Line;
    } Cases[] = {
        {"", "fenwold: the project names no game mode (GlobalDefaultGameMode in Config/DefaultEngine.ini)\n"},
        {"GlobalDefaultGameMode=/Script/Fenwold.NoSuchGameMode\n",
         "fenwold: cannot load the game mode class /Script/Fenwold.NoSuchGameMode\n"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        // This replaces the copied file completely, so the default map has to be written again
        // beside the setting under test. The stream closes at the end of the statement, before the
        // program starts.
        std::ofstream(Project / "Config/DefaultEngine.ini")
            << "[/Script/EngineSettings.GameMapsSettings]\nGameDefaultMap=/Game/Maps/Meadow\n"
            << Case.Setting;
        const FRun Result = RunOnProject({"play", "--frames", "1"});
        // A project that can't be played gives 1, like a missing project folder, whereas bad
        // arguments give 2. HasSubstr below allows other text on standard error.
        EXPECT_EQ(Result.Status, 1);
        EXPECT_THAT(Result.Err, HasSubstr(Case.Line));
        EXPECT_EQ(Result.Out, "");
    }
}

TEST_F(FrontEnd, PlayHelpDescribesTheOptionsAndTheScriptFormat)
{
    const FRun Play = RunOnProject({"play", "--help"});
    ASSERT_EQ(Play.Status, 0) << Play.Err;
    EXPECT_THAT(Play.Out, StartsWith("Usage: fenwold play [--script FILE] [--frames N] [--delta-time SECONDS]"));
    for (const char* Text : {"--trace", "<first>[-<last>|+] <Key>[=<value>] ...", "Touch1=(640,360)", "MouseX=1.5",
                             "Scripts/MeadowWalk.txt", "from -10000 to 10000", "from -1 to 1"})
    {
        EXPECT_THAT(Play.Out, HasSubstr(Text));
    }
    // turfRadius belongs to generate, so its presence would mean that the help for play also lists
    // the generate settings.
    EXPECT_THAT(Play.Out, Not(HasSubstr("turfRadius")));

    const FRun All = RunOnProject({"--help"});
    EXPECT_THAT(All.Out, HasSubstr("\n       fenwold play [--script FILE]"));
    EXPECT_THAT(All.Out, HasSubstr("<first>[-<last>|+] <Key>[=<value>] ..."));
}

// Above the instance limit the request asks; --yes and --no answer, and nobody to ask means No.
TEST_F(FrontEnd, TheAnswerOptionsAnswerTheInstanceLimitQuestion)
{
    // With the same corners the generate test gets more than 50 sample points, so a limit of 10 is
    // sure to be exceeded.
    WritePluginConfig("maxInstanceLimitLT=10\n");
    const struct
    {
        const char* Answer;
        bool bSpawned;
    } Cases[] = {{"--yes", true}, {"--no", false}, {nullptr, false}};
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Answer ? Case.Answer : "no answer");
        std::vector<std::string> Arguments = {"generate", "--set", "topLeftCorner=(X=-200,Y=200)", "--set",
                                              "botRightCorner=(X=200,Y=-200)"};
        if (Case.Answer)
        {
            Arguments.push_back(Case.Answer);
        }
        const FRun Result = RunOnProject(Arguments);
        ASSERT_EQ(Result.Status, 0) << Result.Err;
        // The warning is expected in all three rows, even with --yes, so the option answers the
        // question but doesn't silence it.
        EXPECT_THAT(Result.Err, HasSubstr("Warning: Exceeding limit of 10 objects."));
        const long Points = Figure(Result.Out, "Sample points");
        EXPECT_GT(Points, 5);
        // Refusing is not an error: the status stays 0 and the sample points are still counted,
        // but no turf is placed.
        EXPECT_EQ(Figure(Result.Out, "Turfs"), Case.bSpawned ? Points : 0);
    }
}

// What the library prints may stop mid-line; the summary still starts a line of its own, with no blank line before
// it when nothing was left open.
TEST_F(FrontEnd, TheSummaryStartsALineOfItsOwnAfterAnImageThatCannotBeDecoded)
{
    const std::string Png = ReadAll(Project / "Content/Textures/snow_tigerG.png");
    // Three ways for an image to be unreadable: no bytes at all, only the first 100 bytes of the
    // shipped picture, and plain text. Bytes is a std::string because a PNG contains zero bytes,
    // which would cut a C string short.
    const struct
    {
        const char* Name;
        std::string Bytes;
    } Cases[] = {
        {"empty", ""},
        {"truncated", Png.substr(0, 100)},
        {"text", "not a picture\n"},
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Name);
        // The file gets the .png ending here, while pictureName below is given without it. Binary
        // mode keeps the bytes as they are.
        std::ofstream(Project / "Content/Textures" / (std::string(Case.Name) + ".png"), std::ios::binary) << Case.Bytes;
        const FRun Result = RunOnProject({"generate", "--set", "adaptiveSampling=true", "--set",
                                          std::string("pictureName=") + Case.Name, "--set",
                                          "topLeftCorner=(X=-200,Y=200)", "--set", "botRightCorner=(X=200,Y=-200)"});
        EXPECT_EQ(Result.Status, 0) << Result.Err;
        EXPECT_TRUE(SummaryStandsOnALineOfItsOwn(Result.Out));
        // Expects a real 0, not just the absence of points: if the line were missing, Figure would
        // return -1 and the check would fail.
        EXPECT_EQ(Figure(Result.Out, "Sample points"), 0);
        EXPECT_EQ(Figure(Result.Out, "Turfs"), 0);
    }
}

// With the density image the project ships, density-driven sampling works out of the box.
TEST_F(FrontEnd, TheShippedDensityImageDrivesAdaptiveSampling)
{
    const FRun Result = RunOnProject({"generate", "--set", "adaptiveSampling=true", "--set",
                                      "topLeftCorner=(X=-300,Y=300)", "--set", "botRightCorner=(X=300,Y=-300)"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_GT(Figure(Result.Out, "Turfs"), 20);
    // Shows that the picture was really opened and measured, since its size appears in the output.
    EXPECT_THAT(Result.Out, HasSubstr("width is 1024.000000 and height is 1024.000000"));
    EXPECT_TRUE(SummaryStandsOnALineOfItsOwn(Result.Out));
    EXPECT_THAT(Result.Err, Not(HasSubstr("Image not found")));
}
