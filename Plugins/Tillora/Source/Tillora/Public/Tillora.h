// The Tillora grass plug-in module.
#pragma once

#include "CoreMinimal.h"
#include "Modules/ModuleManager.h"

/** The plug-in's module object; start-up and shut-down have nothing to do. */
class FTilloraModule : public IModuleInterface
{
};
