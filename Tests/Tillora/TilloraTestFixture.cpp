#include "TilloraTestFixture.h"

#include <cstdlib>

void FTilloraTest::SetUp()
{
    FEngineTest::SetUp();
    const char* SourceDir = std::getenv("FENWOLD_SOURCE_DIR");
    ASSERT_NE(SourceDir, nullptr) << "FENWOLD_SOURCE_DIR names the repository";
    std::filesystem::create_directories(Root / "Content");
    std::filesystem::copy(std::filesystem::path(SourceDir) / "Content" / "Collections",
                          Root / "Content" / "Collections", std::filesystem::copy_options::recursive);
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
