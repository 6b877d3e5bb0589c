// A temporary project folder for each test and an engine started against it.
#pragma once

#include "TemporaryProject.h"

#include "LaunchEngineLoop.h"
#include "UObject/UObjectGlobals.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class FEngineTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** Writes a file under the project folder, making its directories. */
    void WriteFile(const std::string& RelativePath, const std::string& Contents) const;
    /** Writes a 16-bit grey PNG (row-major samples) under the project folder, as a landscape height map. */
    void WriteHeightMap(const std::string& RelativePath, int Width, int Height,
                        const std::vector<std::uint16_t>& Samples) const;
    /** Copies a file or a folder of the repository to the same path under the project folder. */
    void CopyFromRepository(const std::string& RelativePath) const;
    std::string ReadFile(const std::string& RelativePath) const;
    bool Exists(const std::string& RelativePath) const;
    /** Starts the engine; files written before are what it sees. */
    void Boot();
    void Shutdown();

    /** A new actor in the transient package, outside any world: nothing it does can reach one. */
    template <class TActor> static TActor* LooseActor() { return NewObject<TActor>(GetTransientPackage()); }

    /** The project folder; a test that moves the project points it at the new place. */
    std::filesystem::path Root;

private:
    std::optional<FTemporaryProject> Folder;
};
