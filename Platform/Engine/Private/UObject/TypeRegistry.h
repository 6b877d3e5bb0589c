// Building the queued types at start-up and tearing them down at shut-down.
#pragma once

#include "UObject/ObjectAccess.h"

namespace fenwold::engine
{
/** Type objects and packages for every queued type, then their links; classes, structs and enums are found by
 *  name afterwards. Runs at each start-up. */
void BuildQueuedTypes();
/** Every queued class's default object, in queue order. */
void ConstructDefaultObjects();
/** Forgets the type objects (the object table has destroyed them). */
void ResetQueuedTypes();
/** Creates the "/Script/..." package on first request. */
UPackage* FindOrCreateScriptPackage(const TCHAR* PackageName);

/** An object whose memory and class the layer sets up itself (type objects, packages at start-up). */
template <class T> T* NewBootstrapObject(UObject* Outer, FName Name, UClass* Class)
{
    void* Memory = FMemory::Malloc(sizeof(T), alignof(T));
    FMemory::Memzero(Memory, sizeof(T));
    FObjectInitializer Initializer(static_cast<UObject*>(Memory), Class, Outer, Name, RF_Public | RF_MarkAsNative);
    auto& Context = FUObjectThreadContext::Get();
    Context.InitializerStack.push_back(&Initializer);
    T* Object = new (Memory) T();
    Context.InitializerStack.pop_back();
    Object->AddToRoot();
    return Object;
}
} // namespace fenwold::engine
