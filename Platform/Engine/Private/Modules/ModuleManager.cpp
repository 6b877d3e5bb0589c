/*
 * Keeps a list of the modules linked into the program and controls their lifetimes. Registering
 * only stores a name and a function that creates the module; LoadModule creates and starts it on
 * first use. Unloading stops and destroys the object but keeps the entry, so the module can be
 * loaded again. ShutdownModules goes through the loaded ones in reverse load order.
 */
#include "Modules/ModuleManager.h"

#include "Logging/LogMacros.h"

#include <algorithm>

DEFINE_LOG_CATEGORY_STATIC(LogModuleManager, Log, All);

FModuleManager& FModuleManager::Get()
{
    // Never destroyed: registrants run before main and module objects may outlive static destructors.
    static FModuleManager* const Manager = new FModuleManager;
    return *Manager;
}

FModuleManager::FModuleInfo* FModuleManager::Find(FName InModuleName)
{
    for (FModuleInfo& Info : Modules)
    {
        if (Info.Name == InModuleName)
        {
            return &Info;
        }
    }
    return nullptr;
}

const FModuleManager::FModuleInfo* FModuleManager::Find(FName InModuleName) const
{
    // The cast lets both versions share one search, which changes nothing.
    return const_cast<FModuleManager*>(this)->Find(InModuleName);
}

void FModuleManager::RegisterStaticallyLinkedModule(FName InModuleName, FInitializeStaticallyLinkedModule InInitializer)
{
    if (FModuleInfo* Existing = Find(InModuleName))
    {
        // Only the initializer is swapped; a module already loaded keeps its object until it is
        // unloaded and loaded again.
        Existing->Initializer = InInitializer;
        return;
    }
    Modules.push_back({InModuleName, InInitializer, nullptr, 0});
}

IModuleInterface* FModuleManager::LoadModule(FName InModuleName)
{
    FModuleInfo* Info = Find(InModuleName);
    if (!Info)
    {
        UE_LOG(LogModuleManager, Warning, TEXT("No module named %s is linked into this program"),
               *InModuleName.ToString());
        return nullptr;
    }
    if (!Info->Module)
    {
        // The object is stored before StartupModule runs, so a load of the same name from inside
        // startup finds it and does not create a second one.
        Info->Module.reset(Info->Initializer());
        Info->LoadOrder = NextLoadOrder++;
        Info->Module->StartupModule();
    }
    return Info->Module.get();
}

bool FModuleManager::UnloadModule(FName InModuleName)
{
    FModuleInfo* Info = Find(InModuleName);
    if (!Info || !Info->Module)
    {
        return false;
    }
    // The object is still reachable through GetModule while it shuts down.
    Info->Module->ShutdownModule();
    Info->Module.reset();
    return true;
}

bool FModuleManager::IsModuleLoaded(FName InModuleName) const
{
    const FModuleInfo* Info = Find(InModuleName);
    return Info && Info->Module;
}

IModuleInterface* FModuleManager::GetModule(FName InModuleName) const
{
    const FModuleInfo* Info = Find(InModuleName);
    // Null means either unknown or not loaded; ModuleExists tells the two apart.
    return Info ? Info->Module.get() : nullptr;
}

bool FModuleManager::ModuleExists(const TCHAR* ModuleName) const
{
    return Find(FName(ModuleName)) != nullptr;
}

void FModuleManager::StartupRegisteredModules()
{
    // Going by index and rereading the size lets a module register others during its startup;
    // those are then started by this loop too.
    for (size_t I = 0; I < Modules.size(); ++I)
    {
        LoadModule(Modules[I].Name);
    }
}

void FModuleManager::ShutdownModules()
{
    std::vector<FModuleInfo*> Loaded;
    for (FModuleInfo& Info : Modules)
    {
        if (Info.Module)
        {
            Loaded.push_back(&Info);
        }
    }
    // Load orders 0, 1, 2 stop as 2, 1, 0. Sorting pointers leaves the registration order alone.
    std::sort(Loaded.begin(), Loaded.end(),
              [](const FModuleInfo* A, const FModuleInfo* B) { return A->LoadOrder > B->LoadOrder; });
    for (FModuleInfo* Info : Loaded)
    {
        UnloadModule(Info->Name);
    }
}
