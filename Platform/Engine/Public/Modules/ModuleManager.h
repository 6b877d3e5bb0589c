// Engine layer: the module manager and the module declaration macros.
// [x] FModuleManager (statically linked modules: registration, LoadModule, LoadModuleChecked, UnloadModule,
//     IsModuleLoaded, GetModule, ModuleExists, start-up of every registered module, shut-down in reverse order),
//     FStaticallyLinkedModuleRegistrant, IMPLEMENT_MODULE, IMPLEMENT_GAME_MODULE, IMPLEMENT_PRIMARY_GAME_MODULE
// [ ] dynamic libraries, loading phases, hot reload
#pragma once

#include "Modules/Boilerplate/ModuleBoilerplate.h"
#include "Modules/ModuleInterface.h"
#include "UObject/NameTypes.h"

#include <memory>
#include <vector>

class FModuleManager
{
public:
    using FInitializeStaticallyLinkedModule = IModuleInterface* (*)();

    static FModuleManager& Get();

    /** Called by the registrants during static initialisation. */
    void RegisterStaticallyLinkedModule(FName InModuleName, FInitializeStaticallyLinkedModule InInitializer);

    /** Creates and starts the module the first time; null for a name nobody registered. */
    IModuleInterface* LoadModule(FName InModuleName);
    template <class TModuleInterface> TModuleInterface& LoadModuleChecked(FName InModuleName)
    {
        IModuleInterface* Module = LoadModule(InModuleName);
        checkf(Module, TEXT("Module %s could not be loaded"), *InModuleName.ToString());
        return static_cast<TModuleInterface&>(*Module);
    }
    /** Shuts the module down and deletes its object; false when it was not loaded. */
    bool UnloadModule(FName InModuleName);
    bool IsModuleLoaded(FName InModuleName) const;
    IModuleInterface* GetModule(FName InModuleName) const;
    bool ModuleExists(const TCHAR* ModuleName) const;

    /** Loads every registered module in registration order (engine start-up). */
    void StartupRegisteredModules();
    /** Unloads every loaded module, the last loaded first (engine shut-down). */
    void ShutdownModules();

private:
    struct FModuleInfo
    {
        FName Name;
        FInitializeStaticallyLinkedModule Initializer;
        std::unique_ptr<IModuleInterface> Module;
        int32 LoadOrder = 0;
    };

    FModuleInfo* Find(FName InModuleName);
    const FModuleInfo* Find(FName InModuleName) const;

    std::vector<FModuleInfo> Modules;
    int32 NextLoadOrder = 0;
};

template <class ModuleClass> class FStaticallyLinkedModuleRegistrant
{
public:
    explicit FStaticallyLinkedModuleRegistrant(const TCHAR* InModuleName)
    {
        FModuleManager::Get().RegisterStaticallyLinkedModule(FName(InModuleName), &InitializeModule);
    }

    static IModuleInterface* InitializeModule() { return new ModuleClass(); }
};

#define IMPLEMENT_MODULE(ModuleImplClass, ModuleName)                                                                  \
    static FStaticallyLinkedModuleRegistrant<ModuleImplClass> ModuleRegistrant##ModuleName(TEXT(#ModuleName));

#define IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName) IMPLEMENT_MODULE(ModuleImplClass, ModuleName)

/** The project's primary game module: the module, the project name and the global allocation operators. */
#define IMPLEMENT_PRIMARY_GAME_MODULE(ModuleImplClass, ModuleName, GameName)                                           \
    TCHAR GInternalProjectName[64] = TEXT(GameName);                                                                   \
    REPLACEMENT_OPERATOR_NEW_AND_DELETE                                                                                \
    IMPLEMENT_GAME_MODULE(ModuleImplClass, ModuleName)
