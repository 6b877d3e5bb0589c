/*
 * Turns handler calls into lines of text, such as "TouchPressed 2 (10, 20, 0)", and registers both
 * receiver classes for reflection. Tests compare these lines literally, so a changed format breaks
 * their expectations.
 */
#include "InputTestTypes.h"

#include "UObject/ReflectionRegistration.h"

void UInputTestReceiver::TouchPressed(ETouchIndex::Type FingerIndex, FVector Location)
{
    Record(*FString::Printf(TEXT("TouchPressed %d (%g, %g, %g)"), static_cast<int>(FingerIndex), Location.X, Location.Y,
                            Location.Z));
}

void UInputTestReceiver::TouchReleased(ETouchIndex::Type FingerIndex, FVector Location)
{
    Record(*FString::Printf(TEXT("TouchReleased %d (%g, %g, %g)"), static_cast<int>(FingerIndex), Location.X,
                            Location.Y, Location.Z));
}

// %g drops trailing zeros, so 1.f is recorded as "MoveForward 1" and -0.25f as "MoveForward
// -0.25".
void UInputTestReceiver::Record(const std::string& Call, float Value)
{
    Record(*FString::Printf(TEXT("%s %g"), Call.c_str(), Value));
}

UE_REGISTER_CLASS(UInputTestReceiver, "/Script/EngineInputTests", "InputTestReceiver", CLASS_None) {}

UE_REGISTER_CLASS(UInputTestReceiverOverride, "/Script/EngineInputTests", "InputTestReceiverOverride", CLASS_None) {}
