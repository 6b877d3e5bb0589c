// An object whose handlers record each call, for binding tests.
#pragma once

#include "InputCoreTypes.h"
#include "UObject/Object.h"

#include <string>
#include <vector>

class UInputTestReceiver : public UObject
{
    GENERATED_BODY()
public:
    // Virtual, so a binding made with &UInputTestReceiver::Jump runs the override when the object
    // is of a derived class.
    virtual void Jump() { Record("Jump"); }
    void StopJumping() { Record("StopJumping"); }
    void MoveForward(float Value) { Record("MoveForward", Value); }
    void MoveRight(float Value) { Record("MoveRight", Value); }
    void Turn(float Value) { Record("Turn", Value); }
    void TouchPressed(ETouchIndex::Type FingerIndex, FVector Location);
    void TouchReleased(ETouchIndex::Type FingerIndex, FVector Location);

    // Grows in call order and is not emptied here; whoever compares it over several frames has to
    // clear it.
    std::vector<std::string> Calls;

protected:
    void Record(const std::string& Call) { Calls.push_back(Call); }
    void Record(const std::string& Call, float Value);
};

class UInputTestReceiverOverride : public UInputTestReceiver
{
    GENERATED_BODY()
public:
    // The different text shows which of the two bodies a call reached.
    void Jump() override { Record("Jump override"); }
};
