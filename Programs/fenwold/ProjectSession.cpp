#include "ProjectSession.h"

#include "EngineLayer/MapLoader.h"
#include "LaunchEngineLoop.h"
#include "Misc/ConfigCacheIni.h"

#include <filesystem>
#include <iostream>

namespace fenwold::cli
{
bool StartEngine(const std::string& ProjectDir)
{
    // A folder that cannot be looked at (a symlink loop, no permission, a name too long) is a bad project path,
    // not a reason to end with an exception.
    std::error_code Error;
    const std::filesystem::file_status Status = std::filesystem::status(ProjectDir, Error);
    if (Status.type() == std::filesystem::file_type::not_found || (!Error && !std::filesystem::is_directory(Status)))
    {
        std::cerr << "fenwold: no project folder " << ProjectDir << '\n';
        return false;
    }
    const std::filesystem::path Absolute = Error ? "" : std::filesystem::absolute(ProjectDir, Error);
    if (Error)
    {
        std::cerr << "fenwold: cannot open the project folder " << ProjectDir << ": " << Error.message() << '\n';
        return false;
    }
    return GEngineLoop.PreInit(Absolute.lexically_normal().string().c_str()) == 0;
}

UWorld* OpenDefaultMap()
{
    FString MapPath;
    if (!GConfig->GetString(TEXT("/Script/EngineSettings.GameMapsSettings"), TEXT("GameDefaultMap"), MapPath,
                            GEngineIni) ||
        MapPath.IsEmpty())
    {
        std::cerr << "fenwold: the project names no default map (GameDefaultMap in Config/DefaultEngine.ini)\n";
        return nullptr;
    }
    FString Error;
    UWorld* World = fenwold::engine::FMapLoader::LoadMap(MapPath, Error);
    if (!World)
    {
        std::cerr << "fenwold: cannot open the map " << MapPath.ToStdString() << ": " << Error.ToStdString() << '\n';
    }
    return World;
}

int StopEngine(int Status)
{
    // The saves during the run report their failures and leave the file to be written again; what is still not
    // written now fails the run.
    const bool bConfigWritten = GConfig->Flush(true);
    GEngineLoop.Exit();
    return bConfigWritten || Status != 0 ? Status : ExitFailed;
}

int ReportPicture(const FString& Picture, const FString& Error, const char* Label)
{
    if (Picture.IsEmpty())
    {
        std::cerr << "fenwold: no picture written: " << Error.ToStdString() << '\n';
        return ExitFailed;
    }
    std::cout << Label << Picture.ToStdString() << std::endl;
    return 0;
}
} // namespace fenwold::cli
