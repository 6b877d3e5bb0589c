// Engine layer: keys and touch types.
// [x] FKey (by name, compared without regard to case), the keyboard, mouse, gamepad and touch keys of EKeys,
//     EKeys::FindKey, float-axis and touch tests, ETouchIndex, ETouchType
// [ ] key details (display names, categories), modifier key states, joysticks beyond one gamepad, key registration
#pragma once

#include "CoreMinimal.h"
#include "UObject/ObjectMacros.h"

struct FKey
{
    GENERATED_USTRUCT_BODY()

    FKey() = default;
    FKey(FName InName) : KeyName(InName) {}
    FKey(const TCHAR* InName) : KeyName(InName) {}

    /** A key the layer knows (one of EKeys). */
    bool IsValid() const;
    /** MouseX, MouseY and the gamepad sticks' axes. */
    bool IsFloatAxis() const;
    /** Touch1 to Touch10. */
    bool IsTouch() const;
    FName GetFName() const { return KeyName; }
    FString ToString() const { return KeyName.ToString(); }

    friend bool operator==(const FKey& A, const FKey& B) { return A.KeyName == B.KeyName; }
    friend bool operator!=(const FKey& A, const FKey& B) { return !(A == B); }

private:
    FName KeyName;
};

namespace EKeys
{
extern const FKey W, A, S, D, Q, E, R, F, SpaceBar, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    LeftCommand, RightCommand, Up, Down, Left, Right, MouseX, MouseY, LeftMouseButton, RightMouseButton, Gamepad_LeftX,
    Gamepad_LeftY, Gamepad_RightX, Gamepad_RightY, Gamepad_FaceButton_Bottom, Gamepad_FaceButton_Right,
    Gamepad_FaceButton_Left, Gamepad_FaceButton_Top, Touch1, Touch2, Touch3, Touch4, Touch5, Touch6, Touch7, Touch8,
    Touch9, Touch10;

/** The known key with this name (without regard to case, spelt as EKeys spells it), or an invalid FKey. */
FKey FindKey(const FString& Name);
} // namespace EKeys

namespace ETouchIndex
{
enum Type
{
    Touch1,
    Touch2,
    Touch3,
    Touch4,
    Touch5,
    Touch6,
    Touch7,
    Touch8,
    Touch9,
    Touch10,
    CursorPointerIndex,
    MAX_TOUCHES
};
}

namespace ETouchType
{
enum Type
{
    Began,
    Moved,
    Stationary,
    Ended,
    NumTypes
};
}
