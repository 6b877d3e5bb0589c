// A temporary project with the repository's grass content, and the engine started against it.
#pragma once

#include "EngineTestFixture.h"

#include "UObject/UnrealType.h"

#include <cstddef>
#include <vector>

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

/** The plug-in's random fractions, rand() / 32767, that the C run time's generator gives after srand(Seed), in order;
 *  the generator is then seeded with Seed again, so that the code under test draws the same values. */
std::vector<float> FractionsAfterSeed(unsigned Seed, std::size_t Count);

/** The plug-in's random whole number from Min to Max, made from one fraction. */
inline int32 WholeNumberFrom(float Fraction, int32 Min, int32 Max)
{
    return Min + FMath::Min(static_cast<int32>(Fraction * static_cast<float>(Max - Min + 1)), Max - Min);
}
