/*
 * Creates a temporary project with a flat map, starts the engine on it once before the first test,
 * and removes both after the last. The project and the log capture live in function-local statics
 * that the test environment fills in SetUp and empties in TearDown, so the functions of GameTest
 * may be called only between the two. The capture is created before the engine starts; otherwise
 * the start-up reports that the tests count would be lost.
 */
#include "GameTestProject.h"

#include "EngineProject.h"
#include "Engine/World.h"
#include "EngineLayer/MapLoader.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

using fenwold::engine::FMapLoader;
using fenwold::engine::testing::FLogCapture;

namespace GameTest
{
namespace
{
// Empty until SetUp fills it, so registering the environment creates no folder. Dereferencing it
// before that is undefined.
std::optional<FEngineProject>& Project()
{
    static std::optional<FEngineProject> TheProject;
    return TheProject;
}

FLogCapture*& Log()
{
    static FLogCapture* Capture = nullptr;
    return Capture;
}

void WriteFlatMap()
{
    // Mid-grey is height 0.
    constexpr int Side = 41;
    // 41 samples a side enclose 40 quads; at a scale of 100 they span 4000 units, from the
    // landscape's corner at -2000 to 2000.
    Project()->WriteHeightMap("Content/Maps/Flat_Height.png", Side, Side,
                              std::vector<std::uint16_t>(Side * Side, 0x8000));
    WriteProjectFile("Content/Maps/Flat.umap", "[Actor]\n"
                                               "Class=/Script/Landscape.Landscape\n"
                                               "Location=(X=-2000,Y=-2000,Z=0)\n"
                                               "Scale=(X=100,Y=100,Z=100)\n"
                                               "HeightMap=/Game/Maps/Flat_Height\n"
                                               "\n"
                                               "[Actor]\n"
                                               "Class=PlayerStart\n"
                                               "Location=(X=0,Y=0,Z=100)\n");
}

class FGameProject final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Project().emplace("fenwold-game-");
        WriteProjectFile("Fenwold.uproject", "{}\n");
        Project()->CopyFromRepository("Config/DefaultInput.ini");
#ifdef GAME_TEST_WITH_PAWN_BLUEPRINT
        Project()->CopyFromRepository("Content/ThirdPersonCPP/Blueprints/ThirdPersonCharacter.uasset");
#elif defined(GAME_TEST_WITH_NON_PAWN_BLUEPRINT)
        WriteProjectFile("Content/ThirdPersonCPP/Blueprints/ThirdPersonCharacter.uasset",
                         "Class=Blueprint\nParentClass=/Script/Engine.Actor\n");
#endif
        WriteFlatMap();
        Log() = new FLogCapture;
        // Whatever the engine reads at start-up must be in the folder by now.
        ASSERT_NO_THROW(Project()->Start());
    }

    void TearDown() override
    {
        // The project goes first, while the capture still exists to take what is logged as it
        // shuts down.
        Project().reset();
        delete Log();
        Log() = nullptr;
    }
};

// GoogleTest owns the environment and deletes it. The variable is there to run the registration
// during static initialisation, before the tests start.
[[maybe_unused]] ::testing::Environment* const Environment = ::testing::AddGlobalTestEnvironment(new FGameProject);
} // namespace

const std::filesystem::path& ProjectDir()
{
    return Project()->Dir();
}

const FLogCapture& StartupLog()
{
    return *Log();
}

void WriteProjectFile(const std::string& RelativePath, const std::string& Contents)
{
    Project()->WriteFile(RelativePath, Contents);
}

UWorld* OpenFlatMap()
{
    FString Error;
    UWorld* World = FMapLoader::LoadMap(TEXT("/Game/Maps/Flat"), Error);
    // A failed load is recorded with its reason, but null is still returned, so callers have to
    // assert before using the world.
    EXPECT_NE(World, nullptr) << Error.ToStdString();
    return World;
}
} // namespace GameTest
