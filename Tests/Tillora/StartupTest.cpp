// Start-up of a program that links the plug-in, against the repository's own project.
#include "TilloraTestFixture.h"

#include "CanvasFunctions.h"
#include "GVar.h"
#include "GrassBlade.h"
#include "GrassRendering.h"
#include "VegetationComponent.h"

using Startup = FTilloraTest;

TEST_F(Startup, ConstructsEveryClassDefaultObjectAndWritesTheConfigFile)
{
    // The fixture's TestGame project file gives way to the repository's, so that one project
    // remains to be started; the log name at the end shows which one ran.
    CopyFromRepository("Fenwold.uproject");
    std::filesystem::remove(Root / "TestGame.uproject");
    Boot();

    for (UClass* Class : {AGrassBlade::StaticClass(), UGrassRendering::StaticClass(), UGVar::StaticClass(),
                          UCanvasFunctions::StaticClass(), UVegetationComponent::StaticClass()})
    {
        // Passing false asks for the object without creating it, so start-up itself must have made
        // it.
        EXPECT_NE(Class->GetDefaultObject(false), nullptr) << *Class->GetName();
    }
    EXPECT_NE(GetDefault<UGrassRendering>()->grassActor, nullptr);
    EXPECT_NE(GetDefault<UGrassRendering>()->grassMaterial, nullptr);
    EXPECT_TRUE(Exists("Saved/Config/Linux/TilloraConfig.ini"));
    EXPECT_TRUE(Exists("Saved/Logs/Fenwold.log"));
}
