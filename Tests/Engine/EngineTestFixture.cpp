/*
 * Gives every test a fresh project folder under the system's temporary directory, and starts and
 * stops the global engine loop against it. The file helpers resolve their paths against that
 * folder, so inputs are written before Boot and results read afterwards.
 */
#include "EngineTestFixture.h"

#include <lodepng.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

void FEngineTest::SetUp()
{
    std::string Pattern = (std::filesystem::temp_directory_path() / "fenwold-engine-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so Pattern holds the real folder name
    // afterwards.
    ASSERT_NE(mkdtemp(Pattern.data()), nullptr);
    Root = Pattern;
    WriteFile("TestGame.uproject", "{}\n");
}

void FEngineTest::TearDown()
{
    // The engine must stop before its project folder is deleted.
    Shutdown();
    std::filesystem::remove_all(Root);
}

void FEngineTest::WriteHeightMap(const std::string& RelativePath, int Width, int Height,
                                 const std::vector<std::uint16_t>& Samples) const
{
    std::vector<unsigned char> Bytes;
    for (const std::uint16_t Sample : Samples)
    {
        // PNG stores 16-bit samples with the high byte first: 0x1234 becomes 0x12, 0x34.
        Bytes.push_back(static_cast<unsigned char>(Sample >> 8));
        Bytes.push_back(static_cast<unsigned char>(Sample & 0xff));
    }
    std::vector<unsigned char> Png;
    ASSERT_EQ(lodepng::encode(Png, Bytes, Width, Height, LCT_GREY, 16), 0u);
    WriteFile(RelativePath, std::string(Png.begin(), Png.end()));
}

void FEngineTest::WriteFile(const std::string& RelativePath, const std::string& Contents) const
{
    const std::filesystem::path Path = Root / RelativePath;
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Contents;
}

std::string FEngineTest::ReadFile(const std::string& RelativePath) const
{
    std::ifstream In(Root / RelativePath, std::ios::binary);
    std::stringstream Buffer;
    // A missing file reads as an empty string.
    Buffer << In.rdbuf();
    return Buffer.str();
}

bool FEngineTest::Exists(const std::string& RelativePath) const
{
    return std::filesystem::exists(Root / RelativePath);
}

void FEngineTest::Boot()
{
    ASSERT_EQ(GEngineLoop.PreInit(Root.c_str()), 0);
}

void FEngineTest::Shutdown()
{
    // The guard lets a test shut down by itself before TearDown does.
    if (GEngineLoop.IsRunning())
    {
        GEngineLoop.Exit();
    }
}
