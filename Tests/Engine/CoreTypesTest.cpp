/*
 * Pins down the behaviour that callers rely on in the engine layer's strings, names, texts,
 * arrays, memory calls, assertions and paths. Tests build values directly and compare the results,
 * while death tests check that a broken precondition ends the process with a given message.
 * EXPECT_EQ on an FString goes through ==, which ignores case, so a check that depends on exact
 * spelling has to use Equals. The path tests share one piece of global state, the project
 * directory, which FScopedProjectDir sets and then empties again so that no test inherits it.
 */
#include "CoreMinimal.h"
#include "Misc/Paths.h"
#include "TemporaryProject.h"

#include <gtest/gtest.h>

#include <filesystem>

TEST(String, ComparesIgnoringCaseWithOperatorsButNotWithEquals)
{
    // The operators == and < ignore case, while Equals is case-sensitive unless told otherwise.
    // Under < this puts "a" before "B", although 'B' has the smaller character code.
    const FString Path = TEXT("/Game/Collections/Cube");
    EXPECT_TRUE(Path == TEXT("/game/collections/CUBE"));
    EXPECT_FALSE(Path.Equals(TEXT("/game/collections/cube")));
    EXPECT_TRUE(Path.Equals(TEXT("/game/collections/cube"), ESearchCase::IgnoreCase));
    EXPECT_TRUE(FString(TEXT("a")) < FString(TEXT("B")));
}

TEST(String, SearchesAndSlices)
{
    // The quotes stand at 8 and 18, so Mid(9, 9) cuts out the nine characters between them. "Game"
    // begins at 10, and the last capital M is at 17, just before the closing quote.
    const FString Text = TEXT("Material'/Game/M.M'");
    int32 First = INDEX_NONE;
    int32 Last = INDEX_NONE;
    EXPECT_TRUE(Text.FindChar('\'', First));
    EXPECT_TRUE(Text.FindLastChar('\'', Last));
    EXPECT_EQ(Text.Mid(First + 1, Last - First - 1), TEXT("/Game/M.M"));
    EXPECT_EQ(Text.Find(TEXT("game")), 10);
    // Find ignores case by default, which is why "game" was found at 10. The case-sensitive search
    // finds nothing, because the text has only "Game".
    EXPECT_EQ(Text.Find(TEXT("game"), ESearchCase::CaseSensitive), INDEX_NONE);
    EXPECT_EQ(Text.Find(TEXT("M"), ESearchCase::CaseSensitive, ESearchDir::FromEnd), 17);
    EXPECT_TRUE(FString(TEXT("LeftVegetationModifier")).EndsWith(TEXT("vegetationMODIFIER")));
    EXPECT_FALSE(FString(TEXT("VegetationModifier2")).EndsWith(TEXT("VegetationModifier")));
    EXPECT_TRUE(FString(TEXT("Landscape_3")).Contains(TEXT("landscape")));
    // Out-of-range slices yield an empty string instead of stopping: a start of 5 lies past the
    // three characters, and a negative count counts as zero.
    EXPECT_EQ(FString(TEXT("abc")).Mid(5), TEXT(""));
    EXPECT_EQ(FString(TEXT("abc")).Left(-1), TEXT(""));
    EXPECT_EQ(FString(TEXT("abcdef")).RightChop(4), TEXT("ef"));
    EXPECT_EQ(FString(TEXT("  x y ")).TrimStartAndEnd(), TEXT("x y"));
    EXPECT_EQ(FString(TEXT("a.b.c")).Replace(TEXT("."), TEXT("/")), TEXT("a/b/c"));
}

TEST(String, PrintfFormatsLikeTheCRunTime)
{
    const FString Name = TEXT("grass");
    EXPECT_EQ(FString::Printf(TEXT("%s Material not found."), *Name), TEXT("grass Material not found."));
    EXPECT_EQ(FString::Printf(TEXT("size of array %i"), 0), TEXT("size of array 0"));
    EXPECT_EQ(FString::Printf(TEXT("%s"), TEXT("")).Len(), 0);
    // The width pads the 7 with zeros to 600 characters, so a long result must arrive whole, with
    // its last digit at index 599.
    const FString Long = FString::Printf(TEXT("%0600d"), 7);
    EXPECT_EQ(Long.Len(), 600);
    EXPECT_EQ(Long[599], '7');
}

TEST(StringDeathTest, IndexOutOfRangeStops)
{
    const FString Text = TEXT("abc");
    // Index 3 equals the length, so it is the first invalid one. EXPECT_DEATH runs the statement
    // in a child process and matches the message on its error output; the cast discards the unused
    // result.
    EXPECT_DEATH((void)Text[3], "String index out of bounds: 3");
}

TEST(Name, EqualsIgnoringCaseAndKeepsItsFirstSpelling)
{
    const FName GrassEnable(TEXT("grassEnable"));
    EXPECT_EQ(GrassEnable, FName(TEXT("GRASSENABLE")));
    EXPECT_NE(GrassEnable, FName(TEXT("grassEnabled")));
    EXPECT_EQ(FName(TEXT("GRASSENABLE")).ToString(), TEXT("GRASSENABLE"));
    // The line above ignores case and would accept any capitals. Equals shows that this name gives
    // back the spelling it was made with, although "grassEnable" was made earlier and compares
    // equal.
    EXPECT_TRUE(FName(TEXT("GRASSENABLE")).ToString().Equals(TEXT("GRASSENABLE")));
    EXPECT_TRUE(FName().IsNone());
    // A default name, a name made from an empty string and the word "none" in any case are one
    // value, which prints as "None".
    EXPECT_TRUE(FName(TEXT("")).IsNone());
    EXPECT_TRUE(FName(TEXT("none")) == NAME_None);
    EXPECT_TRUE(FName().ToString().Equals(TEXT("None")));
}

TEST(Text, KeepsItsLocalisationIdentity)
{
    const FText Title = NSLOCTEXT("Tillora", "File_Error", "{0}");
    EXPECT_EQ(FTextInspector::GetNamespace(Title), TEXT("Tillora"));
    EXPECT_EQ(FTextInspector::GetKey(Title), TEXT("File_Error"));
    EXPECT_EQ(FTextInspector::GetSourceString(Title), TEXT("{0}"));
    EXPECT_TRUE(Title.ToString().Equals(TEXT("{0}")));
    // Culture invariance is a property of how the text was made: AsCultureInvariant sets it and
    // FromString does not.
    EXPECT_TRUE(FText::AsCultureInvariant(FString(TEXT("Tillora"))).IsCultureInvariant());
    EXPECT_FALSE(FText::FromString(TEXT("x")).IsCultureInvariant());
}

// The engine's text history: a formatted text still tells which localised pattern it was made from.
TEST(Text, AFormattedTextKeepsThePatternItWasMadeFrom)
{
    const FText Title =
        FText::Format(NSLOCTEXT("Tillora", "File_Warning", "{0}"), FText::AsCultureInvariant(FString(TEXT("T"))));
    // The pattern comes back as a text with its own namespace, key and source, so a caller can
    // recognise a message after its arguments were filled in.
    const FText Pattern = FTextInspector::GetFormatPattern(Title);
    EXPECT_EQ(FTextInspector::GetNamespace(Pattern), TEXT("Tillora"));
    EXPECT_EQ(FTextInspector::GetKey(Pattern), TEXT("File_Warning"));
    EXPECT_EQ(FTextInspector::GetSourceString(Pattern), TEXT("{0}"));
    // The formatted result has no key of its own; its identity is reachable through the pattern. A
    // text that was never formatted reports an empty pattern.
    EXPECT_TRUE(FTextInspector::GetKey(Title).IsEmpty());
    EXPECT_TRUE(FTextInspector::GetFormatPattern(Pattern).IsEmpty());
}

TEST(Text, FormatsOrderedArguments)
{
    struct FCase
    {
        FText Pattern;
        FFormatOrderedArguments Arguments;
        const TCHAR* Expected;
    };
    // Placeholders pick arguments by index, so {1}-{0}-{1} with 1 and 2 gives 2-1-2. With one
    // argument, {5}, {x} and a lone brace stay in the output as written. Numbers are grouped in
    // thousands and rounded to three decimals without trailing zeros: 1234567 becomes 1,234,567
    // and 0.1239 becomes 0.124.
    const FCase Cases[] = {
        {NSLOCTEXT("Tillora", "File_Error", "{0}"),
         {FText::AsCultureInvariant(FString(TEXT("Tillora")))},
         TEXT("Tillora")},
        {NSLOCTEXT("GrassSpawn", "Spawning Grass", "Spawning {0} subScape of grass"),
         {3},
         TEXT("Spawning 3 subScape of grass")},
        {FText::FromString(TEXT("{1}-{0}-{1}")), {1, 2}, TEXT("2-1-2")},
        {FText::FromString(TEXT("{0} {5} {x} {")), {1234567}, TEXT("1,234,567 {5} {x} {")},
        {FText::FromString(TEXT("{0}|{1}|{2}")), {-1000, 2.5f, 0.1239}, TEXT("-1,000|2.5|0.124")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_TRUE(FText::Format(Case.Pattern, Case.Arguments).ToString().Equals(Case.Expected)) << Case.Expected;
    }
    // The arguments can also be passed directly, mixing numbers and texts, without building an
    // array first.
    EXPECT_TRUE(FText::Format(NSLOCTEXT("N", "K", "{0} of {1}"), 5, FText::FromString(TEXT("x")))
                    .ToString()
                    .Equals(TEXT("5 of x")));
    EXPECT_TRUE(FText::AsNumber(1000000).ToString().Equals(TEXT("1,000,000")));
    EXPECT_TRUE(FText::AsNumber(2.0f).ToString().Equals(TEXT("2")));
}

TEST(Array, AddsRemovesAndFinds)
{
    TArray<FName> Tags;
    Tags.Add(FName(TEXT("mainLandscape")));
    Tags.Add(FName(TEXT("grassEnable")));
    // Elements are compared with the element type's own ==, so lookups and removal by FName ignore
    // case. Remove returns how many elements it took out.
    EXPECT_TRUE(Tags.Contains(FName(TEXT("GrassEnable"))));
    EXPECT_EQ(Tags.Find(FName(TEXT("MAINLANDSCAPE"))), 0);
    EXPECT_EQ(Tags.Remove(FName(TEXT("mainlandscape"))), 1);
    EXPECT_EQ(Tags.Num(), 1);

    TArray<FString> Words = {TEXT("a"), TEXT("b")};
    for (int32 I = 0; I < 100; ++I)
    {
        Words.Add(Words[0]); // the element is read before the block moves
    }
    EXPECT_EQ(Words.Num(), 102);
    EXPECT_EQ(Words.Last(), TEXT("a"));
    // Inserting at 1 shifts the rest up, giving a, z, b. Removing two elements from index 0 then
    // drops a and z and leaves b in front.
    Words.Insert(TEXT("z"), 1);
    EXPECT_EQ(Words[1], TEXT("z"));
    EXPECT_EQ(Words[2], TEXT("b"));
    Words.RemoveAt(0, 2);
    EXPECT_EQ(Words[0], TEXT("b"));

    TArray<bool> Flags;
    Flags.SetNumZeroed(3);
    EXPECT_FALSE(Flags[2]);
}

TEST(Array, CopiesAreIndependent)
{
    TArray<FVector> Grid = {FVector(1, 2, 3)};
    TArray<FVector> Copy = Grid;
    // Changing and growing the copy must leave Grid with its single element and its X of 1, so the
    // two arrays cannot share storage.
    Copy[0].X = 9;
    Copy.Add(FVector::ZeroVector);
    EXPECT_EQ(Grid.Num(), 1);
    EXPECT_EQ(Grid[0].X, 1);
    TArray<FVector> Moved = std::move(Copy);
    EXPECT_EQ(Moved.Num(), 2);
    // A moved-from array is guaranteed empty here, which is more than the standard library
    // promises for moved-from objects in general.
    EXPECT_TRUE(Copy.IsEmpty());
}

TEST(ArrayDeathTest, IndexOutOfRangeStops)
{
    TArray<int32> Empty;
    EXPECT_DEATH((void)Empty[0], "Array index out of bounds: 0 from an array of size 0");
}

TEST(CheckDeathTest, PrintsTheExpressionFileAndLine)
{
    // check prints the source text of its expression, so the variable's name is part of the
    // expected message. The square brackets are escaped because the expected text is a regular
    // expression.
    const void* PlayerInputComponent = nullptr;
    EXPECT_DEATH(check(PlayerInputComponent), "Assertion failed: PlayerInputComponent \\[File:.*CoreTypesTest.cpp\\] "
                                              "\\[Line: [0-9]+\\]");
    // checkf adds its formatted message on a new line below the assertion.
    EXPECT_DEATH(checkf(false, TEXT("value %d"), 7), "Assertion failed: false .*\nvalue 7");
}

TEST(Memory, ReallocKeepsContentsAtAnyAlignment)
{
    for (const uint32 Alignment : {0u, 16u, 64u, 4096u})
    {
        auto* Block = static_cast<uint8*>(FMemory::Malloc(10, Alignment));
        // Alignment 0 asks for the default, and taking a remainder by zero would be undefined, so
        // that round skips the address check.
        if (Alignment > 0)
        {
            EXPECT_EQ(reinterpret_cast<UPTRINT>(Block) % Alignment, 0u);
        }
        for (uint8 I = 0; I < 10; ++I)
        {
            Block[I] = I;
        }
        // The block grows from 10 to 1000 bytes with the same alignment it was allocated with.
        // Byte 9 is the last one written before, so it shows that the whole old content was
        // carried over.
        Block = static_cast<uint8*>(FMemory::Realloc(Block, 1000, Alignment));
        EXPECT_EQ(Block[9], 9);
        FMemory::Free(Block);
    }
    // Freeing null is allowed, and a request for zero bytes still returns a real pointer that has
    // to be freed.
    FMemory::Free(nullptr);
    void* Empty = FMemory::Malloc(0);
    EXPECT_NE(Empty, nullptr);
    FMemory::Free(Empty);
}

namespace
{
/** A project folder for the layer's paths while a test runs; none again afterwards. */
class FScopedProjectDir
{
public:
    explicit FScopedProjectDir(const FString& Directory) { FPaths::SetProjectDir(Directory); }
    ~FScopedProjectDir() { FPaths::SetProjectDir(FString()); }
};
} // namespace

// The engine runs a game from the project's Binaries/Linux/: the project folders are the same relative paths in
// every project, so a path saved from them stays the project's own when the project is moved or copied.
TEST(Paths, ProjectFoldersAreRelativeToTheBaseDirectoryInsideTheProject)
{
    EXPECT_TRUE(FPaths::BaseDir().IsEmpty());
    EXPECT_TRUE(FPaths::ProjectDir().IsEmpty());
    // The guard needs a name: an unnamed temporary would be destroyed at the end of this statement
    // and empty the project directory before the checks.
    const FScopedProjectDir Project(TEXT("/games/Fenwold"));
    EXPECT_EQ(FPaths::BaseDir(), TEXT("/games/Fenwold/Binaries/Linux/"));
    EXPECT_EQ(FPaths::ProjectDir(), TEXT("../../"));
    EXPECT_EQ(FPaths::ProjectContentDir(), TEXT("../../Content/"));
    EXPECT_EQ(FPaths::ProjectLogDir(), TEXT("../../Saved/Logs/"));
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(FPaths::ProjectDir()), TEXT("/games/Fenwold/"));
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(FPaths::ProjectConfigDir()), TEXT("/games/Fenwold/Config/"));
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(FPaths::GeneratedConfigDir()), TEXT("/games/Fenwold/Saved/Config/"));
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(FPaths::ScreenShotDir()),
              TEXT("/games/Fenwold/Saved/Screenshots/Linux/"));
}

TEST(Paths, ConvertsRelativePathsToFullOnesAndKeepsAbsoluteOnes)
{
    // The directory ends in a slash here and not in the test above, yet both give the same base
    // directory.
    const FScopedProjectDir Project(TEXT("/games/Fenwold/"));
    struct FCase
    {
        const TCHAR* Path;
        const TCHAR* Full;
    };
    // Relative cases start from /games/Fenwold/Binaries/Linux/. Three steps up from there give
    // /games/, and further steps stop at the root, so six give /x. Single dots and doubled slashes
    // vanish, while a trailing slash is kept. Absolute paths ignore the base but are still
    // collapsed: /old/./Fenwold/../x.png becomes /old/x.png.
    const FCase Cases[] = {
        {TEXT("../../Content/Textures/snow_tigerG.png"), TEXT("/games/Fenwold/Content/Textures/snow_tigerG.png")},
        {TEXT("snow_tigerG.png"), TEXT("/games/Fenwold/Binaries/Linux/snow_tigerG.png")},
        {TEXT("./../..//Content/./Textures/"), TEXT("/games/Fenwold/Content/Textures/")},
        {TEXT("../../.."), TEXT("/games/")},
        {TEXT("../../../../../../x"), TEXT("/x")},
        {TEXT(""), TEXT("/games/Fenwold/Binaries/Linux/")},
        {TEXT("/old/Fenwold/Content/Textures/"), TEXT("/old/Fenwold/Content/Textures/")},
        {TEXT("/old/./Fenwold/../x.png"), TEXT("/old/x.png")},
    };
    for (const FCase& Case : Cases)
    {
        EXPECT_EQ(FPaths::ConvertRelativePathToFull(Case.Path), FString(Case.Full)) << Case.Path;
        // For the empty path, element 0 is the terminator, so it counts as relative.
        EXPECT_EQ(FPaths::IsRelative(Case.Path), Case.Path[0] != '/') << Case.Path;
    }
    // The second form takes the base explicitly and treats it as a directory even without a
    // trailing slash. An absolute path overrides it.
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("/base/dir"), TEXT("../x/")), TEXT("/base/x/"));
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(TEXT("/base/dir/"), TEXT("/abs")), TEXT("/abs"));
}

// Relative paths name files below the base directory, not below the process's working directory.
TEST(Paths, FileTestsResolveRelativePathsAgainstTheBaseDirectory)
{
    const FTemporaryProject Folder("fenwold-paths-");
    const std::filesystem::path Root = Folder.Dir();
    Folder.WriteFile("Content/Textures/grey.png", "png");
    {
        const FScopedProjectDir Project(FString(Root.string()));
        EXPECT_TRUE(FPaths::FileExists(TEXT("../../Content/Textures/grey.png")));
        EXPECT_TRUE(FPaths::DirectoryExists(TEXT("../../Content/Textures")));
        // FileExists is true for files, not for directories.
        EXPECT_FALSE(FPaths::FileExists(TEXT("../../Content/Textures")));
        // Without the two steps up, this names a file below Binaries/Linux/, where nothing was
        // written.
        EXPECT_FALSE(FPaths::FileExists(TEXT("Content/Textures/grey.png")));
        EXPECT_TRUE(FPaths::FileExists(FString((Root / "Content/Textures/grey.png").string())));
    }
}
