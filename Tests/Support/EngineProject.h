// A temporary project that the engine runs on, stopped before its folder goes.
#pragma once

#include "TemporaryProject.h"

class FEngineProject : public FTemporaryProject
{
public:
    using FTemporaryProject::FTemporaryProject;
    ~FEngineProject();
    FEngineProject(const FEngineProject&) = delete;
    FEngineProject& operator=(const FEngineProject&) = delete;

    /** Starts the engine on the project folder; files written before are what it sees. Throws std::runtime_error
     *  when it does not start. */
    void Start() const;
    /** Stops the engine if it runs, however it was started: its last writes land in the project folder. */
    void Stop() const;
};
