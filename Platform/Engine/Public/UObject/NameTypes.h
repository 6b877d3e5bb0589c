// Engine layer: FName, an interned name that compares without regard to case and keeps the case it was made with.
// [x] FName from TCHAR* / FString, NAME_None, ==, !=, IsNone, ToString, GetComparisonIndex
// [ ] name numbers ("Name_3" is stored whole), FNAME_Find, lexical ordering
#pragma once

#include "Containers/UnrealString.h"

enum EName
{
    NAME_None = 0,
};

class FName
{
public:
    FName() = default;
    FName(EName) {}
    FName(const TCHAR* Name);
    FName(const FString& Name) : FName(*Name) {}

    bool IsNone() const { return ComparisonIndex == 0; }
    /** The text the name was first made with in this case ("None" for the empty name). */
    FString ToString() const;
    void ToString(FString& Out) const { Out = ToString(); }
    int32 GetComparisonIndex() const { return ComparisonIndex; }

    friend bool operator==(FName Lhs, FName Rhs) { return Lhs.ComparisonIndex == Rhs.ComparisonIndex; }
    friend bool operator!=(FName Lhs, FName Rhs) { return !(Lhs == Rhs); }
    friend bool operator==(FName Lhs, EName Rhs) { return Lhs.ComparisonIndex == static_cast<int32>(Rhs); }
    friend bool operator!=(FName Lhs, EName Rhs) { return !(Lhs == Rhs); }

private:
    int32 ComparisonIndex = 0;
    int32 DisplayIndex = 0;
};
