/*
 * Fills a flat list of x, y pairs with turf positions by cutting the field into a grid of
 * sub-spaces and running the Poisson disk library on each. SamplePositions checks the settings and
 * picks one of three drivers: uniform sampling, the whole grid with a density image, or one part
 * of that grid. The drivers share the same layout, from ComputeSubSpaces for the counts and
 * SubSpaceRect for the corners. The settings check has to come first, because the layout and the
 * parts divide by configured values without testing them.
 */
#include "GrassRendering.h"

#include "GVar.h"
#include "Misc/Paths.h"
#include "Misc/ScopedSlowTask.h"
#include "PoissonSampling.h"

#include <limits>

namespace
{
const TCHAR* const PluginName = TEXT("Tillora");

// Absolute, because either corner of the field may come first.
float FieldWidth(const float4& Field)
{
    return FMath::Abs(Field.x - Field.z);
}

float FieldHeight(const float4& Field)
{
    return FMath::Abs(Field.y - Field.w);
}

/** The slow task of one driver: its dialog shows after a second, with a cancel button. */
void ShowAfterASecond(FScopedSlowTask& Task)
{
    Task.MakeDialogDelayed(1.0f, true, true);
}

FText SubSpacesMessage()
{
    return NSLOCTEXT("GrassSpawn", "Spawning Grass", "Spawning subSpaces of grass");
}

FText ImageFrameMessage(int32 Number)
{
    return FText::Format(NSLOCTEXT("GrassSpawn", "Spawning Grass", "Spawning {0} subScape of grass"), Number);
}

FText UniformFrameMessage(int32 Number)
{
    return FText::Format(NSLOCTEXT("GrassSpawn", "Spawning Grass", "Spawning {0} subSpace of grass"), Number);
}

/** Polled after every sub-space; the points sampled so far stay. */
bool SamplingCancelled()
{
    if (!GWarn->ReceivedUserCancel())
    {
        return false;
    }
    UE_LOG(LogTemp, Warning,
           TEXT("Generating of new positions interupted. Grass will be generated only for positions generated until "
                "now./n"));
    // This only ends the loop of the driver. SamplePositions still returns 1, so the grass is
    // spawned from the points at hand.
    return true;
}

/** The library tells of a PNG that it cannot decode only by its error code: the first such call of a driver names
 *  the image. */
void ReportUndecodableImage(int Result, const std::string& ImagePath, bool& bReported)
{
    // The flag belongs to one run of a driver, so a bad image is logged once per run and not once
    // per sub-space.
    if (Result != kSamplingPngFailed || bReported)
    {
        return;
    }
    bReported = true;
    UE_LOG(LogTemp, Error, TEXT("The density image %s could not be decoded: no points were sampled from it."),
           UTF8_TO_TCHAR(ImagePath.c_str()));
}

/** The frame of the drivers that sample every sub-space: column by column, one progress frame each, numbered in
 *  visiting order; Sample(Col, Row) samples one sub-space. Stops after a cancel. */
template <class FFrameMessage, class FSample>
void SampleEverySubSpace(int32 SegX, int32 SegY, FFrameMessage FrameMessage, FSample Sample)
{
    // The product is formed in int64 before it becomes the task's total amount of work.
    FScopedSlowTask Task(static_cast<float>(static_cast<int64>(SegX) * SegY), SubSpacesMessage(), true, *GWarn);
    ShowAfterASecond(Task);
    for (int32 Col = 0; Col < SegX; ++Col)
    {
        for (int32 Row = 0; Row < SegY; ++Row)
        {
            // The number counts along a column first: with 3 rows, column 2 and row 1 give 3 x 2 +
            // 1 = 7. It serves the message only and differs from the row by row index given to the
            // library.
            Task.EnterProgressFrame(1.0f, FrameMessage(SegY * Col + Row));
            Sample(Col, Row);
            if (SamplingCancelled())
            {
                return;
            }
        }
    }
}

/** floor(V + 0.5): the nearest whole number, halves up. */
int32 RoundHalfUp(float V)
{
    // 2.5 becomes 3 and -2.5 becomes -2.
    return FMath::FloorToInt(V + 0.5f);
}
} // namespace

// Returns 0 when a setting is out of range or the image file is missing, and then no sampling has
// begun. A cancelled run or an image that cannot be decoded still returns 1, possibly with few
// points or none. Image, Width and Height are handed over only by the two image drivers.
int32 UGrassRendering::SamplePositions(std::vector<float>& Output, unsigned char*& Image, unsigned& Width,
                                       unsigned& Height, const float4& Field)
{
    if (!CheckSubSpaceSettings(Field))
    {
        return 0;
    }
    if (!adaptiveSampling)
    {
        // The minimum distance is a whole number: a turfRadius of 35.8 samples with 35.
        SampleUniformSubSpaces(Output, FMath::TruncToInt(turfRadius), poissonDiskTries, Field);
        return 1;
    }
    const UGVar* Config = GetDefault<UGVar>();
    // The folder is saved relative to the engine's base directory, so that a moved or copied project reads its own
    // images; a folder saved as an absolute path is used as it stands.
    const FString ImagePath =
        FPaths::ConvertRelativePathToFull(Config->texturesLocation + pictureName + Config->textureExtension);
    if (!FPaths::FileExists(ImagePath))
    {
        UE_LOG(LogTemp, Error, TEXT("Image not found: %s"), *ImagePath);
        ShowErrorDialog(PluginName, TEXT("Image not found. Make sure the image file is in Texture folder."));
        return 0;
    }
    // The conversion macro yields a buffer that lasts only for this statement, so the text is
    // copied into a string.
    const std::string ImagePathUtf8(TCHAR_TO_UTF8(*ImagePath));
    if (divideIntoSmaller)
    {
        SampleImageRenderPart(Output, Image, Width, Height, ImagePathUtf8, poissonDiskTries, Field);
    }
    else
    {
        SampleImageSubSpaces(Output, Image, Width, Height, ImagePathUtf8, poissonDiskTries, Field);
    }
    return 1;
}

// Tests the settings in the order in which they depend on each other: the maximum width before the
// grid is computed from it, the size of the grid before SegX and SegY are multiplied in int32, and
// the number of parts before renderPart is compared with it.
int32 UGrassRendering::CheckSubSpaceSettings(const float4& Field)
{
    const int32 MaxWidth = GetDefault<UGVar>()->subSpaceMaxWidth;
    if (MaxWidth < 1)
    {
        ShowErrorDialog(PluginName, FString::Printf(TEXT("subSpaceMaxWidth is %i, but it must be at least 1. Please "
                                                         "adjust it in TilloraConfig.ini."),
                                                    MaxWidth));
        return 0;
    }
    // Local copies, since ComputeSubSpaces may change the shorter side.
    float Width = FieldWidth(Field);
    float Height = FieldHeight(Field);
    int32 SegX = 1;
    int32 SegY = 1;
    float Size = 0.0f;
    ComputeSubSpaces(Width, Height, SegX, SegY, Size);
    if (!CheckSubSpacesCountable(SegX, SegY))
    {
        return 0;
    }
    // The part settings matter only when an image is sampled in parts, so bad values do not stop
    // the other modes.
    if (!adaptiveSampling || !divideIntoSmaller)
    {
        return 1;
    }
    if (amountOfParts < 1)
    {
        ShowErrorDialog(
            PluginName,
            FString::Printf(TEXT("amountOfParts is %i, but it must be at least 1. Please adjust it."), amountOfParts));
        return 0;
    }
    // There cannot be more parts than sub-spaces: 10 parts asked of a 2 by 2 grid become 4, and
    // renderPart may be 0 to 3. SampleImageRenderPart applies the same limit.
    const int32 Parts = FMath::Min(amountOfParts, SegX * SegY);
    if (renderPart < 0 || renderPart >= Parts)
    {
        ShowErrorDialog(PluginName, FString::Printf(TEXT("renderPart is %i, but the field has %i parts, so it must be "
                                                         "from 0 to %i. Please adjust it."),
                                                    renderPart, Parts, Parts - 1));
        return 0;
    }
    return 1;
}

// Multiplies in int64 so that the test itself cannot overflow: 50000 by 50000 is 2500000000, above
// the int32 limit of 2147483647.
int32 UGrassRendering::CheckSubSpacesCountable(int32 SegX, int32 SegY)
{
    // Sub-spaces are counted and numbered in int32, the library's partition index among them.
    if (static_cast<int64>(SegX) * SegY <= std::numeric_limits<int32>::max())
    {
        return 1;
    }
    ShowErrorDialog(PluginName, FString::Printf(TEXT("subSpaceMaxWidth is %i, but then the field has %i by %i "
                                                     "sub-spaces, more than %i in all. Please adjust it in "
                                                     "TilloraConfig.ini."),
                                                GetDefault<UGVar>()->subSpaceMaxWidth, SegX, SegY,
                                                std::numeric_limits<int32>::max()));
    return 0;
}

// Gives the three drivers their grid. On false they return without sampling anything.
bool UGrassRendering::LayOutSubSpaces(const float4& Field, int32& SegX, int32& SegY, float& Size)
{
    float Width = FieldWidth(Field);
    float Height = FieldHeight(Field);
    ComputeSubSpaces(Width, Height, SegX, SegY, Size);
    if (!CheckSubSpacesCountable(SegX, SegY))
    {
        return false;
    }
    // Width and Height are printed as ComputeSubSpaces left them, so the shorter side may differ
    // from that of the field.
    UE_LOG(LogTemp, Error, TEXT("width is %f height is %f, segments are %i and %i, segments size %f\n"), Width, Height,
           SegX, SegY, Size);
    return true;
}

// Samples only the sub-spaces numbered First up to, but not including, Last. Running every
// renderPart from 0 to amountOfParts - 1 covers the grid once.
void UGrassRendering::SampleImageRenderPart(std::vector<float>& Output, unsigned char*& Image, unsigned& Width,
                                            unsigned& Height, std::string ImagePath, int32 Tries, const float4& Field)
{
    int32 SegX = 1;
    int32 SegY = 1;
    float Size = 0.0f;
    if (!LayOutSubSpaces(Field, SegX, SegY, Size))
    {
        return;
    }

    const int32 Total = SegX * SegY;
    if (Total < amountOfParts)
    {
        // This changes the generator's own setting, which stays lowered for later requests.
        amountOfParts = Total;
    }
    // The part size stays fractional and only the borders are rounded. Ten sub-spaces in 3 parts
    // give 0 to 3, 3 to 7 and 7 to 10: the end of one part is computed just like the start of the
    // next, so none is lost or sampled twice.
    const float PartSize = static_cast<float>(Total) / static_cast<float>(amountOfParts);
    const int32 First = RoundHalfUp(static_cast<float>(renderPart) * PartSize);
    const int32 Last = RoundHalfUp(static_cast<float>(renderPart + 1) * PartSize);
    bool bReportedUndecodable = false;

    FScopedSlowTask Task(static_cast<float>(Last - First), SubSpacesMessage(), true, *GWarn);
    ShowAfterASecond(Task);
    for (int32 Index = First; Index < Last; ++Index)
    {
        Task.EnterProgressFrame(1.0f, ImageFrameMessage(Index));
        // Indices run row by row: with 3 columns, index 7 is column 1 of row 2.
        // SampleImageSubSpaces numbers its sub-spaces the same way.
        const int32 Col = Index % SegX;
        const int32 Row = Index / SegX;
        const int Result = SamplePoissonDiskFromImage(&Output, &Image, &Width, &Height, ImagePath, Tries,
                                                      SubSpaceRect(Field, Col, Row, SegX, SegY, Size), lowerThreshold,
                                                      upperThreshold, {SegX, SegY, Index});
        ReportUndecodableImage(Result, ImagePath, bReportedUndecodable);
        if (SamplingCancelled())
        {
            return;
        }
    }
}

void UGrassRendering::SampleImageSubSpaces(std::vector<float>& Output, unsigned char*& Image, unsigned& Width,
                                           unsigned& Height, std::string ImagePath, int32 Tries, const float4& Field)
{
    int32 SegX = 1;
    int32 SegY = 1;
    float Size = 0.0f;
    if (!LayOutSubSpaces(Field, SegX, SegY, Size))
    {
        return;
    }
    bool bReportedUndecodable = false;
    // Capturing by reference is sound here because the frame calls the lambda before it returns
    // and does not keep it.
    SampleEverySubSpace(SegX, SegY, ImageFrameMessage,
                        [&](int32 Col, int32 Row)
                        {
                            // Visiting goes column by column, but the partition index still counts
                            // row by row: with 4 columns, column 1 of row 2 is 4 x 2 + 1 = 9.
                            const int Result = SamplePoissonDiskFromImage(
                                &Output, &Image, &Width, &Height, ImagePath, Tries,
                                SubSpaceRect(Field, Col, Row, SegX, SegY, Size), lowerThreshold, upperThreshold,
                                {SegX, SegY, SegX * Row + Col});
                            ReportUndecodableImage(Result, ImagePath, bReportedUndecodable);
                        });
}

// Needs no image and no thresholds: one minimum distance holds for the whole field.
void UGrassRendering::SampleUniformSubSpaces(std::vector<float>& Output, int32 MinDistance, int32 Tries,
                                             const float4& Field)
{
    int32 SegX = 1;
    int32 SegY = 1;
    float Size = 0.0f;
    if (!LayOutSubSpaces(Field, SegX, SegY, Size))
    {
        return;
    }
    SampleEverySubSpace(
        SegX, SegY, UniformFrameMessage,
        [&](int32 Col, int32 Row)
        { SamplePoissonDisk(&Output, MinDistance, Tries, SubSpaceRect(Field, Col, Row, SegX, SegY, Size)); });
}

// The longer side fixes the edge of the square sub-spaces, and the shorter side is replaced by a
// whole number of them. With a maximum width of 100, a field of 1000 by 250 gets 10 columns of
// size 100 and 3 rows, and Height becomes 300. Callers that still need the true side must keep
// their own copy.
int32 UGrassRendering::ComputeSubSpaces(float& Width, float& Height, int32& SegX, int32& SegY, float& Size)
{
    if (Width >= Height)
    {
        SegX = SubSpaceCount(FMath::TruncToInt(Width));
        Size = Width / static_cast<float>(SegX);
        SegY = SubSpaceCount(FMath::TruncToInt(Height));
        Height = Size * static_cast<float>(SegY);
    }
    else
    {
        SegY = SubSpaceCount(FMath::TruncToInt(Height));
        Size = Height / static_cast<float>(SegY);
        SegX = SubSpaceCount(FMath::TruncToInt(Width));
        Width = Size * static_cast<float>(SegX);
    }
    return 1;
}

// Rounds to the nearest count, not up, so a sub-space can be wider than subSpaceMaxWidth: a side
// of 240 with a maximum of 100 gives 2 sub-spaces of 120. A side of 30 would round to 0 and is
// raised to 1, which also keeps the callers from dividing by zero.
int32 UGrassRendering::SubSpaceCount(int32 Side)
{
    const float Count = static_cast<float>(Side) / static_cast<float>(GetDefault<UGVar>()->subSpaceMaxWidth);
    return FMath::Max(RoundHalfUp(Count), 1);
}

// Measures the low edge from the low side of the field and the high edge from the high side, so
// the outermost edges fall exactly on the border. Neighbours meet where the count times Size
// equals the side, as on a square field.
float4 UGrassRendering::SubSpaceRect(const float4& Field, int32 Col, int32 Row, int32 SegX, int32 SegY, float Size)
{
    const float ColsBefore = static_cast<float>(Col) * Size;
    const float ColsAfter = static_cast<float>(SegX - 1 - Col) * Size;
    const float RowsBefore = static_cast<float>(Row) * Size;
    const float RowsAfter = static_cast<float>(SegY - 1 - Row) * Size;
    float4 Rect;
    // Whichever corner comes first, column and row 0 lie at the smaller coordinate, so the grid tiles the field.
    if (Field.z > Field.x)
    {
        // For a field from 0 to 300 with 3 columns of 100, column 1 gives 0 + 100 = 100 and 300 -
        // 100 = 200.
        Rect.x = Field.x + ColsBefore;
        Rect.z = Field.z - ColsAfter;
    }
    else
    {
        // With the same field given from 300 to 0, column 1 gives x = 200 and z = 100: the same
        // strip, in the corner order of the field.
        Rect.x = Field.x - ColsAfter;
        Rect.z = Field.z + ColsBefore;
    }
    if (Field.w > Field.y)
    {
        Rect.y = Field.y + RowsBefore;
        Rect.w = Field.w - RowsAfter;
    }
    else
    {
        Rect.y = Field.y - RowsAfter;
        Rect.w = Field.w + RowsBefore;
    }
    return Rect;
}
