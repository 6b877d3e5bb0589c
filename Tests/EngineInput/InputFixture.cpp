/*
 * Prepares a booted engine with known input mappings for each input test, and runs single input
 * frames whose handler calls the test can inspect.
 */
#include "InputFixture.h"

const char* const FInputTest::InputIni = R"(; Mappings of the input tests.
[/Script/Engine.InputSettings]
+ActionMappings=(ActionName="Jump",bShift=False,bCtrl=False,bAlt=False,bCmd=False,Key=SpaceBar)
+ActionMappings=(ActionName="Jump",Key=Gamepad_FaceButton_Bottom)
+ActionMappings=(ActionName="Crouch",bShift=True,Key=Q)
+AxisMappings=(AxisName="MoveForward",Scale=1.000000,Key=W)
+AxisMappings=(AxisName="MoveForward",Scale=-1.000000,Key=S)
+AxisMappings=(AxisName="MoveForward",Scale=0.500000,Key=Gamepad_LeftY)
+AxisMappings=(AxisName="MoveRight",Scale=1.000000,Key=D)
+AxisMappings=(AxisName="Turn",Scale=2.000000,Key=MouseX)
)";

void FInputTest::SetUp()
{
    FEngineTest::SetUp();
    // The config must be on disk before Boot, and the objects are created only once the engine is
    // up.
    WriteFile("Config/DefaultInput.ini", InputIni);
    Boot();
    Input = NewObject<UPlayerInput>();
    Component = NewObject<UInputComponent>();
    Receiver = NewObject<UInputTestReceiver>();
}

std::vector<std::string> FInputTest::Process(const TArray<UInputComponent*>& Stack, bool bGamePaused)
{
    // Clearing first limits the result to this frame's calls.
    Receiver->Calls.clear();
    Input->ProcessInputStack(Stack, 0.02f, bGamePaused);
    return Receiver->Calls;
}
