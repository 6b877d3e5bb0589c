// The configuration class: its defaults, and its values through TilloraConfig.ini.
#include "TilloraTestFixture.h"

#include "GVar.h"
#include "Misc/ConfigCacheIni.h"
#include "Misc/Paths.h"

#include <string>

namespace
{
// The expected file text comes in two parts because the texturesLocation line stands between them.
// The order of the lines matters, as the saved file is compared as one string.
const char* const DefaultValues = "grassMatLocation=Material'/Game/Collections/M_GrassMat.M_GrassMat'\n"
                                  "debugMatLocation=Material'/Game/Collections/M_DebugMat.M_DebugMat'\n"
                                  "billBoardMatLocation=Material'/Game/Collections/BillBoardMat.BillBoardMat'\n"
                                  "daisyMatLocation=Material'/Game/Collections/DaisyMat.DaisyMat'\n"
                                  "violaMatLocation=Material'/Game/Collections/ViolaMat.ViolaMat'\n"
                                  "cubeMeshLocation=/Game/Collections/cube.cube\n"
                                  "quadMeshLocation=/Game/Collections/GrassQuado.GrassQuado\n"
                                  "triangleMeshLocation=/Game/Collections/GrassTriangle.GrassTriangle\n"
                                  "triangleQuadMeshLocation=/Game/Collections/GrassQuadTriangle.GrassQuadTriangle\n"
                                  "daisyMeshLocation=/Game/Collections/daisyFlower2.daisyFlower2\n"
                                  "violaMeshLocation=/Game/Collections/violaFlower.violaFlower\n"
                                  "billBoardMeshLocation=/Game/Collections/BillBoard.BillBoard\n"
                                  "experimentalLODMatLocation=/Game/ExperimentalLOD/Plane2.Plane2\n";
// Booleans are written as True or False, and every line ends in a newline, the last one included.
const char* const DefaultNumbers = "textureExtension=.png\n"
                                   "detailedGrassCullDistance=1000\n"
                                   "lodCullDistanceFar=40000\n"
                                   "memoryBarrier=True\n"
                                   "minMemoryRemaining=3000\n"
                                   "minGPUMemoryRemaining=1000\n"
                                   "subSpaceMaxWidth=2000\n"
                                   "maxInstanceLimitLT=2000000\n";
} // namespace

using GVarConfig = FTilloraTest;

// Nothing is changed before the save, so the file must hold values equal to their defaults too,
// not just edited ones.
TEST_F(GVarConfig, WithoutAConfigFileTheDefaultsHoldAndASaveWritesEveryValue)
{
    Boot();
    const UGVar* Config = GetDefault<UGVar>();
    EXPECT_EQ(Config->grassMatLocation, TEXT("Material'/Game/Collections/M_GrassMat.M_GrassMat'"));
    EXPECT_EQ(Config->quadMeshLocation, TEXT("/Game/Collections/GrassQuado.GrassQuado"));
    // Kept relative, so that the saved folder stays the project's own when the project is moved or copied.
    EXPECT_EQ(Config->texturesLocation, FPaths::ProjectContentDir() + TEXT("Textures/"));
    EXPECT_EQ(Config->texturesLocation, TEXT("../../Content/Textures/"));
    // The relative form must still resolve into this test's own project folder, so the full path
    // is compared with Root.
    EXPECT_EQ(FPaths::ConvertRelativePathToFull(Config->texturesLocation),
              FString((Root / "Content/Textures/").string()));
    EXPECT_EQ(Config->detailedGrassCullDistance, 1000);
    EXPECT_TRUE(Config->memoryBarrier);
    EXPECT_EQ(Config->maxInstanceLimitLT, 2000000);

    // The class default object is the one saved, because it is also the one that GetDefault reads
    // and that loaded values end up in.
    GetMutableDefault<UGVar>()->SaveConfig(CPF_Config, nullptr, GConfig);
    EXPECT_EQ(ReadFile(SavedConfigFile), std::string("[/Script/Tillora.GVar]\n") + DefaultValues +
                                             "texturesLocation=../../Content/Textures/\n" + DefaultNumbers);
}

TEST_F(GVarConfig, EditedValuesAreWhatTheNextStartSees)
{
    // The first run only produces a complete file to edit. Shutdown has to come before the edit
    // and the second Boot, so that the values are read from the file anew.
    Boot();
    GetMutableDefault<UGVar>()->SaveConfig(CPF_Config, nullptr, GConfig);
    Shutdown();

    std::string File = ReadFile(SavedConfigFile);
    // The length passed to replace must equal that of the text searched for, here 21 characters,
    // or part of the old value stays behind or the newline is lost. If the text is absent, find
    // returns npos and replace throws, so a changed default shows up here.
    File.replace(File.find("subSpaceMaxWidth=2000"), 21, "subSpaceMaxWidth=500");
    File.replace(File.find("minGPUMemoryRemaining=1000"), 26, "minGPUMemoryRemaining=7");
    File.replace(File.find("memoryBarrier=True"), 18, "memoryBarrier=False");
    const size_t Textures = File.find("texturesLocation=");
    // The replaced range ends before the newline, which leaves the key in the file with nothing
    // after the equals sign. That differs from a missing line, which would keep the default.
    File.replace(Textures, File.find('\n', Textures) - Textures, "texturesLocation=");
    WriteFile(SavedConfigFile, File);

    Boot();
    const UGVar* Config = GetDefault<UGVar>();
    EXPECT_EQ(Config->subSpaceMaxWidth, 500);
    EXPECT_EQ(Config->minGPUMemoryRemaining, 7);
    EXPECT_FALSE(Config->memoryBarrier);
    EXPECT_TRUE(Config->texturesLocation.IsEmpty());
    // A value left alone in the file comes back unchanged beside the edited ones.
    EXPECT_EQ(Config->lodCullDistanceFar, 40000);

    // A new object starts from the class default object's values, so it must show the file's
    // values rather than those set in code.
    const UGVar* Fresh = NewObject<UGVar>();
    EXPECT_EQ(Fresh->subSpaceMaxWidth, 500);
    EXPECT_TRUE(Fresh->texturesLocation.IsEmpty());
}

TEST_F(GVarConfig, AFileThatLacksAValueKeepsItsDefault)
{
    // The file has to exist before Boot for the start to see it. It names one key only, so the
    // other checks show that values are loaded key by key and a partial section does not clear the
    // rest.
    WriteFile(SavedConfigFile, "[/Script/Tillora.GVar]\nlodCullDistanceFar=30000\n");
    Boot();
    const UGVar* Config = GetDefault<UGVar>();
    EXPECT_EQ(Config->lodCullDistanceFar, 30000);
    EXPECT_EQ(Config->detailedGrassCullDistance, 1000);
    EXPECT_EQ(Config->textureExtension, TEXT(".png"));
}
