/*
 * Registers FTilloraModule under the name Tillora, so the engine can load it.
 */
#include "Tillora.h"

IMPLEMENT_MODULE(FTilloraModule, Tillora)
