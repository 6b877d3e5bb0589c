#include "GeneratorSettings.h"

#include "GrassRendering.h"
#include "UObject/UnrealType.h"

#include <iomanip>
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
    FString Why;
    if (!Property->ImportText(FString(Value.c_str()), Property->ContainerPtrToValuePtr(&Generator), Why))
    {
        Error = "bad value for " + Property->GetName().ToStdString() + ": " + Why.ToStdString();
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
            << TypeName(*Property) << Default.ToStdString() << '\n';
    }
}
} // namespace fenwold::cli
