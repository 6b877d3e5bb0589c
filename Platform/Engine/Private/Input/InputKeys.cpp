/*
 * Defines the known input keys and answers questions about a key by looking its name up in three
 * lists: buttons, float axes and touches. A key counts as valid when its name is in one of them,
 * while the axis and touch tests each search a single list. The lists hold addresses and the names
 * are read during a search, so lookups need the key constants to be initialised by then.
 */
#include "InputCoreTypes.h"

#include <algorithm>
#include <initializer_list>

namespace EKeys
{
// A new constant must also go into one of the lists below; without that, IsValid returns false for
// it and FindKey cannot find it.
const FKey W(TEXT("W"));
const FKey A(TEXT("A"));
const FKey S(TEXT("S"));
const FKey D(TEXT("D"));
const FKey Q(TEXT("Q"));
const FKey E(TEXT("E"));
const FKey R(TEXT("R"));
const FKey F(TEXT("F"));
const FKey SpaceBar(TEXT("SpaceBar"));
const FKey LeftShift(TEXT("LeftShift"));
const FKey RightShift(TEXT("RightShift"));
const FKey LeftControl(TEXT("LeftControl"));
const FKey RightControl(TEXT("RightControl"));
const FKey LeftAlt(TEXT("LeftAlt"));
const FKey RightAlt(TEXT("RightAlt"));
const FKey LeftCommand(TEXT("LeftCommand"));
const FKey RightCommand(TEXT("RightCommand"));
const FKey Up(TEXT("Up"));
const FKey Down(TEXT("Down"));
const FKey Left(TEXT("Left"));
const FKey Right(TEXT("Right"));
const FKey MouseX(TEXT("MouseX"));
const FKey MouseY(TEXT("MouseY"));
const FKey LeftMouseButton(TEXT("LeftMouseButton"));
const FKey RightMouseButton(TEXT("RightMouseButton"));
const FKey Gamepad_LeftX(TEXT("Gamepad_LeftX"));
const FKey Gamepad_LeftY(TEXT("Gamepad_LeftY"));
const FKey Gamepad_RightX(TEXT("Gamepad_RightX"));
const FKey Gamepad_RightY(TEXT("Gamepad_RightY"));
const FKey Gamepad_FaceButton_Bottom(TEXT("Gamepad_FaceButton_Bottom"));
const FKey Gamepad_FaceButton_Right(TEXT("Gamepad_FaceButton_Right"));
const FKey Gamepad_FaceButton_Left(TEXT("Gamepad_FaceButton_Left"));
const FKey Gamepad_FaceButton_Top(TEXT("Gamepad_FaceButton_Top"));
const FKey Touch1(TEXT("Touch1"));
const FKey Touch2(TEXT("Touch2"));
const FKey Touch3(TEXT("Touch3"));
const FKey Touch4(TEXT("Touch4"));
const FKey Touch5(TEXT("Touch5"));
const FKey Touch6(TEXT("Touch6"));
const FKey Touch7(TEXT("Touch7"));
const FKey Touch8(TEXT("Touch8"));
const FKey Touch9(TEXT("Touch9"));
const FKey Touch10(TEXT("Touch10"));
} // namespace EKeys

namespace
{
using FKeyList = std::initializer_list<const FKey*>;

// Lists of pointers, so they do not depend on the order in which the keys above are initialised.
const FKeyList& FloatAxisKeys()
{
    // The array behind an initializer_list lives as long as the list object it initialises. Being
    // static, this list can be returned by reference; a local one would leave the caller with
    // dangling pointers.
    static const FKeyList Keys = {&EKeys::MouseX,        &EKeys::MouseY,         &EKeys::Gamepad_LeftX,
                                  &EKeys::Gamepad_LeftY, &EKeys::Gamepad_RightX, &EKeys::Gamepad_RightY};
    return Keys;
}

// Membership here is what makes IsTouch true, so another touch key needs an entry as well as a
// constant.
const FKeyList& TouchKeys()
{
    static const FKeyList Keys = {&EKeys::Touch1, &EKeys::Touch2, &EKeys::Touch3, &EKeys::Touch4, &EKeys::Touch5,
                                  &EKeys::Touch6, &EKeys::Touch7, &EKeys::Touch8, &EKeys::Touch9, &EKeys::Touch10};
    return Keys;
}

const FKeyList& ButtonKeys()
{
    using namespace EKeys;
    // Keys that are neither axes nor touches. No query asks for this group by itself; it serves to
    // make its members known to FindKnownKey.
    static const FKeyList Keys = {&W,
                                  &A,
                                  &S,
                                  &D,
                                  &Q,
                                  &E,
                                  &R,
                                  &F,
                                  &SpaceBar,
                                  &LeftShift,
                                  &RightShift,
                                  &LeftControl,
                                  &RightControl,
                                  &LeftAlt,
                                  &RightAlt,
                                  &LeftCommand,
                                  &RightCommand,
                                  &Up,
                                  &Down,
                                  &Left,
                                  &Right,
                                  &LeftMouseButton,
                                  &RightMouseButton,
                                  &Gamepad_FaceButton_Bottom,
                                  &Gamepad_FaceButton_Right,
                                  &Gamepad_FaceButton_Left,
                                  &Gamepad_FaceButton_Top};
    return Keys;
}

// Compares names one by one and returns the address of the shared constant, or null when the list
// lacks the name.
const FKey* FindIn(const FKeyList& Keys, FName Name)
{
    const auto Found =
        std::find_if(Keys.begin(), Keys.end(), [Name](const FKey* Key) { return Key->GetFName() == Name; });
    return Found == Keys.end() ? nullptr : *Found;
}

const FKey* FindKnownKey(FName Name)
{
    // The empty name is refused up front, so a default-constructed key without a name does not
    // count as known.
    if (Name.IsNone())
    {
        return nullptr;
    }
    // No key stands in two lists, so their order affects only how long a search takes, not its
    // result.
    for (const FKeyList* Keys : {&ButtonKeys(), &FloatAxisKeys(), &TouchKeys()})
    {
        if (const FKey* Found = FindIn(*Keys, Name))
        {
            return Found;
        }
    }
    return nullptr;
}
} // namespace

// Validity depends on the name alone: a key built elsewhere from the text "SpaceBar" is as valid
// as the constant, while one with an unlisted name is not.
bool FKey::IsValid() const
{
    return FindKnownKey(KeyName) != nullptr;
}

bool FKey::IsFloatAxis() const
{
    // Both mouse movements and the four gamepad stick axes qualify. An unknown key gives false,
    // just as a button does, so this test does not replace IsValid.
    return FindIn(FloatAxisKeys(), KeyName) != nullptr;
}

bool FKey::IsTouch() const
{
    return FindIn(TouchKeys(), KeyName) != nullptr;
}

// Surrounding blanks are ignored, so " W " finds W. The result is a copy of the constant; an
// unknown name gives a default key, which callers can detect with IsValid.
FKey EKeys::FindKey(const FString& Name)
{
    const FKey* Found = FindKnownKey(FName(Name.TrimStartAndEnd()));
    return Found ? *Found : FKey();
}
