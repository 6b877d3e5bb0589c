#include "UObject/Class.h"

#include "Misc/Paths.h"
#include "UObject/ObjectAccess.h"
#include "UObject/Stack.h"

namespace UE::Private
{
UObject* CreateDefaultObject(UClass* Class);
FString ConfigFilenameFor(FName ConfigName);
} // namespace UE::Private

UStruct::UStruct() = default;

UStruct::~UStruct()
{
    for (FProperty* Property : Properties)
    {
        delete Property;
    }
}

bool UStruct::IsChildOf(const UStruct* SomeBase) const
{
    for (const UStruct* Struct = this; Struct; Struct = Struct->SuperStruct)
    {
        if (Struct == SomeBase)
        {
            return true;
        }
    }
    return false;
}

FProperty* UStruct::FindPropertyByName(FName InName) const
{
    for (TFieldIterator<FProperty> It(this); It; ++It)
    {
        if (It->GetFName() == InName)
        {
            return *It;
        }
    }
    return nullptr;
}

UObject* UClass::GetDefaultObject(bool bCreateIfNeeded)
{
    if (!ClassDefaultObject && bCreateIfNeeded)
    {
        ClassDefaultObject = UE::Private::CreateDefaultObject(this);
    }
    return ClassDefaultObject;
}

FString UClass::GetConfigName() const
{
    return UE::Private::ConfigFilenameFor(ClassConfigName);
}

UFunction* UClass::FindFunctionByName(FName InName, bool bIncludeSuper) const
{
    for (const UClass* Class = this; Class; Class = bIncludeSuper ? Class->GetSuperClass() : nullptr)
    {
        for (UFunction* Function : Class->Functions)
        {
            if (Function->GetFName() == InName)
            {
                return Function;
            }
        }
    }
    return nullptr;
}

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 Count) const
{
    check(CppStructOps && CppStructOps->HasCopy());
    CppStructOps->Copy(Dest, Src, Count);
}

FName UEnum::GetNameByIndex(int32 Index) const
{
    return Names.IsValidIndex(Index) ? Names[Index].first : FName();
}

int64 UEnum::GetValueByIndex(int32 Index) const
{
    return Names.IsValidIndex(Index) ? Names[Index].second : int64(INDEX_NONE);
}

int32 UEnum::GetIndexByValue(int64 InValue) const
{
    for (int32 I = 0; I < Names.Num(); ++I)
    {
        if (Names[I].second == InValue)
        {
            return I;
        }
    }
    return INDEX_NONE;
}

FName UEnum::GetNameByValue(int64 InValue) const
{
    return GetNameByIndex(GetIndexByValue(InValue));
}

FString UEnum::GetNameStringByValue(int64 InValue) const
{
    const int32 Index = GetIndexByValue(InValue);
    if (Index == INDEX_NONE)
    {
        return FString();
    }
    const FString Full = Names[Index].first.ToString();
    const int32 Separator = Full.Find(TEXT("::"), ESearchCase::CaseSensitive);
    return Separator == INDEX_NONE ? Full : Full.RightChop(Separator + 2);
}

int64 UEnum::GetValueByName(FName InName) const
{
    return GetValueByNameString(InName.ToString());
}

int64 UEnum::GetValueByNameString(const FString& SearchString) const
{
    for (int32 I = 0; I < Names.Num(); ++I)
    {
        const FString Full = Names[I].first.ToString();
        const int32 Separator = Full.Find(TEXT("::"), ESearchCase::CaseSensitive);
        const FString Short = Separator == INDEX_NONE ? Full : Full.RightChop(Separator + 2);
        if (Full == SearchString || Short == SearchString)
        {
            return Names[I].second;
        }
    }
    return INDEX_NONE;
}

int64 UEnum::GetMaxEnumValue() const
{
    int64 Max = 0;
    for (const auto& Entry : Names)
    {
        Max = Entry.second > Max ? Entry.second : Max;
    }
    return Max;
}

UClass* UFunction::GetOwnerClass() const
{
    return Cast<UClass>(GetOuter());
}

void UFunction::Invoke(UObject* Obj, FFrame& Stack, void* const Z_Param__Result)
{
    check(Func);
    Func(Obj, Stack, Z_Param__Result);
}
