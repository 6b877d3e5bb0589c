/*
 * Holds the transient package in a global between CreateTransientPackage and
 * ForgetTransientPackage; asking for it outside that span is fatal.
 */
#include "UObject/Package.h"

DEFINE_LOG_CATEGORY_STATIC(LogUObjectGlobals, Log, All);

namespace
{
UPackage* GTransientPackage = nullptr;
}

namespace fenwold::engine
{
void CreateTransientPackage()
{
    GTransientPackage = NewObject<UPackage>(nullptr, FName(TEXT("/Engine/Transient")), RF_Transient);
    // Rooted because the plain global pointer does not hold off garbage collection.
    GTransientPackage->AddToRoot();
}

void ForgetTransientPackage()
{
    GTransientPackage = nullptr;
}
} // namespace fenwold::engine

UPackage* GetTransientPackage()
{
    UE_CLOG(!GTransientPackage, LogUObjectGlobals, Fatal, TEXT("The transient package does not exist before start-up"));
    return GTransientPackage;
}
