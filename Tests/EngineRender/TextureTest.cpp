/*
 * Tests the data that textures carry: the platform data of a UTexture2D and the pixels of a render
 * target. A render target's pixels are made by InitAutoFormat and brought in line with changed
 * size fields by UpdateResourceImmediate, so the tests change fields first and update afterwards.
 * The PNG tests write a target to the fixture's folder, decode it with lodepng, and check the
 * warnings logged when writing fails.
 */
#include "EngineTestFixture.h"

#include "Engine/Texture2D.h"
#include "Engine/TextureRenderTarget2D.h"
#include "EngineLayer/LogCapture.h"

#include <lodepng.h>

#include <vector>

using fenwold::engine::testing::FLogCapture;

class Textures : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        Boot();
    }
};

TEST_F(Textures, PlatformDataHoldsWhatTheCallerSets)
{
    auto* Texture = NewObject<UTexture2D>(GetTransientPackage(), TEXT("Density"));
    EXPECT_EQ(Texture->PlatformData, nullptr);
    Texture->PlatformData = new FTexturePlatformData();
    EXPECT_EQ(Texture->PlatformData->SizeX, 0);
    EXPECT_EQ(Texture->PlatformData->SizeY, 0);
    EXPECT_EQ(Texture->PlatformData->NumSlices, 0);
    EXPECT_EQ(Texture->PlatformData->PixelFormat, PF_Unknown);
    Texture->PlatformData->SizeX = 300;
    Texture->PlatformData->SizeY = 200;
    Texture->PlatformData->NumSlices = 1;
    Texture->PlatformData->PixelFormat = PF_R8G8B8A8;
    EXPECT_EQ(Texture->PlatformData->SizeX, 300);
    EXPECT_EQ(Texture->PlatformData->SizeY, 200);
    EXPECT_EQ(Texture->PlatformData->NumSlices, 1);
    EXPECT_EQ(Texture->PlatformData->PixelFormat, PF_R8G8B8A8);
    // The collector frees the texture and its platform data (the leak checker watches).
    CollectGarbage();
    // The local pointer does not keep the texture alive and dangles after the collection, so the
    // check goes by name.
    EXPECT_EQ(FindObject<UObject>(GetTransientPackage(), TEXT("Density")), nullptr);
}

TEST_F(Textures, ARenderTargetsPixelsFollowItsSizeAndClearColour)
{
    auto* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("Target"));
    EXPECT_EQ(Target->ClearColor, FLinearColor(0, 1, 0, 1));
    EXPECT_EQ(Target->GetPixelsSizeX(), 0);
    Target->InitAutoFormat(3, 2);
    EXPECT_EQ(Target->SizeX, 3);
    EXPECT_EQ(Target->SizeY, 2);
    EXPECT_EQ(Target->GetPixel(2, 1), FLinearColor(0, 1, 0, 1));

    Target->GetPixelsForDrawing()[0] = FLinearColor::Red;
    // Passing false keeps the pixels already drawn, so the red one survives. The default argument,
    // used below, fills the target with ClearColor again.
    Target->UpdateResourceImmediate(false);
    EXPECT_EQ(Target->GetPixel(0, 0), FLinearColor::Red);
    Target->ClearColor = FLinearColor::Blue;
    Target->UpdateResourceImmediate();
    EXPECT_EQ(Target->GetPixel(0, 0), FLinearColor::Blue);

    // The fields accept a negative size, but the pixels do not: the height becomes 0. That leaves
    // no pixel at all, so even (0, 0) is outside and GetPixel ends the process.
    Target->SizeX = 1;
    Target->SizeY = -4;
    Target->UpdateResourceImmediate(false);
    EXPECT_EQ(Target->GetPixelsSizeX(), 1);
    EXPECT_EQ(Target->GetPixelsSizeY(), 0);
    EXPECT_DEATH(Target->GetPixel(0, 0), "outside Target");
}

TEST_F(Textures, ARenderTargetIsWrittenAsAPngAndReadBack)
{
    auto* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("Target"));
    Target->ClearColor = FLinearColor(0.5f, 0.25f, 1.0f, 1.0f);
    Target->InitAutoFormat(2, 2);
    // Index 1 is the second pixel of the top row. Its values lie outside 0 to 1 on purpose, to
    // show the clamping.
    Target->GetPixelsForDrawing()[1] = FLinearColor(2.0f, -1.0f, 0.0f, 0.5f);
    const std::string File = (Root / "Saved/target.png").string();
    std::filesystem::create_directories(Root / "Saved");
    ASSERT_TRUE(Target->WritePng(FString(File)));

    std::vector<unsigned char> Rgba;
    unsigned Width = 0;
    unsigned Height = 0;
    ASSERT_EQ(lodepng::decode(Rgba, Width, Height, File, LCT_RGBA, 8), 0u);
    EXPECT_EQ(Width, 2u);
    EXPECT_EQ(Height, 2u);
    // Channels are scaled straight to bytes, with no gamma curve: 0.5 * 255 = 127.5 gives 128 and
    // 0.25 * 255 = 63.75 gives 64. In the second pixel 2.0 is clamped to 255 and -1.0 to 0.
    const std::vector<unsigned char> Expected = {128, 64, 255, 255, 255, 0,  0,   128,
                                                 128, 64, 255, 255, 128, 64, 255, 255};
    EXPECT_EQ(Rgba, Expected);
}

TEST_F(Textures, WritingFailsWithAWarningWithoutPixelsOrAPlaceToWrite)
{
    auto* Target = NewObject<UTextureRenderTarget2D>(GetTransientPackage(), TEXT("Target"));
    const FString File((Root / "target.png").string());
    const FString Unwritable((Root / "missing/folder/target.png").string());
    FLogCapture Capture;
    EXPECT_FALSE(Target->WritePng(File));
    EXPECT_EQ(Capture.CountLine(TEXT("LogTexture: Warning: Could not write ") + File + TEXT(": Target has no pixels")),
              1);
    EXPECT_FALSE(Exists("target.png"));

    Target->InitAutoFormat(1, 1);
    // Drops the first warning, so that the single entry counted below belongs to the second
    // failure.
    Capture.Clear();
    EXPECT_FALSE(Target->WritePng(Unwritable));
    ASSERT_EQ(Capture.GetEntries().Num(), 1);
    EXPECT_TRUE(Capture.GetEntries()[0].Line.StartsWith(TEXT("LogTexture: Warning: Could not write ") + Unwritable +
                                                        TEXT(": ")));
}
