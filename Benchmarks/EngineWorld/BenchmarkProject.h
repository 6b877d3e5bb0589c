// A temporary project folder with the engine started against it, for the world benchmarks.
#pragma once

#include <filesystem>
#include <string>

class FBenchmarkProject
{
public:
    FBenchmarkProject();
    ~FBenchmarkProject();
    FBenchmarkProject(const FBenchmarkProject&) = delete;
    FBenchmarkProject& operator=(const FBenchmarkProject&) = delete;

    /** Writes a file under the project folder; call before Start. */
    void WriteFile(const std::string& RelativePath, const std::string& Contents) const;
    void Start();

private:
    std::filesystem::path Root;
    bool bStarted = false;
};
