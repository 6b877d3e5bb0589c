// A temporary project with the repository's grass content, and the engine started against it.
#pragma once

#include "EngineTestFixture.h"

#include "UObject/UnrealType.h"

class FTilloraTest : public FEngineTest
{
protected:
    /** Copies Content/Collections of the repository into the project folder. */
    void SetUp() override;

    /** The saved configuration file of the plug-in, relative to the project folder. */
    static constexpr const char* SavedConfigFile = "Saved/Config/Linux/TilloraConfig.ini";
};

/** The object a reflected pointer property holds, read as a Blueprint reads it; null for no such property. */
template <class T> T* ReflectedObject(const UObject* Owner, const TCHAR* PropertyName)
{
    const FProperty* Property = Owner->GetClass()->FindPropertyByName(FName(PropertyName));
    return Property ? *Property->ContainerPtrToValuePtr<T*>(Owner) : nullptr;
}
