// A project folder made fresh for one test or benchmark and removed with everything in it when it goes: empty, or
// with copies of the repository's project files, and whatever the caller writes into it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

/** The repository: FENWOLD_SOURCE_DIR when set (CTest sets it), otherwise the checkout the build was made from. */
std::filesystem::path RepositoryDir();

class FTemporaryProject
{
public:
    /** A new empty folder in the system's temporary folder, named Prefix and six random characters; the project
     *  folder is that folder or, given ProjectFolder, a folder of that name inside it. Throws std::runtime_error
     *  when the folder cannot be made. */
    explicit FTemporaryProject(const std::string& Prefix, const std::string& ProjectFolder = {});
    ~FTemporaryProject();
    FTemporaryProject(const FTemporaryProject&) = delete;
    FTemporaryProject& operator=(const FTemporaryProject&) = delete;

    /** The folder made for this project, removed with it. */
    const std::filesystem::path& Root() const { return RootDir; }
    /** The project folder, the one a .uproject goes in; the paths below are relative to it. */
    const std::filesystem::path& Dir() const { return ProjectDir; }

    /** Copies the repository's Fenwold.uproject, Config/ and Content/. */
    void CopyRepositoryProject() const;
    /** Copies a file or a folder (with all below it) of the repository to the same path in the project. */
    void CopyFromRepository(const std::string& RelativePath) const;
    /** Writes a file, making its folders; an existing file is replaced. */
    void WriteFile(const std::string& RelativePath, const std::string& Contents) const;
    /** Writes a 16-bit grey PNG height map of Width x Height samples, row by row. */
    void WriteHeightMap(const std::string& RelativePath, int Width, int Height,
                        const std::vector<std::uint16_t>& Samples) const;

private:
    std::filesystem::path RootDir;
    std::filesystem::path ProjectDir;
};

/** Copies a file or a folder (with all below it) of the repository to the same path under ProjectDir. */
void CopyFromRepository(const std::string& RelativePath, const std::filesystem::path& ProjectDir);
