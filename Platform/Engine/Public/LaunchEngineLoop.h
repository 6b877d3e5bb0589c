// Engine layer: start-up and shut-down of the engine for programs and tests.
// [x] FEngineLoop::PreInit (project folder, project name, log file, config, module start-up, type construction,
//     class default objects), Exit (the reverse), GEngineLoop
// [ ] loading a map and ticking the world (programs do that through FMapLoader and UWorld), command-line parsing
#pragma once

#include "CoreMinimal.h"

class FOutputDeviceFile;

class FEngineLoop
{
public:
    FEngineLoop();
    ~FEngineLoop();

    /** Starts the engine against the project in ProjectDir (the folder with the .uproject, Config/, Content/ and
     *  Saved/): sets the project paths and name, opens Saved/Logs/<ProjectName>.log, loads the config files, starts
     *  every registered module, builds the registered types with the transient package and constructs every class's
     *  default object, loading its config. Returns 0, or 1 after an error line when the folder does not exist. */
    int32 PreInit(const TCHAR* ProjectDir);
    /** Shuts down modules (the last started first), destroys every object and type, writes unsaved config values
     *  and closes the log file. The engine can be started again afterwards. */
    void Exit();
    bool IsRunning() const { return bRunning; }

private:
    bool bRunning = false;
    bool bSetProjectName = false;
    FOutputDeviceFile* LogFile = nullptr;
};

extern FEngineLoop GEngineLoop;
