// An engine booted against a project with a small input config, a player input, a component and a receiver.
#pragma once

#include "Components/InputComponent.h"
#include "EngineTestFixture.h"

#include <gmock/gmock.h>
#include "GameFramework/PlayerInput.h"
#include "InputTestTypes.h"

#include <string>
#include <vector>

class FInputTest : public FEngineTest
{
protected:
    /** The mappings every input test starts with. */
    static const char* const InputIni;

    void SetUp() override;

    /** Processes a stack of the given components (the last one: highest priority) and returns the receiver's calls
     *  of this frame. */
    std::vector<std::string> Process(const TArray<UInputComponent*>& Stack, bool bGamePaused = false);
    std::vector<std::string> Process() { return Process({Component}); }

    UPlayerInput* Input = nullptr;
    UInputComponent* Component = nullptr;
    UInputTestReceiver* Receiver = nullptr;
};
