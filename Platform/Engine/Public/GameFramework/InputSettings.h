// Engine layer: UInputSettings, the project's input mappings.
// [x] ActionMappings and AxisMappings read by the default object at start-up from the input config
//     (Config/DefaultInput.ini, section [/Script/Engine.InputSettings], +ActionMappings= / +AxisMappings= lines in
//     the engine's struct form; a malformed entry or an unknown key: one LogInput warning naming it, then skipped)
// [ ] saving the mappings, axis properties and config, speech mappings, console keys, touch interface and the other
//     settings of the engine's class
#pragma once

#include "GameFramework/PlayerInput.h"

class UInputSettings : public UObject
{
    GENERATED_BODY()
public:
    UInputSettings();

    TArray<FInputActionKeyMapping> ActionMappings;
    TArray<FInputAxisKeyMapping> AxisMappings;

    /** The default object, which holds the project's mappings. */
    static UInputSettings* GetInputSettings();

    /** layer: replaces the mappings with those of the input config's entries (the default object does this when
     *  it is made). */
    void LoadMappings();

    void PostInitProperties() override;
};
