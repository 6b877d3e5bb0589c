// A temporary project with the repository's grass content, and the engine started against it.
#pragma once

#include "EngineTestFixture.h"

class FTilloraTest : public FEngineTest
{
protected:
    /** Copies Content/Collections of the repository into the project folder. */
    void SetUp() override;

    /** The saved configuration file of the plug-in, relative to the project folder. */
    static constexpr const char* SavedConfigFile = "Saved/Config/Linux/TilloraConfig.ini";
};
