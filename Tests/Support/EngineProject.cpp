/*
 * Runs the global engine loop on a temporary project; the destructor stops it first, because the
 * base class then removes the folder.
 */
#include "EngineProject.h"

#include "LaunchEngineLoop.h"

#include <stdexcept>

FEngineProject::~FEngineProject()
{
    Stop();
}

void FEngineProject::Start() const
{
    if (GEngineLoop.PreInit(Dir().c_str()) != 0)
    {
        throw std::runtime_error("the engine did not start on " + Dir().string());
    }
}

void FEngineProject::Stop() const
{
    if (GEngineLoop.IsRunning())
    {
        GEngineLoop.Exit();
    }
}
