/*
 * Moves config properties between an object and an ini file as text. The class's path name is the
 * section, the property name is the key, and the class supplies the file unless SaveConfig is
 * given one.
 */
#include "Misc/ConfigCacheIni.h"
#include "UObject/Object.h"

DEFINE_LOG_CATEGORY_STATIC(LogConfig, Log, All);

void UObject::SaveConfig(uint64 Flags, const TCHAR* Filename, FConfigCacheIni* Config)
{
    UClass* Class = GetClass();
    if (!Class->HasAnyClassFlags(CLASS_Config) || !Config)
    {
        return;
    }
    const FString File = Filename ? FString(Filename) : Class->GetConfigName();
    const FString Section = Class->GetPathName();
    for (TFieldIterator<FProperty> It(Class); It; ++It)
    {
        FString Value;
        // A property needs CPF_Config and also one of the caller's Flags; one that fails to export
        // is skipped.
        if (It->HasAnyPropertyFlags(CPF_Config) && It->HasAnyPropertyFlags(Flags) &&
            It->ExportText(Value, It->ContainerPtrToValuePtr(this)))
        {
            Config->SetString(*Section, *It->GetName(), *Value, File);
        }
    }
    // Flushing waits until all values are set, so the file is handled once per save.
    Config->Flush(false, File);
}

void UObject::LoadConfig()
{
    UClass* Class = GetClass();
    if (!Class->HasAnyClassFlags(CLASS_Config) || !GConfig)
    {
        return;
    }
    const FString File = Class->GetConfigName();
    const FString Section = Class->GetPathName();
    for (TFieldIterator<FProperty> It(Class); It; ++It)
    {
        FString Text;
        // A missing key leaves the property as it was, which for a default object is the value
        // copied from its base class's default object.
        if (!It->HasAnyPropertyFlags(CPF_Config) || !GConfig->GetString(*Section, *It->GetName(), Text, File))
        {
            continue;
        }
        FString Error;
        if (!It->ImportText(Text, It->ContainerPtrToValuePtr(this), Error))
        {
            FString SourceFile = File;
            int32 Line = 0;
            GConfig->GetValueOrigin(*Section, *It->GetName(), File, SourceFile, Line);
            UE_LOG(LogConfig, Warning, TEXT("%s:%d: invalid value for %s ignored: %s"), *SourceFile, Line,
                   *It->GetName(), *Error);
        }
    }
}
