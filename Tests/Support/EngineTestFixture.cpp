/*
 * Gives each test a fresh project folder with a minimal .uproject and lets it start and stop the
 * global engine there. File helpers resolve their paths against Root, so they follow a project
 * that a test has moved.
 */
#include "EngineTestFixture.h"

#include "TestFiles.h"

void FEngineTest::SetUp()
{
    Folder.emplace("fenwold-engine-");
    Root = Folder->Dir();
    WriteFile("TestGame.uproject", "{}\n");
}

void FEngineTest::TearDown()
{
    // The engine stops first, so that its last writes are removed with the folder.
    Shutdown();
    // The project may have moved: its new place goes, and the folder made for it.
    std::filesystem::remove_all(Root);
    Folder.reset();
}

void FEngineTest::WriteFile(const std::string& RelativePath, const std::string& Contents) const
{
    WriteAll(Root / RelativePath, Contents);
}

void FEngineTest::WriteHeightMap(const std::string& RelativePath, int Width, int Height,
                                 const std::vector<std::uint16_t>& Samples) const
{
    WriteHeightMapPng(Root / RelativePath, Width, Height, Samples);
}

void FEngineTest::CopyFromRepository(const std::string& RelativePath) const
{
    ::CopyFromRepository(RelativePath, Root);
}

std::string FEngineTest::ReadFile(const std::string& RelativePath) const
{
    return ReadAll(Root / RelativePath);
}

bool FEngineTest::Exists(const std::string& RelativePath) const
{
    return std::filesystem::exists(Root / RelativePath);
}

void FEngineTest::Boot()
{
    // A failed assertion leaves only Boot, so the calling test continues unless it checks for the
    // failure itself.
    ASSERT_EQ(GEngineLoop.PreInit(Root.c_str()), 0);
}

void FEngineTest::Shutdown()
{
    if (GEngineLoop.IsRunning())
    {
        GEngineLoop.Exit();
    }
}
