/*
 * Loads materials and static meshes from small text assets and checks the values they bring along.
 * SetUp writes the files and boots; Content/Collections/cube.uasset is then loaded as
 * /Game/Collections/cube.cube. The first two tests cover good assets, including defaults for
 * properties that are left out. The last one expects null for missing, mismatched or malformed
 * assets, together with the warnings that explain it.
 */
#include "EngineTestFixture.h"

#include "Engine/StaticMesh.h"
#include "EngineLayer/LogCapture.h"
#include "Materials/Material.h"
#include "UObject/SoftObjectPath.h"

using fenwold::engine::testing::FLogCapture;

class RenderAssets : public FEngineTest
{
protected:
    void SetUp() override
    {
        FEngineTest::SetUp();
        WriteFile("Content/Collections/M_GrassMat.uasset", "Class=Material\nDisplayColor=(R=0.2,G=0.6,B=0.1,A=1)\n");
        // Gives the class by its full path, where the other files use the short name; both have to
        // work.
        WriteFile("Content/Collections/M_Plain.uasset", "Class=/Script/Engine.Material\n");
        WriteFile("Content/Collections/cube.uasset", "Class=StaticMesh\n"
                                                     "BoundsMin=(X=-50,Y=-50,Z=0)\n"
                                                     "BoundsMax=(X=50,Y=50,Z=100)\n"
                                                     "DisplayColor=(R=0.9,G=0.1,B=0.1,A=1)\n");
        // The minimum is above the maximum in X and Z but not in Y, to test sorting for each axis.
        WriteFile("Content/Collections/Flipped.uasset", "Class=StaticMesh\n"
                                                        "BoundsMin=(X=5,Y=-1,Z=8)\n"
                                                        "BoundsMax=(X=-5,Y=1,Z=-8)\n");
        WriteFile("Content/Collections/Empty.uasset", "Class=StaticMesh\n");
        Boot();
    }
};

TEST_F(RenderAssets, AMaterialComesWithItsDisplayColour)
{
    auto* Grass = LoadObject<UMaterial>(nullptr, TEXT("/Game/Collections/M_GrassMat.M_GrassMat"));
    ASSERT_NE(Grass, nullptr);
    EXPECT_EQ(Grass->GetDisplayColor(), FLinearColor(0.2f, 0.6f, 0.1f, 1.0f));
    // A second load, asked for through the base class, returns the object already loaded and makes
    // no copy.
    EXPECT_EQ(
        StaticLoadObject(UMaterialInterface::StaticClass(), nullptr, TEXT("/Game/Collections/M_GrassMat.M_GrassMat")),
        Grass);

    auto* Plain = LoadObject<UMaterial>(nullptr, TEXT("/Game/Collections/M_Plain.M_Plain"));
    ASSERT_NE(Plain, nullptr);
    EXPECT_EQ(Plain->GetDisplayColor(), UMaterialInterface::DefaultDisplayColor);
}

TEST_F(RenderAssets, AStaticMeshComesWithItsBoundsAndColour)
{
    auto* Cube = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Collections/cube.cube"));
    ASSERT_NE(Cube, nullptr);
    EXPECT_EQ(Cube->GetBoundingBox(), FBox(FVector(-50, -50, 0), FVector(50, 50, 100)));
    // The extent is half the size: from -50 to 50 and from 0 to 100 both give 50.
    EXPECT_EQ(Cube->GetBoundingBox().GetExtent(), FVector(50, 50, 50));
    EXPECT_EQ(Cube->DisplayColor, FLinearColor(0.9f, 0.1f, 0.1f, 1.0f));
    EXPECT_EQ(FSoftObjectPath(TEXT("/Game/Collections/cube.cube")).TryLoad(), Cube);

    auto* Flipped = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Collections/Flipped.Flipped"));
    ASSERT_NE(Flipped, nullptr);
    // Each axis is put in order by itself: X from 5 and -5 becomes -5 to 5, while Y stays -1 to 1.
    EXPECT_EQ(Flipped->GetBoundingBox(), FBox(FVector(-5, -1, -8), FVector(5, 1, 8)));

    auto* Empty = LoadObject<UStaticMesh>(nullptr, TEXT("/Game/Collections/Empty.Empty"));
    ASSERT_NE(Empty, nullptr);
    // A mesh without bounds still loads, with a box of no size at the origin.
    EXPECT_EQ(Empty->GetBoundingBox(), FBox(FVector::ZeroVector, FVector::ZeroVector));
    EXPECT_EQ(Empty->DisplayColor, UMaterialInterface::DefaultDisplayColor);
}

TEST_F(RenderAssets, AMissingOrMalformedAssetGivesNullWithTheEngineWarning)
{
    // These are written after Boot and still found, so an asset does not have to exist when the
    // engine starts.
    WriteFile("Content/Collections/BadColour.uasset", "Class=Material\nDisplayColor=(R=red)\n");
    WriteFile("Content/Collections/Abstract.uasset", "Class=MaterialInterface\n");
    WriteFile("Content/Collections/WrongKey.uasset", "Class=StaticMesh\nBounds=(X=1,Y=1,Z=1)\n");
    struct FCase
    {
        UClass* Class;
        const char* Asset;
        /** The loader's reason, for a file that exists. */
        const TCHAR* Reason;
    };
    // M_GrassMat is a good file but holds a material, so asking for a mesh gives null. Like the
    // missing M_Nope it has no Reason, and only the general warning is checked.
    const FCase Cases[] = {
        {UMaterial::StaticClass(), "M_Nope", nullptr},
        {UStaticMesh::StaticClass(), "M_GrassMat", nullptr},
        {UMaterial::StaticClass(), "BadColour", TEXT("line 2: ")},
        {UMaterialInterface::StaticClass(), "Abstract", TEXT("MaterialInterface is not a class an asset can have")},
        {UStaticMesh::StaticClass(), "WrongKey", TEXT("line 2: StaticMesh has no property Bounds")},
    };
    FLogCapture Capture;
    for (const FCase& Case : Cases)
    {
        const FString Path = FString::Printf(TEXT("/Game/Collections/%s.%s"), Case.Asset, Case.Asset);
        // Drops the lines of the previous case, so the counts below belong to this asset alone.
        Capture.Clear();
        EXPECT_EQ(StaticLoadObject(Case.Class, nullptr, *Path), nullptr) << Case.Asset;
        EXPECT_EQ(Capture.CountLine(FString::Printf(TEXT("LogUObjectGlobals: Warning: Failed to find object '%s %s'"),
                                                    *Case.Class->GetName(), *Path)),
                  1)
            << Case.Asset;
        if (Case.Reason)
        {
            // Rebuilds the path of the file on disk, which the loader's warning names instead of
            // the /Game path.
            const FString File = FString((Root / "Content/Collections" / Case.Asset).string() + ".uasset");
            // The loader's reason has to come first and the general warning second, with nothing
            // else logged.
            ASSERT_EQ(Capture.GetEntries().Num(), 2) << Case.Asset;
            // Only the start of the line is compared. For BadColour this fixes the file and line
            // number but leaves the rest of the wording open.
            EXPECT_TRUE(Capture.GetEntries()[0].Line.StartsWith(
                FString::Printf(TEXT("LogLinker: Warning: Failed to load '%s': %s"), *File, Case.Reason)))
                << *Capture.GetEntries()[0].Line;
        }
    }
}
