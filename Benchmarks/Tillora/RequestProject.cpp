/*
 * Builds a throwaway project on disk and runs the engine on it for as long as the object lives.
 * The constructor copies the repository's content, adds a generated landscape with its height map,
 * and only then starts the engine on that folder. Open loads maps through the running engine, so
 * worlds must be finished with before the destructor runs.
 */
#include "RequestProject.h"

#include "EngineLayer/MapLoader.h"
#include "LaunchEngineLoop.h"

#include <lodepng.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace
{
constexpr int LargeSamples = 221;

std::string LargeHeightMapPng()
{
    std::vector<unsigned char> Bytes;
    for (int Row = 0; Row < LargeSamples; ++Row)
    {
        for (int Column = 0; Column < LargeSamples; ++Column)
        {
            const auto Sample =
                static_cast<std::uint16_t>(32768.0f + 100.0f * std::sin(Column * 0.3f) * std::cos(Row * 0.2f));
            // PNG stores 16-bit samples with the high byte first: 32768 becomes 128, then 0.
            Bytes.push_back(static_cast<unsigned char>(Sample >> 8));
            Bytes.push_back(static_cast<unsigned char>(Sample & 0xff));
        }
    }
    std::vector<unsigned char> Png;
    lodepng::encode(Png, Bytes, LargeSamples, LargeSamples, LCT_GREY, 16);
    return std::string(Png.begin(), Png.end());
}

void Write(const std::filesystem::path& Path, const std::string& Contents)
{
    // Parent folders are created first, since opening a file stream does not create them.
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Contents;
}
} // namespace

FRequestProject::FRequestProject()
{
    // mkdtemp needs the six trailing X's and replaces them in place, so Pattern holds the real
    // folder name afterwards.
    std::string Pattern = (std::filesystem::temp_directory_path() / "fenwold-request-bench-XXXXXX").string();
    const char* Source = std::getenv("FENWOLD_SOURCE_DIR");
    if (!mkdtemp(Pattern.data()) || !Source)
    {
        throw std::runtime_error("needs a temporary folder and FENWOLD_SOURCE_DIR naming the repository");
    }
    Root = Pattern;
    std::filesystem::copy(std::filesystem::path(Source) / "Content", Root / "Content",
                          std::filesystem::copy_options::recursive);
    Write(Root / "Benchmark.uproject", "{}\n");
    Write(Root / "Content/Maps/Large_Height.png", LargeHeightMapPng());
    Write(Root / "Content/Maps/Large.umap", "[Actor]\n"
                                            "Class=/Script/Landscape.Landscape\n"
                                            "Name=Landscape\n"
                                            "Location=(X=-11000,Y=-11000,Z=0)\n"
                                            "Scale=(X=100,Y=100,Z=100)\n"
                                            "HeightMap=/Game/Maps/Large_Height\n");
    if (GEngineLoop.PreInit(Root.c_str()) != 0)
    {
        throw std::runtime_error("the engine did not start");
    }
}

FRequestProject::~FRequestProject()
{
    // The engine shuts down before its project folder is deleted from under it.
    GEngineLoop.Exit();
    std::filesystem::remove_all(Root);
}

UWorld* FRequestProject::Open(const TCHAR* Map) const
{
    FString Error;
    UWorld* World = fenwold::engine::FMapLoader::LoadMap(Map, Error);
    if (!World)
    {
        // A failed load throws with the loader's message, so the result is never null.
        throw std::runtime_error(Error.ToStdString());
    }
    return World;
}
