/*
 * Registers Fenwold as the primary game module, using the default module class.
 */
#include "Fenwold.h"

#include "Modules/ModuleManager.h"

IMPLEMENT_PRIMARY_GAME_MODULE(FDefaultGameModuleImpl, Fenwold, "Fenwold");
