// Engine layer: the config system over engine-style ini files.
// [x] GConfig; a config file per base name: project defaults Config/Default<Name>.ini, then saved values
//     Saved/Config/Linux/<Name>.ini over them; [Section] and Key=Value lines, ';' and '#' comments, quoted values,
//     the array forms +Key= (add if new), .Key= (add), -Key= (remove), !Key= (clear); GetString, GetInt, GetBool,
//     GetFloat, GetArray, SetString, SetInt, SetBool, SetFloat, Flush; GEngineIni, GGameIni, GInputIni; a saved file
//     rewritten in one step (written beside the old one, then renamed over it) with the keys that were set changed
//     in place and every other line (comments, other sections and classes, lines it cannot read) where it stood
// [ ] engine and platform hierarchies, per-object config, console variables, locking against other programs that
//     save the same file
//
// A malformed line is reported on LogConfig with its file and line and ignored; the rest of the file still loads.
// A saved file that is there but cannot be read is reported and never written over.
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"

#include <map>
#include <memory>

class FConfigFile;

class FConfigCacheIni
{
public:
    FConfigCacheIni();
    ~FConfigCacheIni();
    FConfigCacheIni(const FConfigCacheIni&) = delete;
    FConfigCacheIni& operator=(const FConfigCacheIni&) = delete;

    /** Filename is what LoadGlobalIniFile gives (the saved file's path) or a base name ("TilloraConfig"). */
    bool GetString(const TCHAR* Section, const TCHAR* Key, FString& Value, const FString& Filename);
    bool GetInt(const TCHAR* Section, const TCHAR* Key, int32& Value, const FString& Filename);
    bool GetBool(const TCHAR* Section, const TCHAR* Key, bool& Value, const FString& Filename);
    bool GetFloat(const TCHAR* Section, const TCHAR* Key, float& Value, const FString& Filename);
    /** Every value of Key, in order; returns how many. */
    int32 GetArray(const TCHAR* Section, const TCHAR* Key, TArray<FString>& Out, const FString& Filename);
    /** The file and line a value came from, for messages; false for a value set at run time. */
    bool GetValueOrigin(const TCHAR* Section, const TCHAR* Key, const FString& Filename, FString& OutFile,
                        int32& OutLine);

    /** Sets one value; it is written to the saved file by Flush. */
    void SetString(const TCHAR* Section, const TCHAR* Key, const TCHAR* Value, const FString& Filename);
    void SetInt(const TCHAR* Section, const TCHAR* Key, int32 Value, const FString& Filename);
    void SetBool(const TCHAR* Section, const TCHAR* Key, bool Value, const FString& Filename);
    void SetFloat(const TCHAR* Section, const TCHAR* Key, float Value, const FString& Filename);

    /** Writes the saved files of Filename (of every file when empty) whose values changed; bRemoveFromCache drops
     *  them. False when a file could not be written: it is reported on LogConfig, left as it was, and (unless
     *  dropped) written again at the next Flush. */
    bool Flush(bool bRemoveFromCache, const FString& Filename = FString());

    /** Loads the files of BaseIniName on first use and gives the name to pass as Filename. */
    static void LoadGlobalIniFile(FString& OutFinalIniFilename, const TCHAR* BaseIniName);

private:
    FConfigFile* Find(const FString& Filename);

    std::map<std::string, std::unique_ptr<FConfigFile>> Files;
};

extern FConfigCacheIni* GConfig;
extern FString GEngineIni;
extern FString GGameIni;
extern FString GInputIni;
