/*
 * Prepares a project holding the grass content for a test, and previews a seed's random fractions,
 * then rewinds the generator for reuse.
 */
#include "TilloraTestFixture.h"

#include <cstdlib>

void FTilloraTest::SetUp()
{
    FEngineTest::SetUp();
    CopyFromRepository("Content/Collections");
}

std::vector<float> FractionsAfterSeed(unsigned Seed, std::size_t Count)
{
    srand(Seed);
    std::vector<float> Fractions;
    for (std::size_t Draw = 0; Draw < Count; ++Draw)
    {
        Fractions.push_back(static_cast<float>(rand()) / 32767.0f);
    }
    srand(Seed);
    return Fractions;
}
