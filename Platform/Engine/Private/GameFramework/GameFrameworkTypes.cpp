// Reflection registration of the game framework: pawns, characters, controllers, game modes and their components
// ("/Script/Engine").
#include "UObject/ReflectionRegistration.h"

namespace UE::Private
{
/** Referenced from the start-up code so that a static-library link keeps this file's registrations. */
void LinkGameFrameworkTypes() {}
} // namespace UE::Private
