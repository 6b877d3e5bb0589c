// Sub-space sampling: the grid of sub-spaces, their rectangles, the three drivers, part selection and the checks
// before sampling.
#include "GrassWorldFixture.h"

#include "EngineLayer/FeedbackTesting.h"
#include "EngineLayer/LogCapture.h"
#include "GVar.h"
#include "GrassRendering.h"

#include <vector_types.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using fenwold::engine::testing::FFeedbackTestHooks;
using fenwold::engine::testing::FLogCapture;
using fenwold::engine::testing::FRecordedProgressFrame;
using fenwold::engine::testing::FRecordedSlowTask;

namespace
{
// One sampled position in the plane of the field.
struct FPoint
{
    float X;
    float Y;
};

// The sampler returns one flat list of x and y in turn, which this pairs up. The condition is
// Index + 1 < size because size - 1 would wrap round on an empty list; of five floats it makes two
// points and drops the last.
std::vector<FPoint> PointsOf(const std::vector<float>& Coordinates)
{
    std::vector<FPoint> Points;
    for (size_t Index = 0; Index + 1 < Coordinates.size(); Index += 2)
    {
        Points.push_back({Coordinates[Index], Coordinates[Index + 1]});
    }
    return Points;
}

// Two opposite corners packed in one float4: x and y hold the first, z and w the second. Neither
// has to be the smaller. The fields are set one by one because float4 is a plain struct without a
// constructor.
float4 Rect(float X0, float Y0, float X1, float Y1)
{
    float4 Result;
    Result.x = X0;
    Result.y = Y0;
    Result.z = X1;
    Result.w = Y1;
    return Result;
}

// float4 has no equality operator or printed form, so rectangles are compared and traced as text.
// Six decimals are kept, and a negative zero reads differently from zero.
std::string Text(const float4& R)
{
    return std::to_string(R.x) + ", " + std::to_string(R.y) + ", " + std::to_string(R.z) + ", " + std::to_string(R.w);
}

const TCHAR* const CancelLine = TEXT("LogTemp: Warning: Generating of new positions interupted. Grass will be "
                                     "generated only for positions generated until now./n");
} // namespace

// Holds one generator and the buffers its sampling fills. The buffers last for the whole test, so
// a test that samples several times clears Coordinates itself where only the latest call should
// count.
class SubSpaces : public FGrassWorldTest
{
protected:
    void SetUp() override
    {
        // The base sets up first, because the generator is made within what it prepares.
        FGrassWorldTest::SetUp();
        Generator = NewGenerator();
    }
    void TearDown() override
    {
        // The image buffer is released with free, not delete. Tests that load no image pass null,
        // which free accepts.
        std::free(Image);
        FGrassWorldTest::TearDown();
    }

    // Written to the class default object and not to the generator, so it also holds for
    // generators made later in the same test.
    static void SetMaxWidth(int32 Width) { GetMutableDefault<UGVar>()->subSpaceMaxWidth = Width; }

    // The two corners may come in any order; several tests pass the larger coordinate first on
    // purpose.
    void SetField(float X0, float Y0, float X1, float Y1)
    {
        Generator->topLeftCorner = FVector2D(X0, Y0);
        Generator->botRightCorner = FVector2D(X1, Y1);
    }
    float4 Field() const
    {
        return Rect(Generator->topLeftCorner.X, Generator->topLeftCorner.Y, Generator->botRightCorner.X,
                    Generator->botRightCorner.Y);
    }
    // Returns 0 when the request is refused before sampling and 1 otherwise, even if no point came
    // out of it. Image, Width and Height are filled in by the call when an image is read.
    int32 Sample() { return Generator->SamplePositions(Coordinates, Image, Width, Height, Field()); }
    /** Starts the engine anew against the project in Root, with a fresh world and generator. */
    void Restart()
    {
        // World and Generator belong to the engine run that ends here, so both are made again
        // after the boot, the world first. Some callers have already shut the engine down, so
        // Shutdown must bear a second call.
        Shutdown();
        Boot();
        World = UWorld::CreateWorld(EWorldType::Game, FName(TEXT("GrassWorld")));
        Generator = NewGenerator();
    }
    /** Density-driven sampling that a black image fills and a white one leaves all but empty. */
    void SampleDensityDriven()
    {
        Generator->adaptiveSampling = true;
        Generator->lowerThreshold = 60;
        Generator->upperThreshold = 80;
        // Cleared so that the size the caller checks comes from this call alone.
        Coordinates.clear();
        EXPECT_EQ(Sample(), 1);
    }

    /** A 4 x 4 image whose 2 x 2 cells are white but for cell DarkCell, which is black. */
    void WriteOneDarkCell(const std::string& Name, int DarkCell)
    {
        std::vector<std::uint8_t> Pixels(16, 255);
        for (int Y = 0; Y < 4; ++Y)
        {
            for (int X = 0; X < 4; ++X)
            {
                // Integer division maps a pixel to its cell: pixel (3, 0) gives 0 * 2 + 1, cell 1,
                // and pixel (0, 2) gives 1 * 2 + 0, cell 2.
                if ((Y / 2) * 2 + X / 2 == DarkCell)
                {
                    Pixels[Y * 4 + X] = 0;
                }
            }
        }
        WriteDensityImage(Name, 4, 4, Pixels);
    }

    /** The frame texts of the one slow task recorded. */
    TArray<FString> FrameTexts() const
    {
        TArray<FString> Texts;
        // Last is the newest task, so after several Sample calls this gives the frames of the
        // latest one. At least one task must have been recorded.
        for (const FRecordedProgressFrame& Frame : Feedback.GetSlowTasks().Last().Frames)
        {
            Texts.Add(Frame.Text.ToString());
        }
        return Texts;
    }

    // As members, the two recorders exist before SetUp runs, so nothing logged or shown from then
    // on is missed.
    FFeedbackTestHooks Feedback;
    FLogCapture Log;
    UGrassRendering* Generator = nullptr;
    std::vector<float> Coordinates;
    // Stays null until a density image has been decoded, which several tests use to tell whether
    // one was.
    unsigned char* Image = nullptr;
    unsigned Width = 0;
    unsigned Height = 0;
};

TEST_F(SubSpaces, CountsRoundTheSideOverTheMaximumWidthHalvesUp)
{
    const struct
    {
        int32 Side;
        int32 Count;
    } Cases[] = {{3999, 2}, {5000, 3}, {3000, 2}, {999, 1}, {1000, 1}, {2999, 1}, {0, 1}, {20000, 10}};
    // With the maximum width of 2000, 5000 / 2000 is 2.5 and becomes 3, while 2999 / 2000 is just
    // under 1.5 and becomes 1. A side of 999 would round to 0 and is raised to 1, as is a side of
    // 0.
    for (const auto& Case : Cases)
    {
        EXPECT_EQ(Generator->SubSpaceCount(Case.Side), Case.Count) << Case.Side;
    }
}

TEST_F(SubSpaces, TheLongerSideSetsTheSizeAndEachSideItsOwnCount)
{
    const struct
    {
        float Width;
        float Height;
        int32 SegX;
        int32 SegY;
        float Size;
        float NewWidth;
        float NewHeight;
    } Cases[] = {
        {2000, 2000, 1, 1, 2000, 2000, 2000},
        {5000, 5000, 3, 3, 5000.0f / 3.0f, 5000, 5000},
        {3999, 3999, 2, 2, 1999.5f, 3999, 3999},
        {1500, 1500, 1, 1, 1500, 1500, 1500},
        {4000, 4000, 2, 2, 2000, 4000, 4000},
        {5000, 1000, 3, 1, 5000.0f / 3.0f, 5000, 5000.0f / 3.0f},
        {1000, 5000, 1, 3, 5000.0f / 3.0f, 5000.0f / 3.0f, 5000},
    };
    // For 5000 by 1000 the longer side gives 3 sub-spaces of 5000 / 3, about 1666.67. The shorter
    // side gets a count of 1, so its length grows from 1000 to 1666.67 to hold one full square.
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(testing::Message() << Case.Width << " by " << Case.Height);
        // Copies, because ComputeSubSpaces takes the sides in and writes the adjusted ones back.
        float W = Case.Width;
        float H = Case.Height;
        int32 SegX = 0;
        int32 SegY = 0;
        float Size = 0.0f;
        EXPECT_EQ(Generator->ComputeSubSpaces(W, H, SegX, SegY, Size), 1);
        EXPECT_EQ(SegX, Case.SegX);
        EXPECT_EQ(SegY, Case.SegY);
        EXPECT_FLOAT_EQ(Size, Case.Size);
        EXPECT_FLOAT_EQ(W, Case.NewWidth);
        EXPECT_FLOAT_EQ(H, Case.NewHeight);
    }
}

TEST_F(SubSpaces, RectanglesKeepTheFieldsCornerOrderWithRowZeroAtTheSmallerY)
{
    // Here x ascends and y descends, so the two axes are tried in different directions.
    const float4 Field = Rect(-1000, 1000, 1000, -1000);
    const struct
    {
        int32 Col;
        int32 Row;
        float4 Expected;
    } Cases[] = {
        {0, 0, Rect(-1000, 0, 0, -1000)},
        {1, 0, Rect(0, 0, 1000, -1000)},
        {0, 1, Rect(-1000, 1000, 0, 0)},
        {1, 1, Rect(0, 1000, 1000, 0)},
    };
    // Row 0 covers y from -1000 to 0 but comes back as 0 and then -1000, since the field itself
    // names its larger y first. Row 1 is 1000 and then 0.
    for (const auto& Case : Cases)
    {
        const float4 Actual = UGrassRendering::SubSpaceRect(Field, Case.Col, Case.Row, 2, 2, 1000);
        EXPECT_EQ(Text(Actual), Text(Case.Expected)) << Case.Col << ", " << Case.Row;
    }
}

// In every corner order the sub-spaces tile the field: column c spans [minX + c size, minX + (c + 1) size].
TEST_F(SubSpaces, RectanglesTileTheFieldWhicheverCornerComesFirst)
{
    const float Size = 700;
    // One field of 3 by 2 squares of 700, given in all four corner orders.
    for (const float4 Field :
         {Rect(0, 0, 2100, 1400), Rect(2100, 0, 0, 1400), Rect(0, 1400, 2100, 0), Rect(2100, 1400, 0, 0)})
    {
        SCOPED_TRACE(Text(Field));
        for (int32 Col = 0; Col < 3; ++Col)
        {
            for (int32 Row = 0; Row < 2; ++Row)
            {
                const float4 R = UGrassRendering::SubSpaceRect(Field, Col, Row, 3, 2, Size);
                // First the direction of each axis is compared with the field's, then the extent
                // without regard to direction.
                EXPECT_EQ(R.x < R.z, Field.x < Field.z);
                EXPECT_EQ(R.y < R.w, Field.y < Field.w);
                // The field's smallest x and y are 0, so column 2 must span 1400 to 2100 with no
                // offset to add.
                EXPECT_FLOAT_EQ(FMath::Min(R.x, R.z), static_cast<float>(Col) * Size);
                EXPECT_FLOAT_EQ(FMath::Max(R.x, R.z), static_cast<float>(Col + 1) * Size);
                EXPECT_FLOAT_EQ(FMath::Min(R.y, R.w), static_cast<float>(Row) * Size);
                EXPECT_FLOAT_EQ(FMath::Max(R.y, R.w), static_cast<float>(Row + 1) * Size);
            }
        }
    }
}

// The default request: one sub-space equal to the field, sampled with the turf radius.
TEST_F(SubSpaces, TheDefaultFieldIsOneUniformSubSpace)
{
    EXPECT_EQ(Sample(), 1);
    const std::vector<FPoint> Points = PointsOf(Coordinates);
    // The number of points is not fixed, so only a range is checked.
    EXPECT_GT(Points.size(), 1000u);
    EXPECT_LE(Points.size(), 4096u);
    for (const FPoint& P : Points)
    {
        EXPECT_TRUE(P.X > -1000 && P.X < 1000 && P.Y > -1000 && P.Y < 1000) << P.X << ", " << P.Y;
    }
    // Uniform sampling reads no density image.
    EXPECT_EQ(Image, nullptr);
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Error: width is 2000.000000 height is 2000.000000, segments are 1 and 1, "
                                 "segments size 2000.000000\n")),
              1);
    // An assertion, because the next line takes the first task.
    ASSERT_EQ(Feedback.GetSlowTasks().Num(), 1);
    const FRecordedSlowTask& Task = Feedback.GetSlowTasks()[0];
    // The amount of work is the number of sub-spaces, here one.
    EXPECT_EQ(Task.AmountOfWork, 1.0f);
    EXPECT_EQ(Task.DefaultMessage.ToString(), TEXT("Spawning subSpaces of grass"));
    EXPECT_EQ(FTextInspector::GetNamespace(Task.DefaultMessage), TEXT("GrassSpawn"));
    EXPECT_EQ(FTextInspector::GetKey(Task.DefaultMessage), TEXT("Spawning Grass"));
    EXPECT_TRUE(Task.bEnabled);
    EXPECT_TRUE(Task.bDialogRequested);
    EXPECT_EQ(Task.DialogDelay, 1.0f);
    EXPECT_TRUE(Task.bShowCancelButton);
    EXPECT_TRUE(Task.bAllowInPIE);
    EXPECT_TRUE(Task.bEnded);
    // The uniform driver words its frames differently from the image drivers, whose texts the
    // tests below expect.
    EXPECT_EQ(FrameTexts(), (TArray<FString>{TEXT("Spawning 0 subSpace of grass")}));
}

// The visit runs column by column; each sub-space gets the image cell of index segX x row + col, so the one dark
// cell fills only its own sub-space.
TEST_F(SubSpaces, EachImageSubSpaceIsSampledWithItsOwnCellOfTheImage)
{
    // Half the default width, which splits the 2000 by 2000 field into 2 by 2 sub-spaces, one for
    // each cell of the image.
    SetMaxWidth(1000);
    Generator->adaptiveSampling = true;
    Generator->lowerThreshold = 60;
    Generator->upperThreshold = 80;
    Generator->pictureName = TEXT("dark");
    const struct
    {
        int DarkCell;
        float MinX;
        float MinY;
    } Cases[] = {{1, 0, -1000}, {2, -1000, 0}};
    // Cell 1 is column 1 in row 0, at x from 0 and y from -1000; cell 2 is column 0 in row 1.
    // Swapping rows and columns would exchange these two, whereas cells 0 and 3 would hide such a
    // mistake.
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(Case.DarkCell);
        WriteOneDarkCell("dark", Case.DarkCell);
        Coordinates.clear();
        EXPECT_EQ(Sample(), 1);
        int32 Inside = 0;
        int32 Outside = 0;
        for (const FPoint& P : PointsOf(Coordinates))
        {
            const bool bInside = P.X > Case.MinX && P.X < Case.MinX + 1000 && P.Y > Case.MinY && P.Y < Case.MinY + 1000;
            (bInside ? Inside : Outside) += 1;
        }
        EXPECT_GT(Inside, 50);
        // A white cell keeps no more than the first point of its tree.
        EXPECT_LE(Outside, 3);
        EXPECT_EQ(Width, 4u);
        EXPECT_EQ(Height, 4u);
        ASSERT_NE(Image, nullptr);
        // Pixel 2 is the first of cell 1 and pixel 8 the first of cell 2 in rows of four, so the
        // buffer returned holds the image just written and not the previous case's.
        EXPECT_EQ(Image[Case.DarkCell == 1 ? 2 : 8], 0);
    }
    EXPECT_EQ(FrameTexts(),
              (TArray<FString>{TEXT("Spawning 0 subScape of grass"), TEXT("Spawning 1 subScape of grass"),
                               TEXT("Spawning 2 subScape of grass"), TEXT("Spawning 3 subScape of grass")}));
}

// 16 sub-spaces in 9 parts: the parts cover every sub-space once and differ in size by at most one.
TEST_F(SubSpaces, APartSamplesItsShareOfTheSubSpacesInIndexOrder)
{
    SetMaxWidth(1000);
    // 4000 by 4000 at a maximum width of 1000 gives the 4 by 4 sub-spaces; the 8 by 8 image leaves
    // 2 by 2 pixels for each.
    SetField(-2000, 2000, 2000, -2000);
    Generator->adaptiveSampling = true;
    Generator->divideIntoSmaller = true;
    Generator->lowerThreshold = 200;
    Generator->upperThreshold = 250;
    WriteDensityImage(TCHAR_TO_UTF8(*Generator->pictureName), 8, 8, std::vector<std::uint8_t>(64, 0));
    // First index and one past the last. The bounds equal 16 * part / 9 rounded: part 2 runs from
    // 3.56, so 4, to 5.33, so 5, and holds a single sub-space.
    const int32 Parts[9][2] = {{0, 2}, {2, 4}, {4, 5}, {5, 7}, {7, 9}, {9, 11}, {11, 12}, {12, 14}, {14, 16}};
    for (int32 Part = 0; Part < 9; ++Part)
    {
        SCOPED_TRACE(Part);
        Generator->renderPart = Part;
        Coordinates.clear();
        EXPECT_EQ(Sample(), 1);
        // Nine parts fit into 16 sub-spaces, so the setting is left as it was.
        EXPECT_EQ(Generator->amountOfParts, 9);
        TArray<FString> Expected;
        for (int32 Index = Parts[Part][0]; Index < Parts[Part][1]; ++Index)
        {
            Expected.Add(FString::Printf(TEXT("Spawning %d subScape of grass"), Index));
        }
        EXPECT_EQ(FrameTexts(), Expected);
        // The progress is measured against the part's share and not against all 16 sub-spaces.
        EXPECT_EQ(Feedback.GetSlowTasks().Last().AmountOfWork, static_cast<float>(Expected.Num()));
    }
    // renderPart 8 is sub-spaces 14 and 15: columns 2 and 3 of the last row, at the larger y.
    for (const FPoint& P : PointsOf(Coordinates))
    {
        EXPECT_TRUE(P.X > 0 && P.Y > 1000) << P.X << ", " << P.Y;
    }
    // Without this the loop above would also pass on an empty list.
    EXPECT_FALSE(Coordinates.empty());
}

TEST_F(SubSpaces, MorePartsThanSubSpacesAreLoweredToTheSubSpaces)
{
    SetMaxWidth(1000);
    Generator->adaptiveSampling = true;
    Generator->divideIntoSmaller = true;
    WriteDensityImage(TCHAR_TO_UTF8(*Generator->pictureName), 4, 4, std::vector<std::uint8_t>(16, 128));
    EXPECT_EQ(Sample(), 1);
    // The lowered number is written back to the generator: nine parts for four sub-spaces become
    // four, of one sub-space each.
    EXPECT_EQ(Generator->amountOfParts, 4);
    EXPECT_EQ(FrameTexts(), (TArray<FString>{TEXT("Spawning 0 subScape of grass")}));
    // A second request finds four parts for four sub-spaces and must not lower the number again.
    EXPECT_EQ(Sample(), 1);
    EXPECT_EQ(Generator->amountOfParts, 4);
}

TEST_F(SubSpaces, ACancelKeepsThePointsOfTheSubSpaceItCameIn)
{
    SetMaxWidth(1000);
    // The cancel arrives once the first frame has been entered. That sub-space is still sampled
    // and no second frame follows.
    Feedback.RequestCancelAfterFrames(1);
    // A cancelled request still counts as carried out, because its points are kept.
    EXPECT_EQ(Sample(), 1);
    ASSERT_FALSE(Coordinates.empty());
    // The first sub-space visited is column 0 in row 0, the quadrant where both coordinates are
    // negative.
    for (const FPoint& P : PointsOf(Coordinates))
    {
        EXPECT_TRUE(P.X < 0 && P.Y < 0) << P.X << ", " << P.Y;
    }
    EXPECT_EQ(Feedback.GetSlowTasks()[0].Frames.Num(), 1);
    EXPECT_TRUE(Feedback.GetSlowTasks()[0].bEnded);
    EXPECT_EQ(Log.CountLine(CancelLine), 1);
}

// Corners in descending x still give sub-spaces inside the field, all four of them sampled.
TEST_F(SubSpaces, AFieldWithDescendingXIsStillTiled)
{
    SetMaxWidth(1000);
    SetField(1000, 1000, -1000, -1000);
    EXPECT_EQ(Sample(), 1);
    int32 Quadrants[2][2] = {};
    for (const FPoint& P : PointsOf(Coordinates))
    {
        // An assertion, so one stray point ends the test instead of each one printing its own
        // failure.
        ASSERT_TRUE(P.X > -1000 && P.X < 1000 && P.Y > -1000 && P.Y < 1000) << P.X << ", " << P.Y;
        // The comparisons index the table: false is 0, the negative half, and true is 1.
        Quadrants[P.X > 0][P.Y > 0] += 1;
    }
    for (const auto& Column : Quadrants)
    {
        EXPECT_GT(Column[0], 100);
        EXPECT_GT(Column[1], 100);
    }
}

// Both name the image's path in the log; the library's own text of an undecodable PNG names no file.
TEST_F(SubSpaces, AMissingImageIsRefusedAndAnUndecodableOneSamplesNothing)
{
    SetMaxWidth(1000);
    Generator->adaptiveSampling = true;
    Generator->pictureName = TEXT("absent");
    // A missing file is found before sampling starts, so the call returns 0 and, as checked below,
    // no slow task is opened.
    EXPECT_EQ(Sample(), 0);
    ASSERT_EQ(Feedback.GetDialogs().Num(), 1);
    EXPECT_EQ(Feedback.GetDialogs()[0].Message.ToString(),
              TEXT("Image not found. Make sure the image file is in Texture folder."));
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Error: Image not found. Make sure the image file is in Texture folder.")),
              1);
    EXPECT_EQ(Log.CountLine(FString::Printf(TEXT("LogTemp: Error: Image not found: %s"),
                                            (Root / "Content/Textures/absent.png").c_str())),
              1);
    EXPECT_TRUE(Feedback.GetSlowTasks().IsEmpty());

    // Covers both image drivers: all four sub-spaces, then one of two parts, which is two
    // sub-spaces.
    for (const bool bDivide : {false, true})
    {
        SCOPED_TRACE(bDivide);
        // Only the log is cleared. The dialog of the missing image stays recorded, which is why
        // the count of dialogs below is still 1.
        Log.Clear();
        // The file exists, so it gets past the check for a missing image and fails at decoding.
        WriteFile("Content/Textures/broken.png", "not a picture");
        Generator->pictureName = TEXT("broken");
        Generator->divideIntoSmaller = bDivide;
        Generator->amountOfParts = 2;
        EXPECT_EQ(Sample(), 1);
        EXPECT_TRUE(Coordinates.empty());
        EXPECT_EQ(Image, nullptr);
        EXPECT_EQ(Feedback.GetDialogs().Num(), 1);
        // The frames are still gone through, one for each sub-space, though no points come of
        // them.
        EXPECT_EQ(Feedback.GetSlowTasks().Last().Frames.Num(), bDivide ? 2 : 4);
        // Once for the request, not once per sub-space.
        EXPECT_EQ(
            Log.CountLine(FString::Printf(
                TEXT("LogTemp: Error: The density image %s could not be decoded: no points were sampled from it."),
                (Root / "Content/Textures/broken.png").c_str())),
            1);
    }
}

// The textures folder is saved relative to the project: a copy reads its own image, and a moved project still finds
// it.
TEST_F(SubSpaces, ACopiedOrMovedProjectReadsItsOwnDensityImage)
{
    EXPECT_NE(ReadFile(SavedConfigFile).find("texturesLocation=../../Content/Textures/\n"), std::string::npos);
    // White in the original and black in the copy, so the number of points tells which of the two
    // images was read.
    WriteDensityImage("snow_tigerG", 4, 4, std::vector<std::uint8_t>(16, 255));
    Shutdown();
    const std::filesystem::path Original = Root;
    // The helpers that write files and boot work on Root, so from here on they use the copy, saved
    // configuration included.
    Root = Original.string() + "-copy";
    std::filesystem::copy(Original, Root, std::filesystem::copy_options::recursive);
    WriteDensityImage("snow_tigerG", 4, 4, std::vector<std::uint8_t>(16, 0));

    Restart();
    SampleDensityDriven();
    EXPECT_GT(Coordinates.size(), 100u);
    EXPECT_EQ(Feedback.GetDialogs().Num(), 0);

    // With the original gone, a path that still led back to it would find no image. The copy left
    // alone stands for a moved project.
    std::filesystem::remove_all(Original);
    Restart();
    SampleDensityDriven();
    EXPECT_GT(Coordinates.size(), 100u);
    EXPECT_EQ(Feedback.GetDialogs().Num(), 0);
}

TEST_F(SubSpaces, AnAbsoluteTexturesFolderSavedBeforeIsUsedAsItStands)
{
    // The trailing slash matters, because folder, picture name and extension are joined without a
    // separator.
    const std::string Folder = (Root / "Elsewhere/").string();
    WriteDensityImage("snow_tigerG", 4, 4, std::vector<std::uint8_t>(16, 0));
    std::filesystem::create_directories(Folder);
    // The image is written to the usual folder and then moved, which leaves none where the default
    // setting would look.
    std::filesystem::rename(Root / "Content/Textures/snow_tigerG.png", Folder + "snow_tigerG.png");
    Shutdown();
    // Written while the engine is down, so the next boot reads this folder as a setting saved
    // earlier.
    WriteFile(SavedConfigFile, "[/Script/Tillora.GVar]\ntexturesLocation=" + Folder + "\n");

    Restart();
    EXPECT_EQ(GetDefault<UGVar>()->texturesLocation, FString(Folder));
    // The boot must not have rewritten the absolute folder into a relative one in the saved file.
    EXPECT_NE(ReadFile(SavedConfigFile).find("texturesLocation=" + Folder + "\n"), std::string::npos);
    SampleDensityDriven();
    EXPECT_GT(Coordinates.size(), 100u);
    EXPECT_EQ(Feedback.GetDialogs().Num(), 0);
}

// 3e9 cut to int32 saturates: the library gets the largest minimum distance, not a negative one.
TEST_F(SubSpaces, ATurfRadiusBeyondInt32ReachesTheLibraryAsTheLargestOne)
{
    Generator->turfRadius = 3e9f;
    // The library's messages go to stderr and not to the engine's log, so they are captured
    // separately.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Sample(), 1);
    const std::string Errors = testing::internal::GetCapturedStderr();
    // The smallest int32 is what an overflowing conversion commonly gives, so it must not turn up
    // in the library's messages.
    EXPECT_EQ(Errors.find("-2147483648"), std::string::npos) << Errors;
    // No two points in the field can be that far apart, so at most one point, two floats, is left.
    EXPECT_LE(Coordinates.size(), 2u);
}

// Sides beyond int32 count from the largest whole number: 2147483647 / 2000, rounded.
TEST_F(SubSpaces, ASideBeyondInt32IsCountedFromTheLargestWholeNumber)
{
    float W = 3e9f;
    float H = 3e9f;
    int32 SegX = 0;
    int32 SegY = 0;
    float Size = 0.0f;
    Generator->ComputeSubSpaces(W, H, SegX, SegY, Size);
    // 2147483647 / 2000 is 1073741.82, which rounds up to 1073742.
    EXPECT_EQ(SegX, 1073742);
    EXPECT_EQ(SegY, 1073742);
    // Only the count uses the capped side; the size is still the full 3e9 divided by that count.
    EXPECT_FLOAT_EQ(Size, 3e9f / 1073742.0f);
}

// 100000 by 100000 sub-spaces cannot be counted or numbered in int32; the drivers refuse such a layout too.
TEST_F(SubSpaces, ALayoutOfMoreSubSpacesThanInt32CountsIsRefusedByName)
{
    SetMaxWidth(100);
    // Each side is 1e7 long, which makes 100000 sub-spaces of 100. Their product is 1e10, while
    // either count alone still fits in int32.
    SetField(-5e6f, 5e6f, 5e6f, -5e6f);
    WriteDensityImage(TCHAR_TO_UTF8(*Generator->pictureName), 4, 4, std::vector<std::uint8_t>(16, 0));
    const FString Message = TEXT("subSpaceMaxWidth is 100, but then the field has 100000 by 100000 sub-spaces, more "
                                 "than 2147483647 in all. Please adjust it in TilloraConfig.ini.");
    const struct
    {
        bool bAdaptive;
        bool bDivide;
    } Modes[] = {{false, false}, {true, false}, {true, true}};
    for (const auto& Mode : Modes)
    {
        SCOPED_TRACE(testing::Message() << Mode.bAdaptive << Mode.bDivide);
        Generator->adaptiveSampling = Mode.bAdaptive;
        Generator->divideIntoSmaller = Mode.bDivide;
        EXPECT_EQ(Sample(), 0);
        EXPECT_EQ(Feedback.GetDialogs().Last().Message.ToString(), Message);
    }
    // The drivers are called directly here, past the check in SamplePositions, so they have to
    // refuse on their own. The image name is never opened.
    Generator->SampleUniformSubSpaces(Coordinates, 30, 30, Field());
    Generator->SampleImageRenderPart(Coordinates, Image, Width, Height, "unused.png", 30, Field());
    // Three refusals from the modes above and one from each of the two drivers.
    EXPECT_EQ(Log.CountLine(TEXT("LogTemp: Error: ") + Message), 5);
    EXPECT_TRUE(Coordinates.empty());
    EXPECT_TRUE(Feedback.GetSlowTasks().IsEmpty());
}

// With no folder configured the path is the picture name and the extension alone.
TEST_F(SubSpaces, TheImagePathIsTheFolderNameAndExtensionJoined)
{
    GetMutableDefault<UGVar>()->texturesLocation = TEXT("");
    // The setting includes its own dot; none is added when the path is joined.
    GetMutableDefault<UGVar>()->textureExtension = TEXT(".grey");
    WriteDensityImage("elsewhere", 4, 4, std::vector<std::uint8_t>(16, 0));
    // The helper writes .png files, so the image is renamed to the configured extension. Its
    // content is still PNG.
    std::filesystem::rename(Root / "Content/Textures/elsewhere.png", Root / "Content/Textures/elsewhere.grey");
    Generator->adaptiveSampling = true;
    Generator->lowerThreshold = 200;
    // With an empty folder setting, the picture name has to carry the whole path itself.
    Generator->pictureName = FString((Root / "Content/Textures/elsewhere").string().c_str());
    EXPECT_EQ(Sample(), 1);
    EXPECT_FALSE(Coordinates.empty());
    EXPECT_EQ(Feedback.GetDialogs().Num(), 0);
}

TEST_F(SubSpaces, SettingsThatLayOutNoSubSpaceAreRefusedByName)
{
    SetMaxWidth(1000);
    // A valid image is in place, so a refusal cannot come from a missing one.
    WriteDensityImage(TCHAR_TO_UTF8(*Generator->pictureName), 4, 4, std::vector<std::uint8_t>(16, 0));
    const struct
    {
        int32 MaxWidth;
        bool bAdaptive;
        int32 AmountOfParts;
        int32 RenderPart;
        const TCHAR* Message;
    } Cases[] = {
        {0, false, 9, 0,
         TEXT("subSpaceMaxWidth is 0, but it must be at least 1. Please adjust it in TilloraConfig.ini.")},
        {-5, true, 9, 0,
         TEXT("subSpaceMaxWidth is -5, but it must be at least 1. Please adjust it in TilloraConfig.ini.")},
        {1000, true, 0, 0, TEXT("amountOfParts is 0, but it must be at least 1. Please adjust it.")},
        {1000, true, 9, 4,
         TEXT("renderPart is 4, but the field has 4 parts, so it must be from 0 to 3. Please adjust it.")},
        {1000, true, 3, -1,
         TEXT("renderPart is -1, but the field has 3 parts, so it must be from 0 to 2. Please adjust it.")},
    };
    // In the fourth case nine parts are lowered to the four sub-spaces, so renderPart 4 is just
    // past the last valid index 3. With three parts no lowering is needed and the message names 3.
    for (const auto& Case : Cases)
    {
        SCOPED_TRACE(*FString(Case.Message));
        SetMaxWidth(Case.MaxWidth);
        Generator->adaptiveSampling = Case.bAdaptive;
        Generator->divideIntoSmaller = true;
        Generator->amountOfParts = Case.AmountOfParts;
        Generator->renderPart = Case.RenderPart;
        EXPECT_EQ(Sample(), 0);
        EXPECT_EQ(Feedback.GetDialogs().Last().Message.ToString(), FString(Case.Message));
        // Each case has its own message, so a count of 1 holds without clearing the log between
        // cases.
        EXPECT_EQ(Log.CountLine(FString(TEXT("LogTemp: Error: ")) + Case.Message), 1);
        // A refused request leaves the setting alone, even where the message already speaks of the
        // lowered number: nine stays nine.
        EXPECT_EQ(Generator->amountOfParts, Case.AmountOfParts);
    }
    EXPECT_TRUE(Coordinates.empty());
    EXPECT_TRUE(Feedback.GetSlowTasks().IsEmpty());
}
