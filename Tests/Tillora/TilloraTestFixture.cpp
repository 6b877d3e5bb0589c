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
