// A temporary project folder and an engine started against it.
#pragma once

#include "LaunchEngineLoop.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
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
    std::string ReadFile(const std::string& RelativePath) const;
    bool Exists(const std::string& RelativePath) const;
    /** Starts the engine; files written before are what it sees. */
    void Boot();
    void Shutdown();

    std::filesystem::path Root;
};
