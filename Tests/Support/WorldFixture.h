// A started engine with a project folder of test content and a new game world.
#pragma once

#include "EngineTestFixture.h"

#include "Engine/World.h"

#include <cstdint>
#include <string>
#include <vector>

class FWorldTest : public FEngineTest
{
protected:
    void SetUp() override;

    /** A flat height map: every sample Sample. */
    void WriteFlatHeightMap(const std::string& RelativePath, int Width, int Height, std::uint16_t Sample) const;

    UWorld* World = nullptr;
};
