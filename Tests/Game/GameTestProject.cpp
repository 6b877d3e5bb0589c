/*
 * Builds a temporary project on disk and starts the engine on it once for the whole test program.
 * A global GoogleTest environment writes the project file, the input settings, a flat map and,
 * depending on the build, a blueprint, and only then calls PreInit. Its teardown stops the engine
 * before it deletes the directory. The project path and the log capture live in function-local
 * statics, which the public functions read, so those functions are meant for use between set-up
 * and teardown.
 */
#include "GameTestProject.h"

#include "Engine/World.h"
#include "EngineLayer/MapLoader.h"
#include "LaunchEngineLoop.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

using fenwold::engine::FMapLoader;
using fenwold::engine::testing::FLogCapture;

namespace GameTest
{
namespace
{
// Empty until SetUp stores the new directory; a project file written before that would land
// relative to the working directory.
std::filesystem::path& Root()
{
    static std::filesystem::path Path;
    return Path;
}

FLogCapture*& Log()
{
    static FLogCapture* Capture = nullptr;
    return Capture;
}

// The environment variable takes precedence over the path compiled in. A file that cannot be
// opened comes back as an empty string.
std::string ReadSourceFile(const std::string& RelativePath)
{
    const char* SourceDir = std::getenv("FENWOLD_SOURCE_DIR");
    std::ifstream In(std::filesystem::path(SourceDir ? SourceDir : FENWOLD_SOURCE_DIR_FALLBACK) / RelativePath);
    std::stringstream Buffer;
    Buffer << In.rdbuf();
    return Buffer.str();
}

void WriteFlatHeightMap(const std::string& RelativePath)
{
    // 41 samples make 40 steps of 100 units, so the map's landscape runs from -2000 to 2000 on
    // both axes, with the player start over its centre.
    constexpr unsigned Side = 41;
    // Mid-grey is height 0; big-endian 16-bit samples.
    std::vector<unsigned char> Bytes;
    for (unsigned I = 0; I < Side * Side; ++I)
    {
        Bytes.push_back(0x80);
        Bytes.push_back(0x00);
    }
    std::vector<unsigned char> Png;
    ASSERT_EQ(lodepng::encode(Png, Bytes, Side, Side, LCT_GREY, 16), 0u);
    WriteProjectFile(RelativePath, std::string(Png.begin(), Png.end()));
}

class FGameProject final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        std::string Pattern = (std::filesystem::temp_directory_path() / "fenwold-game-XXXXXX").string();
        // mkdtemp replaces the X characters in the string itself, so Pattern holds the real
        // directory name afterwards.
        ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
        Root() = Pattern;
        WriteProjectFile("Fenwold.uproject", "{}\n");
        WriteProjectFile("Config/DefaultInput.ini", ReadSourceFile("Config/DefaultInput.ini"));
#ifdef GAME_TEST_WITH_PAWN_BLUEPRINT
        WriteProjectFile("Content/ThirdPersonCPP/Blueprints/ThirdPersonCharacter.uasset",
                         ReadSourceFile("Content/ThirdPersonCPP/Blueprints/ThirdPersonCharacter.uasset"));
#elif defined(GAME_TEST_WITH_NON_PAWN_BLUEPRINT)
        WriteProjectFile("Content/ThirdPersonCPP/Blueprints/ThirdPersonCharacter.uasset",
                         "Class=Blueprint\nParentClass=/Script/Engine.Actor\n");
#endif
        WriteFlatHeightMap("Content/Maps/Flat_Height.png");
        WriteProjectFile("Content/Maps/Flat.umap", "[Actor]\n"
                                                   "Class=/Script/Landscape.Landscape\n"
                                                   "Location=(X=-2000,Y=-2000,Z=0)\n"
                                                   "Scale=(X=100,Y=100,Z=100)\n"
                                                   "HeightMap=/Game/Maps/Flat_Height\n"
                                                   "\n"
                                                   "[Actor]\n"
                                                   "Class=PlayerStart\n"
                                                   "Location=(X=0,Y=0,Z=100)\n");
        // Has to exist before PreInit, or the start-up messages would not be captured.
        Log() = new FLogCapture;
        ASSERT_EQ(GEngineLoop.PreInit(Root().c_str()), 0);
    }

    void TearDown() override
    {
        // Set-up may have failed before the engine was running.
        if (GEngineLoop.IsRunning())
        {
            GEngineLoop.Exit();
        }
        std::filesystem::remove_all(Root());
        delete Log();
        Log() = nullptr;
    }
};

// Registered during static initialisation, before the tests run. GoogleTest owns the object and
// deletes it.
[[maybe_unused]] ::testing::Environment* const Project = ::testing::AddGlobalTestEnvironment(new FGameProject);
} // namespace

const std::filesystem::path& ProjectDir()
{
    return Root();
}

const FLogCapture& StartupLog()
{
    return *Log();
}

void WriteProjectFile(const std::string& RelativePath, const std::string& Contents)
{
    const std::filesystem::path Path = Root() / RelativePath;
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Contents;
}

UWorld* OpenFlatMap()
{
    FString Error;
    UWorld* World = FMapLoader::LoadMap(TEXT("/Game/Maps/Flat"), Error);
    // Not fatal, as a function that returns a value cannot use ASSERT; callers check for null
    // themselves.
    EXPECT_NE(World, nullptr) << Error.ToStdString();
    return World;
}
} // namespace GameTest
