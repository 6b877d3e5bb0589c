/*
 * Makes a uniquely named temporary folder with a minimal project file, starts the engine against
 * it on request, and on destruction stops the engine before removing the folder.
 */
#include "BenchmarkProject.h"

#include "LaunchEngineLoop.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

FBenchmarkProject::FBenchmarkProject()
{
    std::string Pattern = (std::filesystem::temp_directory_path() / "fenwold-world-bench-XXXXXX").string();
    // mkdtemp replaces the X's in place, so Pattern then holds the real path.
    if (!mkdtemp(Pattern.data()))
    {
        throw std::runtime_error("cannot make a temporary project folder");
    }
    Root = Pattern;
    WriteFile("WorldBenchmark.uproject", "{}\n");
}

FBenchmarkProject::~FBenchmarkProject()
{
    if (bStarted)
    {
        GEngineLoop.Exit();
    }
    std::filesystem::remove_all(Root);
}

void FBenchmarkProject::WriteFile(const std::string& RelativePath, const std::string& Contents) const
{
    const std::filesystem::path Path = Root / RelativePath;
    std::filesystem::create_directories(Path.parent_path());
    std::ofstream(Path, std::ios::binary) << Contents;
}

void FBenchmarkProject::Start()
{
    if (GEngineLoop.PreInit(Root.c_str()) != 0)
    {
        throw std::runtime_error("the engine did not start");
    }
    // Set only after success, so the destructor never stops an engine that failed to start.
    bStarted = true;
}
