// Reflection registration of the input types ("/Script/Engine", "/Script/HeadMountedDisplay").
#include "UObject/ReflectionRegistration.h"

namespace UE::Private
{
/** Referenced from the start-up code so that a static-library link keeps this file's registrations. */
void LinkInputTypes() {}
} // namespace UE::Private
