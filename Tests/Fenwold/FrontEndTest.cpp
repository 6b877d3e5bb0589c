// The fenwold program run as a user runs it, on a copy of the repository's project.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <utility>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

using testing::HasSubstr;
using testing::StartsWith;

namespace
{
// Holds what is left of one finished child process: how it ended and everything it wrote to each
// stream. The streams stay separate so that a test can demand a message on one and silence on the
// other.
struct FRun
{
    // An exit status lies between 0 and 255, so -1 can't be mistaken for one. Run also returns it
    // for a child that did not exit by itself, such as one killed by a signal.
    int Status = -1;
    std::string Out;
    std::string Err;
};

// Reads the bytes unchanged, which the check of a picture's signature relies on. A file that can't
// be opened gives an empty string, the same as an empty file.
std::string ReadAll(const std::filesystem::path& Path)
{
    std::ifstream In(Path, std::ios::binary);
    std::stringstream Buffer;
    Buffer << In.rdbuf();
    return Buffer.str();
}

// Splits on newlines and drops them. A closing newline adds no empty entry, but a blank line
// inside the text does: "a\n\nb\n" gives "a", "" and "b", and empty text gives no lines at all.
std::vector<std::string> Lines(const std::string& Text)
{
    std::vector<std::string> Result;
    std::istringstream In(Text);
    for (std::string Line; std::getline(In, Line);)
    {
        Result.push_back(Line);
    }
    return Result;
}
} // namespace

// Gives each test its own temporary folder with a project copy in it. Tests prepare files there,
// start the program through Run or RunOnProject, then read the summary with Field and Figure.
// Nothing is shared between tests, but runs inside one test share the same project.
class FrontEnd : public testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs this writable string, and
        // Pattern holds the real folder name only after the call.
        std::string Pattern = (std::filesystem::temp_directory_path() / "fenwold-front-XXXXXX").string();
        ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
        Root = Pattern;
        Project = Root / "Project";
        // The variable must name the repository's folder. It is checked before use because a path
        // can't be built from a null pointer, and a failed assertion here keeps the test body from
        // running.
        const char* Source = std::getenv("FENWOLD_SOURCE_DIR");
        ASSERT_NE(Source, nullptr);
        std::filesystem::create_directories(Project);
        std::filesystem::copy_file(std::filesystem::path(Source) / "Fenwold.uproject", Project / "Fenwold.uproject");
        // Only these two folders are copied, so a Saved folder in the repository never reaches the
        // copy. The tests that look for Saved/Screenshots depend on starting without it.
        for (const char* Folder : {"Config", "Content"})
        {
            std::filesystem::copy(std::filesystem::path(Source) / Folder, Project / Folder,
                                  std::filesystem::copy_options::recursive);
        }
    }
    void TearDown() override { std::filesystem::remove_all(Root); }

    /** Runs the program in the temporary folder, its standard input off any terminal. */
    FRun Run(std::vector<std::string> Arguments) const
    {
        // The program's path becomes Argv[0], which execv below uses both as the file to start and
        // as the first argument.
        Arguments.insert(Arguments.begin(), FENWOLD_PROGRAM);
        std::vector<char*> Argv;
        for (std::string& Argument : Arguments)
        {
            // These pointers refer to the strings inside Arguments, so the vector must not grow or
            // change from here until the child has started.
            Argv.push_back(Argument.data());
        }
        // execv finds the end of the argument list by this null pointer.
        Argv.push_back(nullptr);
        const std::string Out = (Root / "out.txt").string();
        const std::string Err = (Root / "err.txt").string();
        const pid_t Child = fork();
        if (Child == 0)
        {
            const int In = open("/dev/null", O_RDONLY);
            dup2(In, 0);
            // Truncating means that each run replaces the output of the one before, so a second
            // run in the same test can't show leftovers of the first.
            dup2(open(Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
            dup2(open(Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
            if (chdir(Root.c_str()) == 0)
            {
                execv(Argv[0], Argv.data());
            }
            // Reached only when chdir or execv fails. _exit ends the copied process without
            // running the test program's exit handlers or flushing its buffers a second time, and
            // the test sees status 127.
            _exit(127);
        }
        int Raw = 0;
        // The files are read only after the child has ended, when its output is complete.
        waitpid(Child, &Raw, 0);
        return {WIFEXITED(Raw) ? WEXITSTATUS(Raw) : -1, ReadAll(Out), ReadAll(Err)};
    }
    FRun RunOnProject(std::vector<std::string> Arguments) const
    {
        // The project goes in front of the caller's arguments, so {"grow"} runs as --project, the
        // folder, grow. Tests that name another project call Run directly.
        Arguments.insert(Arguments.begin(), {"--project", Project.string()});
        return Run(std::move(Arguments));
    }
    void WritePluginConfig(const std::string& Lines) const
    {
        // Creates or replaces the file, so a second call drops the earlier settings. The temporary
        // stream closes at the end of its statement, which puts the text on disk before a later
        // run reads it.
        std::filesystem::create_directories(Project / "Saved/Config/Linux");
        std::ofstream(Project / "Saved/Config/Linux/TilloraConfig.ini") << "[/Script/Tillora.GVar]\n" << Lines;
    }
    /** The rest of the summary line that starts with Label ("Turfs:", or a component's name), trimmed. */
    static std::string Field(const std::string& Out, const std::string& Label)
    {
        for (const std::string& Line : Lines(Out))
        {
            const size_t Start = Line.find_first_not_of(' ');
            // Only the start of the line is compared and the first match wins, so a label must not
            // also begin an earlier line of the output.
            if (Start != std::string::npos && Line.compare(Start, Label.size(), Label) == 0)
            {
                std::string Rest = Line.substr(Start + Label.size());
                // Skips the separator whether or not Label includes the colon: for "Turfs: 81",
                // both "Turfs" and "Turfs:" give "81". If only colons and spaces follow, the
                // result is empty.
                Rest.erase(0, Rest.find_first_not_of(": "));
                return Rest;
            }
        }
        return "";
    }
    /** The number of a summary line, or -1. */
    static long Figure(const std::string& Out, const std::string& Label)
    {
        const std::string Text = Field(Out, Label);
        // stol stops at the first character after the digits, so a unit behind the number does no
        // harm. A minus sign is not a digit, so -1 always means that no number was found.
        return !Text.empty() && std::isdigit(static_cast<unsigned char>(Text[0])) ? std::stol(Text) : -1;
    }

    std::filesystem::path Root;
    std::filesystem::path Project;
};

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
    // Each sample point carries 20 grass instances and one billboard, hence 21 in all. With 60
    // points that would be 1200, 60 and 1260.
    EXPECT_EQ(Figure(Result.Out, "grassInstances"), 20 * Points);
    EXPECT_EQ(Figure(Result.Out, "billboardInstaces"), Points);
    EXPECT_EQ(Figure(Result.Out, "all"), 21 * Points);
    EXPECT_THAT(Result.Out, HasSubstr("Time: "));
    EXPECT_GT(Figure(Result.Out, "Peak memory"), 0);

    const std::filesystem::path Picture = Field(Result.Out, "Picture:");
    EXPECT_EQ(Picture.parent_path(), Project / "Saved/Screenshots/Linux");
    // A PNG file starts with the byte 0x89 followed by the letters PNG. The hex escape ends before
    // the P, which is not a hex digit.
    EXPECT_THAT(ReadAll(Picture), StartsWith("\x89PNG"));
    EXPECT_THAT(Result.Err, HasSubstr("LogTemp: size of array "));
}

TEST_F(FrontEnd, BadInputEndsWithOneLineAndAFailingStatus)
{
    // Each row pairs the arguments with the start of the one expected error line. Where the text
    // stops after a colon, the rest of the message is left open.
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
    };
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.Line);
        const FRun Result = RunOnProject(Case.Arguments);
        EXPECT_EQ(Result.Status, 2);
        const std::vector<std::string> ErrLines = Lines(Result.Err);
        // Must stop the test on failure, since ErrLines[0] below needs at least one line.
        ASSERT_EQ(ErrLines.size(), 1u) << Result.Err;
        EXPECT_THAT(ErrLines[0], StartsWith(Case.Line));
        EXPECT_EQ(Result.Out, "");
    }
    // One check after the loop covers every row, because all of them ran on the same project
    // folder.
    EXPECT_FALSE(std::filesystem::exists(Project / "Saved/Screenshots"));
}

TEST_F(FrontEnd, AMissingProjectFails)
{
    // Uses Run so that the absent folder is the only project given. The expected status is 1,
    // where unusable arguments give 2.
    const FRun Result = Run({"generate", "--project", (Root / "Nowhere").string()});
    EXPECT_EQ(Result.Status, 1);
    EXPECT_THAT(Result.Err, StartsWith("fenwold: no project folder "));
}

TEST_F(FrontEnd, HelpListsEverySettingWithItsDefault)
{
    const FRun Result = RunOnProject({"--help"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_THAT(Result.Out, StartsWith("Usage: fenwold generate"));
    for (const char* Setting : {"topLeftCorner", "botRightCorner", "adaptiveSampling", "pictureName", "renderPart",
                                "grassShape", "rayLength", "turfRadius", "numOfBladesWithinTurf"})
    {
        // The spaces on both sides make the whole name match, not a piece of a longer one.
        EXPECT_THAT(Result.Out, HasSubstr(std::string("  ") + Setting + " ")) << Setting;
    }
    // Each plus sign means one or more spaces, so the column widths may change. The newline ties
    // 30 to the end of the line, so a default of 300 would fail.
    EXPECT_THAT(Result.Out, testing::ContainsRegex("turfRadius +float +30\n"));
    EXPECT_THAT(Result.Out, Not(HasSubstr("grid")));
}

TEST_F(FrontEnd, PlayHelpDescribesTheOptionsAndTheScriptFormat)
{
    const FRun Play = RunOnProject({"play", "--help"});
    ASSERT_EQ(Play.Status, 0) << Play.Err;
    EXPECT_THAT(Play.Out, StartsWith("Usage: fenwold play [--script FILE] [--frames N] [--delta-time SECONDS]"));
    for (const char* Text : {"--trace", "<first>[-<last>|+] <Key>[=<value>] ...", "Touch1=(640,360)", "MouseX=1.5",
                             "Scripts/MeadowWalk.txt"})
    {
        EXPECT_THAT(Play.Out, HasSubstr(Text));
    }
    EXPECT_THAT(Play.Out, Not(HasSubstr("turfRadius")));

    const FRun All = RunOnProject({"--help"});
    // The seven spaces put the second command under the first, as "Usage: " is seven characters
    // long.
    EXPECT_THAT(All.Out, HasSubstr("\n       fenwold play [--script FILE]"));
    EXPECT_THAT(All.Out, HasSubstr("<first>[-<last>|+] <Key>[=<value>] ..."));
}

// Above the instance limit the request asks; --yes and --no answer, and nobody to ask means No.
TEST_F(FrontEnd, TheAnswerOptionsAnswerTheInstanceLimitQuestion)
{
    // Ten is far below what this field needs: the same corners give more than 50 sample points in
    // the generate test above.
    WritePluginConfig("maxInstanceLimitLT=10\n");
    const struct
    {
        const char* Answer;
        bool bSpawned;
    } Cases[] = {{"--yes", true}, {"--no", false}, {nullptr, false}};
    for (const auto& Case : Cases)
    {
        // A null Answer stands for a run with neither option, where standard input is /dev/null
        // and can't reply.
        SCOPED_TRACE(Case.Answer ? Case.Answer : "no answer");
        std::vector<std::string> Arguments = {"generate", "--set", "topLeftCorner=(X=-200,Y=200)", "--set",
                                              "botRightCorner=(X=200,Y=-200)"};
        if (Case.Answer)
        {
            Arguments.push_back(Case.Answer);
        }
        const FRun Result = RunOnProject(Arguments);
        ASSERT_EQ(Result.Status, 0) << Result.Err;
        EXPECT_THAT(Result.Err, HasSubstr("Warning: Exceeding limit of 10 objects."));
        const long Points = Figure(Result.Out, "Sample points");
        EXPECT_GT(Points, 5);
        // A refused request still exits with 0 and reports its sample points. Only the turf count
        // shows that nothing was placed.
        EXPECT_EQ(Figure(Result.Out, "Turfs"), Case.bSpawned ? Points : 0);
    }
}

// With the density image the project ships, density-driven sampling works out of the box.
TEST_F(FrontEnd, TheShippedDensityImageDrivesAdaptiveSampling)
{
    const FRun Result = RunOnProject({"generate", "--set", "adaptiveSampling=true", "--set",
                                      "topLeftCorner=(X=-300,Y=300)", "--set", "botRightCorner=(X=300,Y=-300)"});
    ASSERT_EQ(Result.Status, 0) << Result.Err;
    EXPECT_GT(Figure(Result.Out, "Turfs"), 20);
    // The size is printed as floating-point numbers, so the six decimals are part of the expected
    // text.
    EXPECT_THAT(Result.Out, HasSubstr("width is 1024.000000 and height is 1024.000000"));
    EXPECT_THAT(Result.Err, Not(HasSubstr("Image not found")));
}
