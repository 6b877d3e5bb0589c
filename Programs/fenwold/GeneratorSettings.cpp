#include "GeneratorSettings.h"

#include "GrassRendering.h"
#include "UObject/UnrealType.h"

#include <cmath>
#include <iomanip>
#include <optional>
#include <ostream>

namespace fenwold::cli
{
namespace
{
/** The generator's own editable property of that name (compared as names are), or null. */
const FProperty* FindSetting(const std::string& Name)
{
    const FProperty* Property = UGrassRendering::StaticClass()->FindPropertyByName(FName(Name.c_str()));
    return Property && Property->HasAnyPropertyFlags(CPF_Edit) ? Property : nullptr;
}

/** The enumerators, "A|B|C", without the engine's closing _MAX entry. */
std::string EnumValues(const UEnum& Enum)
{
    std::string Values;
    for (int32 Index = 0; Index < Enum.NumEnums(); ++Index)
    {
        const FString Name = Enum.GetNameStringByValue(Enum.GetValueByIndex(Index));
        if (!Name.EndsWith(TEXT("_MAX")))
        {
            Values += (Values.empty() ? "" : "|") + Name.ToStdString();
        }
    }
    return Values;
}

/** The generator's settings that no operation reads. */
bool ChangesNothing(const FProperty& Property)
{
    for (const char* Name : {"addFlowers", "flower", "minFlowerAmount", "maxFlowerAmount", "innerFlowerRadius",
                             "spawnWeight", "overridePrevious"})
    {
        if (Property.GetFName() == FName(Name))
        {
            return true;
        }
    }
    return false;
}

/** A float or double inside a setting's value that is not finite. */
struct FNonFinite
{
    /** Empty for the value itself, else the struct member's name ("X"). */
    std::string Member;
    const char* Type;
};

/** The first number of the value that is not finite, if any. The import turns what is beyond a float's range into
 *  infinity. */
std::optional<FNonFinite> FindNonFinite(const FProperty& Property, const void* Value)
{
    switch (Property.GetKind())
    {
    case EPropertyKind::Float:
        return std::isfinite(*static_cast<const float*>(Value)) ? std::nullopt : std::optional(FNonFinite{"", "float"});
    case EPropertyKind::Double:
        return std::isfinite(*static_cast<const double*>(Value)) ? std::nullopt
                                                                 : std::optional(FNonFinite{"", "double"});
    case EPropertyKind::Struct:
        for (TFieldIterator<FProperty> It(Property.Struct); It; ++It)
        {
            if (std::optional<FNonFinite> Found = FindNonFinite(**It, It->ContainerPtrToValuePtr(Value)))
            {
                const std::string Name = It->GetName().ToStdString();
                Found->Member = Found->Member.empty() ? Name : Name + "." + Found->Member;
                return Found;
            }
        }
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

std::string TypeName(const FProperty& Property)
{
    if (Property.Enum)
    {
        return EnumValues(*Property.Enum);
    }
    switch (Property.GetKind())
    {
    case EPropertyKind::Bool:
        return "bool";
    case EPropertyKind::Int:
        return "int";
    case EPropertyKind::Float:
        return "float";
    case EPropertyKind::Str:
        return "string";
    case EPropertyKind::Struct:
        return "(X=..,Y=..)";
    default:
        return "value";
    }
}
} // namespace

bool ApplySetting(UGrassRendering& Generator, const std::string& Name, const std::string& Value, std::string& Error)
{
    const FProperty* Property = FindSetting(Name);
    if (!Property)
    {
        Error = "unknown setting '" + Name + "' (fenwold --help lists them)";
        return false;
    }
    void* Setting = Property->ContainerPtrToValuePtr(&Generator);
    FString Before;
    const bool bRestorable = Property->ExportText(Before, Setting);
    FString Why;
    if (!Property->ImportText(FString(Value.c_str()), Setting, Why))
    {
        Error = "bad value for " + Property->GetName().ToStdString() + ": " + Why.ToStdString();
        return false;
    }
    // NaN or infinity would reach the request as a field or a radius that samples nothing and says nothing.
    if (const std::optional<FNonFinite> Found = FindNonFinite(*Property, Setting))
    {
        Error = "bad value for " + Property->GetName().ToStdString() + ": \"" + Value + "\"" +
                (Found->Member.empty() ? "" : ": " + Found->Member) + " is not a finite number in the range of a " +
                Found->Type;
        if (bRestorable)
        {
            Property->ImportText(Before, Setting, Why);
        }
        return false;
    }
    return true;
}

void PrintSettings(std::ostream& Out)
{
    const UGrassRendering* Defaults = GetDefault<UGrassRendering>();
    for (const FProperty* Property : UGrassRendering::StaticClass()->GetOwnProperties())
    {
        FString Default;
        if (!Property->HasAnyPropertyFlags(CPF_Edit) ||
            !Property->ExportText(Default, Property->ContainerPtrToValuePtr(Defaults)))
        {
            continue;
        }
        Out << "  " << std::left << std::setw(24) << Property->GetName().ToStdString() << std::setw(28)
            << TypeName(*Property) << Default.ToStdString()
            << (ChangesNothing(*Property) ? "   (changes nothing: no operation reads it)" : "") << '\n';
    }
}
} // namespace fenwold::cli
