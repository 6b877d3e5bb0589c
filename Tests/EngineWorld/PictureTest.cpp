/*
 * Drives FTopDownScreenshot::Take against small test worlds and checks the PNG it writes, down to
 * single pixels. Each test spawns actors into the fixture's World, adds blade instances through
 * AddGrass, takes a picture and passes the returned path to Decode, whose At then reads colours
 * back. An empty path means refusal, with the reason in Error. Positions are chosen so that the
 * pixel to expect can be worked out by hand from the drawn area and the picture's width.
 */
#include "WorldFixture.h"

#include "TestWorldTypes.h"

#include "Components/HierarchicalInstancedStaticMeshComponent.h"
#include "Engine/StaticMesh.h"
#include "EngineLayer/TopDownScreenshot.h"
#include "Landscape.h"
#include "Materials/Material.h"

#include <lodepng.h>

#include <array>
#include <filesystem>

using fenwold::engine::FTopDownScreenshot;

namespace
{
struct FDecoded
{
    unsigned Width = 0;
    unsigned Height = 0;
    std::vector<unsigned char> Rgb;

    std::array<int, 3> At(unsigned Column, unsigned Row) const
    {
        // Rows follow each other from the top, three bytes to a pixel: At(24, 50) in a picture 100
        // wide starts at byte (5000 + 24) * 3 = 15072. The caller keeps Column below Width and Row
        // below Height, as the index is not checked here.
        const std::size_t I = (static_cast<std::size_t>(Row) * Width + Column) * 3;
        return {Rgb[I], Rgb[I + 1], Rgb[I + 2]};
    }
};

FDecoded Decode(const FString& Path)
{
    FDecoded Result;
    // LCT_RGB with 8 bits makes lodepng convert to three bytes per pixel, the layout At relies on.
    // EXPECT is used because ASSERT macros return without a value and would not compile here.
    EXPECT_EQ(lodepng::decode(Result.Rgb, Result.Width, Result.Height, Path.ToStdString(), LCT_RGB, 8), 0u);
    return Result;
}
} // namespace

class Pictures : public FWorldTest
{
protected:
    // Instance transforms are relative to Owner, since the component hangs on its root. In the
    // pictures below a null Material comes out pure green and the Grass material pure blue.
    UHierarchicalInstancedStaticMeshComponent* AddGrass(AActor* Owner, UMaterialInterface* Material)
    {
        auto* Component = NewObject<UHierarchicalInstancedStaticMeshComponent>(Owner);
        Component->SetStaticMesh(LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Meshes/Blade.Blade")));
        Component->SetMaterial(0, Material);
        Component->SetupAttachment(Owner->GetRootComponent());
        Component->RegisterComponent();
        return Component;
    }
};

TEST_F(Pictures, ShowTheLandscapeByHeightAndTheInstancesInTheirColours)
{
    std::vector<std::uint16_t> Ramp;
    for (int Row = 0; Row < 11; ++Row)
    {
        for (int Column = 0; Column < 11; ++Column)
        {
            // At a scale of 100 each column stands 100 units higher than the last, from 0 to 1000
            // at column 10.
            Ramp.push_back(static_cast<std::uint16_t>(32768 + 128 * Column));
        }
    }
    WriteHeightMap("Content/Landscapes/Ramp.png", 11, 11, Ramp);
    auto* Landscape = World->SpawnActor<ALandscape>(
        ALandscape::StaticClass(), FTransform(FRotator::ZeroRotator, FVector(-500, -500, 0), FVector(100)));
    ASSERT_TRUE(Landscape->SetHeightMap(TEXT("/Game/Landscapes/Ramp")));

    auto* Field = World->SpawnActor<ATestActor>();
    // (-255, 5) lies at (245, 505) from the area's corner, the middle of pixel (24, 50). The blade
    // is four units wide, so it stays inside that pixel's ten units.
    AddGrass(Field, LoadObject<UMaterial>(nullptr, TEXT("/Game/Materials/Grass.Grass")))
        ->AddInstance(FTransform(FVector(-255, 5, 0)));
    AddGrass(Field, nullptr)->AddInstance(FTransform(FVector(245, 105, 0)));
    auto* Shifted = World->SpawnActor<ATestActor>(FVector(300, -300, 0), FRotator::ZeroRotator);
    // The actor's offset counts: 300 - 5 = 295 and -300 - 5 = -305, which falls in pixel (79, 19).
    AddGrass(Shifted, nullptr)->AddInstance(FTransform(FVector(-5, -5, 0)));

    FString Error;
    const FString Path = FTopDownScreenshot::Take(World, Error, 100);
    ASSERT_FALSE(Path.IsEmpty()) << *Error;
    EXPECT_EQ(Path, FString((Root / "Saved/Screenshots/Linux/ScreenShot00000.png").string()));

    const FDecoded Picture = Decode(Path);
    // The sizes are asserted, so a wrong one ends the test before At indexes past the pixels.
    ASSERT_EQ(Picture.Width, 100u);
    ASSERT_EQ(Picture.Height, 100u);
    // Pixel (c, r) shows the ten-unit square from (-500 + 10c, -500 + 10r).
    EXPECT_EQ(Picture.At(24, 50), (std::array<int, 3>{0, 0, 255}));
    EXPECT_EQ(Picture.At(74, 60), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(Picture.At(79, 19), (std::array<int, 3>{0, 255, 0}));
    // Row 80 holds no instance, so these three samples show bare ground rising along X.
    const auto Low = Picture.At(1, 80);
    const auto Middle = Picture.At(50, 80);
    const auto High = Picture.At(98, 80);
    EXPECT_EQ(Low[0], Low[2]);
    EXPECT_LT(Low[0], Middle[0]);
    EXPECT_LT(Middle[0], High[0]);
    // The ramp does not change along Y, so the same column must have the same shade in another
    // row.
    EXPECT_EQ(Picture.At(50, 10), Middle);

    EXPECT_EQ(FTopDownScreenshot::Take(World, Error, 100),
              FString((Root / "Saved/Screenshots/Linux/ScreenShot00001.png").string()));
}

TEST_F(Pictures, WithoutALandscapeCoverTheInstances)
{
    auto* Field = World->SpawnActor<ATestActor>();
    UHierarchicalInstancedStaticMeshComponent* Grass = AddGrass(Field, nullptr);
    Grass->AddInstance(FTransform(FVector(0, 0, 0)));
    Grass->AddInstance(FTransform(FVector(96, 46, 0)));

    FString Error;
    const FDecoded Picture = Decode(FTopDownScreenshot::Take(World, Error, 50));
    // The area reaches two units (the blade's half width) beyond the outermost instances: 100 by 50.
    EXPECT_EQ(Picture.Width, 50u);
    EXPECT_EQ(Picture.Height, 25u);
    EXPECT_EQ(Picture.At(0, 0), (std::array<int, 3>{0, 255, 0}));
    EXPECT_EQ(Picture.At(49, 24), (std::array<int, 3>{0, 255, 0}));
    // At two units per pixel this one covers x 48 to 50 and y 22 to 24, clear of both blades, and
    // shows the background.
    EXPECT_EQ(Picture.At(25, 12), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(Pictures, AreRefusedWhenThereIsNothingToDrawOrNoRoom)
{
    FString Error;
    EXPECT_TRUE(FTopDownScreenshot::Take(World, Error).IsEmpty());
    EXPECT_EQ(Error, FString(TEXT("the world TestWorld holds no landscape or instances to draw")));

    // With an instance present, only the width can be the ground for refusal below.
    AddGrass(World->SpawnActor<ATestActor>(), nullptr)->AddInstance(FTransform::Identity);
    for (const int32 Width : {0, FTopDownScreenshot::MaxSide + 1})
    {
        EXPECT_TRUE(FTopDownScreenshot::Take(World, Error, Width).IsEmpty());
        EXPECT_TRUE(Error.StartsWith(TEXT("a picture is 1 to 8192 pixels wide"))) << *Error;
    }
    EXPECT_TRUE(FTopDownScreenshot::Take(nullptr, Error).IsEmpty());
    EXPECT_FALSE(Exists("Saved/Screenshots/Linux/ScreenShot00000.png"));
}

TEST_F(Pictures, PassOverADirectoryOrALinkAtTheNextNumber)
{
    AddGrass(World->SpawnActor<ATestActor>(), nullptr)->AddInstance(FTransform::Identity);
    const std::filesystem::path Shots = Root / "Saved/Screenshots/Linux";
    std::filesystem::create_directories(Shots / "ScreenShot00000.png");
    // A link to a missing target looks absent to a check that follows links, and writing through
    // it would create nowhere.png. The number must count as used all the same.
    std::filesystem::create_symlink(Root / "nowhere.png", Shots / "ScreenShot00001.png");
    WriteFile("kept.png", "kept");
    std::filesystem::create_symlink(Root / "kept.png", Shots / "ScreenShot00002.png");

    FString Error;
    EXPECT_EQ(FTopDownScreenshot::Take(World, Error, 10), FString((Shots / "ScreenShot00003.png").string())) << *Error;
    // Nothing may have been written into the directory or through either link.
    EXPECT_TRUE(std::filesystem::is_empty(Shots / "ScreenShot00000.png"));
    EXPECT_FALSE(Exists("nowhere.png"));
    EXPECT_EQ(ReadFile("kept.png"), "kept");
    EXPECT_EQ(Decode(FString((Shots / "ScreenShot00003.png").string())).Width, 10u);
}
