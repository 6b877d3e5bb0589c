/*
 * Applies bStartWithTickEnabled when registering; repeated calls leave bTickEnabled alone.
 */
#include "Engine/EngineBaseTypes.h"

void FTickFunction::RegisterTickFunction()
{
    if (!bRegistered && !bStartWithTickEnabled)
    {
        bTickEnabled = false;
    }
    bRegistered = true;
}
