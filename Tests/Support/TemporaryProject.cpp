/*
 * Makes a uniquely named folder in the system's temporary directory, fills it from the repository
 * or from given contents, and removes it on destruction. RootDir is what gets removed, while
 * ProjectDir, the same folder or one inside it, is the base for relative paths.
 */
#include "TemporaryProject.h"

#include "TestFiles.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

std::filesystem::path RepositoryDir()
{
    const char* SourceDir = std::getenv("FENWOLD_SOURCE_DIR");
    return SourceDir ? SourceDir : FENWOLD_CONFIGURED_SOURCE_DIR;
}

void CopyFromRepository(const std::string& RelativePath, const std::filesystem::path& ProjectDir)
{
    const std::filesystem::path Target = ProjectDir / RelativePath;
    // The copy does not make missing parent folders itself.
    std::filesystem::create_directories(Target.parent_path());
    // No overwrite option is given, so copying onto a file that already exists throws.
    std::filesystem::copy(RepositoryDir() / RelativePath, Target, std::filesystem::copy_options::recursive);
}

FTemporaryProject::FTemporaryProject(const std::string& Prefix, const std::string& ProjectFolder)
{
    // mkdtemp replaces the six X characters in place, so the string must be writable and
    // afterwards holds the real folder name.
    std::string Pattern = (std::filesystem::temp_directory_path() / (Prefix + "XXXXXX")).string();
    if (!mkdtemp(Pattern.data()))
    {
        throw std::runtime_error("cannot make a temporary project folder from " + Pattern);
    }
    RootDir = Pattern;
    ProjectDir = ProjectFolder.empty() ? RootDir : RootDir / ProjectFolder;
    std::filesystem::create_directories(ProjectDir);
}

FTemporaryProject::~FTemporaryProject()
{
    // A destructor must not throw: what cannot be removed stays behind.
    std::error_code Ignored;
    std::filesystem::remove_all(RootDir, Ignored);
}

void FTemporaryProject::CopyRepositoryProject() const
{
    for (const char* Part : {"Fenwold.uproject", "Config", "Content"})
    {
        CopyFromRepository(Part);
    }
}

// This member hides the free function of the same name, so the call needs the leading :: to reach
// it.
void FTemporaryProject::CopyFromRepository(const std::string& RelativePath) const
{
    ::CopyFromRepository(RelativePath, ProjectDir);
}

void FTemporaryProject::WriteFile(const std::string& RelativePath, const std::string& Contents) const
{
    WriteAll(ProjectDir / RelativePath, Contents);
}

void FTemporaryProject::WriteHeightMap(const std::string& RelativePath, int Width, int Height,
                                       const std::vector<std::uint16_t>& Samples) const
{
    WriteHeightMapPng(ProjectDir / RelativePath, Width, Height, Samples);
}
