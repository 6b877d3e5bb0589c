/*
 * Prepares a project on disk and then a world to test in. SetUp writes three asset text files,
 * starts the engine with Boot and creates a game world that tests reach through World. Flat height
 * maps are written on request by filling one sample buffer.
 */
#include "WorldFixture.h"

void FWorldTest::SetUp()
{
    FEngineTest::SetUp();
    WriteFile("Content/Meshes/Crate.uasset", "Class=StaticMesh\n"
                                             "BoundsMin=(X=-50,Y=-50,Z=0)\n"
                                             "BoundsMax=(X=50,Y=50,Z=100)\n"
                                             "DisplayColor=(R=1,G=0,B=0,A=1)\n");
    WriteFile("Content/Meshes/Blade.uasset", "Class=StaticMesh\n"
                                             "BoundsMin=(X=-2,Y=-2,Z=0)\n"
                                             "BoundsMax=(X=2,Y=2,Z=30)\n"
                                             "DisplayColor=(R=0,G=1,B=0,A=1)\n");
    WriteFile("Content/Materials/Grass.uasset", "Class=Material\nDisplayColor=(R=0,G=0,B=1,A=1)\n");
    Boot();
    World = UWorld::CreateWorld(EWorldType::Game, FName(TEXT("TestWorld")));
}

void FWorldTest::WriteFlatHeightMap(const std::string& RelativePath, int Width, int Height, std::uint16_t Sample) const
{
    // Width becomes a size_t before the multiplication, so the sample count is not computed in
    // int.
    WriteHeightMap(RelativePath, Width, Height,
                   std::vector<std::uint16_t>(static_cast<std::size_t>(Width) * Height, Sample));
}
