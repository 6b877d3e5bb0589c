/*
 * Converts property values to and from text and walks the object references inside them.
 * ExportText and ImportText enter through ExportValue and ImportValue, which switch on the
 * property's kind and come back to themselves through the helpers for structs and, on import,
 * arrays. A struct reads "(X=1,Y=2)", and SplitList cuts such text at its outer commas. The import
 * helpers write straight into the memory they are given, so ImportText hands them a scratch copy
 * and takes it over once the whole text has parsed.
 */
#include "UObject/UnrealType.h"

#include "Core/TextFormatting.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace
{
// Wraps Text in quotes so that commas and parentheses in it do not count as list syntax. Quotes
// and backslashes get a backslash, and a line break becomes the two characters \n: a"b turns into
// "a\"b".
std::string Quote(const std::string& Text)
{
    std::string Result = "\"";
    for (const char C : Text)
    {
        if (C == '"' || C == '\\')
        {
            Result += '\\';
        }
        Result += C == '\n' ? std::string("\\n") : std::string(1, C);
    }
    return Result + "\"";
}

/** "(a,b=(c,d),"e,f")" -> {"a", "b=(c,d)", "\"e,f\""}; false when Text is not in parentheses or is unbalanced. */
bool SplitList(const std::string& Text, std::vector<std::string>& Items)
{
    if (Text.size() < 2 || Text.front() != '(' || Text.back() != ')')
    {
        return false;
    }
    int Depth = 0;
    bool bInQuotes = false;
    std::string Current;
    // Starts after the opening parenthesis and stops before the closing one, so Depth counts
    // nested parentheses alone.
    for (size_t I = 1; I + 1 < Text.size(); ++I)
    {
        const char C = Text[I];
        if (bInQuotes)
        {
            Current += C;
            // An escaped character is copied along with its backslash, so that \" does not end the
            // quoted part. The bound keeps the step from swallowing the closing parenthesis of the
            // list.
            if (C == '\\' && I + 2 < Text.size())
            {
                Current += Text[++I];
            }
            else if (C == '"')
            {
                bInQuotes = false;
            }
            continue;
        }
        // A comma splits at depth 0 only. In "(a,b=(c,d))" the first comma ends "a", while the
        // second is met at depth 1 and stays in "b=(c,d)".
        if (C == ',' && Depth == 0)
        {
            Items.push_back(FString(Current).TrimStartAndEnd().ToStdString());
            Current.clear();
            continue;
        }
        Depth += C == '(' ? 1 : (C == ')' ? -1 : 0);
        bInQuotes = C == '"';
        // Catches text such as "(a)b(c)", whose first and last characters look right but whose
        // outer parentheses are not a pair.
        if (Depth < 0)
        {
            return false;
        }
        Current += C;
    }
    if (Depth != 0 || bInQuotes)
    {
        return false;
    }
    const std::string Last = FString(Current).TrimStartAndEnd().ToStdString();
    // "()" gives an empty list, but "(a,)" gives two items, the second of them empty.
    if (!Last.empty() || !Items.empty())
    {
        Items.push_back(Last);
    }
    return true;
}

// Parses into 64 bits first and then checks the range of T, so "300" is refused for a uint8
// instead of wrapping to 44. Value is written on success only.
template <class T> bool ParseInteger(const std::string& Text, void* Value)
{
    int64 Parsed = 0;
    const char* Begin = Text.data();
    const char* End = Text.data() + Text.size();
    // from_chars accepts a leading minus but not a plus, so the plus is skipped here.
    if (Begin != End && *Begin == '+')
    {
        ++Begin;
    }
    const auto [Ptr, Ec] = std::from_chars(Begin, End, Parsed);
    // Ptr has to reach the end, which refuses "12a". The upper bound is compared as unsigned, and
    // the test for a positive number keeps negative ones out of that cast.
    if (Ec != std::errc() || Ptr != End || Begin == End || Parsed < static_cast<int64>(std::numeric_limits<T>::min()) ||
        (Parsed > 0 && static_cast<uint64>(Parsed) > static_cast<uint64>(std::numeric_limits<T>::max())))
    {
        return false;
    }
    *static_cast<T*>(Value) = static_cast<T>(Parsed);
    return true;
}

// Accepts a C++ style suffix, so "1.5f" reads as 1.5. The number is parsed as a double and then
// narrowed to T.
template <class T> bool ParseReal(const std::string& Text, void* Value)
{
    std::string Trimmed = Text;
    if (!Trimmed.empty() && (Trimmed.back() == 'f' || Trimmed.back() == 'F'))
    {
        Trimmed.pop_back();
    }
    // strtod would skip leading white space, so it is refused up front.
    if (Trimmed.empty() || std::isspace(static_cast<unsigned char>(Trimmed.front())))
    {
        return false;
    }
    char* End = nullptr;
    const double Parsed = std::strtod(Trimmed.c_str(), &End);
    // strtod stops at the first character it cannot use; anything left over, as in "1.5x", makes
    // the text invalid.
    if (End != Trimmed.c_str() + Trimmed.size())
    {
        return false;
    }
    *static_cast<T*>(Value) = static_cast<T>(Parsed);
    return true;
}

// Without a precision, to_chars writes the shortest text that reads back as the same value, so the
// float 0.1f gives "0.1" and not its longer double form. It also ignores the locale.
template <class T> std::string RealToText(T Value)
{
    char Buffer[64];
    const auto [Ptr, Ec] = std::to_chars(Buffer, Buffer + sizeof(Buffer), Value);
    return Ec == std::errc() ? std::string(Buffer, Ptr) : std::string("0");
}

// Ignores case and accepts four spellings for either value. Out is left alone when none of them
// fits.
bool ParseBool(const std::string& Text, bool& Out)
{
    const FString Lower = FString(Text).ToLower();
    for (const TCHAR* True : {TEXT("true"), TEXT("yes"), TEXT("on"), TEXT("1")})
    {
        if (Lower.Equals(True))
        {
            Out = true;
            return true;
        }
    }
    for (const TCHAR* False : {TEXT("false"), TEXT("no"), TEXT("off"), TEXT("0")})
    {
        if (Lower.Equals(False))
        {
            Out = false;
            return true;
        }
    }
    return false;
}

// ElementSize selects the integer type to read. One and two byte values are read as unsigned, so a
// stored byte of 200 comes back as 200 and not as a negative number.
int64 ReadEnumValue(const FProperty& Property, const void* Value)
{
    switch (Property.ElementSize)
    {
    case 1:
        return *static_cast<const uint8*>(Value);
    case 2:
        return *static_cast<const uint16*>(Value);
    case 4:
        return *static_cast<const int32*>(Value);
    default:
        return *static_cast<const int64*>(Value);
    }
}

// Counterpart of ReadEnumValue, with the same choice by size. Writing at the stored width matters:
// a wider write would run over whatever follows the enum in its container.
void WriteEnumValue(const FProperty& Property, void* Value, int64 EnumValue)
{
    switch (Property.ElementSize)
    {
    case 1:
        *static_cast<uint8*>(Value) = static_cast<uint8>(EnumValue);
        break;
    case 2:
        *static_cast<uint16*>(Value) = static_cast<uint16>(EnumValue);
        break;
    case 4:
        *static_cast<int32*>(Value) = static_cast<int32>(EnumValue);
        break;
    default:
        *static_cast<int64*>(Value) = EnumValue;
        break;
    }
}

// Declared ahead because ExportStruct and ExportValue call each other for nested structs.
bool ExportValue(const FProperty& Property, const void* Value, bool bNested, std::string& Out);

bool ExportStruct(const UScriptStruct* Struct, const void* Value, std::string& Out)
{
    Out = "(";
    bool bFirst = true;
    for (TFieldIterator<FProperty> It(Struct); It; ++It)
    {
        std::string Member;
        // Members are exported as nested, which quotes their strings: a string member holding a,b
        // must not look like two members when SplitList reads it back. One member without a text
        // form fails the whole struct.
        if (!ExportValue(**It, It->ContainerPtrToValuePtr(Value), true, Member))
        {
            return false;
        }
        Out += (bFirst ? "" : ",") + It->GetName().ToStdString() + "=" + Member;
        bFirst = false;
    }
    Out += ")";
    return true;
}

// bNested says that the text will sit inside a struct, where strings and texts need quotes. Arrays
// and object or class references reach the default case and have no export. On failure Out may
// hold part of a struct.
bool ExportValue(const FProperty& Property, const void* Value, bool bNested, std::string& Out)
{
    switch (Property.Kind)
    {
    case EPropertyKind::Bool:
        Out = *static_cast<const bool*>(Value) ? "True" : "False";
        return true;
    case EPropertyKind::Int8:
        Out = std::to_string(*static_cast<const int8*>(Value));
        return true;
    case EPropertyKind::Int16:
        Out = std::to_string(*static_cast<const int16*>(Value));
        return true;
    case EPropertyKind::Int:
        Out = std::to_string(*static_cast<const int32*>(Value));
        return true;
    case EPropertyKind::Int64:
        Out = std::to_string(*static_cast<const int64*>(Value));
        return true;
    case EPropertyKind::Byte:
        Out = std::to_string(*static_cast<const uint8*>(Value));
        return true;
    case EPropertyKind::UInt16:
        Out = std::to_string(*static_cast<const uint16*>(Value));
        return true;
    case EPropertyKind::UInt32:
        Out = std::to_string(*static_cast<const uint32*>(Value));
        return true;
    case EPropertyKind::UInt64:
        Out = std::to_string(*static_cast<const uint64*>(Value));
        return true;
    case EPropertyKind::Float:
        Out = RealToText(*static_cast<const float*>(Value));
        return true;
    case EPropertyKind::Double:
        Out = RealToText(*static_cast<const double*>(Value));
        return true;
    case EPropertyKind::Str:
        Out = static_cast<const FString*>(Value)->ToStdString();
        Out = bNested ? Quote(Out) : Out;
        return true;
    case EPropertyKind::Name:
        Out = static_cast<const FName*>(Value)->ToString().ToStdString();
        return true;
    case EPropertyKind::Text:
        Out = static_cast<const FText*>(Value)->ToString().ToStdString();
        Out = bNested ? Quote(Out) : Out;
        return true;
    case EPropertyKind::Enum:
        Out = Property.Enum->GetNameStringByValue(ReadEnumValue(Property, Value)).ToStdString();
        return true;
    case EPropertyKind::Struct:
        return ExportStruct(Property.Struct, Value, Out);
    default:
        return false;
    }
}

bool ImportValue(const FProperty& Property, const std::string& Text, void* Value, FString& Error);

// Members that the text leaves out keep what Value already holds: "(Y=5)" on a struct with X=1 and
// Y=2 gives X=1 and Y=5. The order of members is free, and the last one wins if a name is
// repeated.
bool ImportStruct(const UScriptStruct* Struct, const std::string& Text, void* Value, FString& Error)
{
    std::vector<std::string> Items;
    if (!SplitList(Text, Items))
    {
        Error = FString::Printf(TEXT("expected (Member=Value,...) for %s"), *Struct->GetName());
        return false;
    }
    for (const std::string& Item : Items)
    {
        // Splits at the first equals sign, so "B=(C=1)" gives the member B and the text "(C=1)".
        // Without an equals sign the whole item becomes the name shown in the error.
        const size_t Equals = Item.find('=');
        const FString MemberName = FString(Item.substr(0, Equals)).TrimStartAndEnd();
        FProperty* Member = Equals == std::string::npos ? nullptr : Struct->FindPropertyByName(FName(MemberName));
        if (!Member)
        {
            Error = FString::Printf(TEXT("%s has no member %s"), *Struct->GetName(), *MemberName);
            return false;
        }
        const std::string MemberText = FString(Item.substr(Equals + 1)).TrimStartAndEnd().ToStdString();
        if (!ImportValue(*Member, MemberText, Member->ContainerPtrToValuePtr(Value), Error))
        {
            return false;
        }
    }
    return true;
}

bool ImportArray(const FProperty& Property, const std::string& Text, void* Value, FString& Error)
{
    std::vector<std::string> Items;
    if (!SplitList(Text, Items))
    {
        Error = TEXT("expected (Value,...)");
        return false;
    }
    // Sized before the elements are parsed, since they are written in place. "()" therefore
    // empties the array, and a shorter list drops the surplus elements.
    Property.ArrayOps.Resize(Value, static_cast<int32>(Items.size()));
    for (size_t I = 0; I < Items.size(); ++I)
    {
        if (!ImportValue(*Property.Inner, Items[I], Property.ArrayOps.Element(Value, static_cast<int32>(I)), Error))
        {
            return false;
        }
    }
    return true;
}

// "None" and empty text both clear the reference. Other text is a path that may load the object,
// so importing can have effects beyond Value. A class reference is limited by MetaClass, an object
// reference by PropertyClass.
bool ImportReference(const FProperty& Property, const std::string& Text, void* Value, FString& Error)
{
    UObject* Found = nullptr;
    if (Text != "None" && !Text.empty())
    {
        const FString Path = FString(Text);
        Found = Property.Kind == EPropertyKind::Class ? StaticLoadClass(Property.MetaClass, nullptr, *Path)
                                                      : StaticLoadObject(Property.PropertyClass, nullptr, *Path);
        if (!Found)
        {
            Error = FString::Printf(TEXT("no %s named %s"), *Property.PropertyClass->GetName(), *Path);
            return false;
        }
    }
    *static_cast<UObject**>(Value) = Found;
    return true;
}

// Gives no error text of its own; ImportValue words the message for the kinds handled here.
bool ImportScalar(const FProperty& Property, const std::string& Text, void* Value)
{
    switch (Property.Kind)
    {
    case EPropertyKind::Bool:
        return ParseBool(Text, *static_cast<bool*>(Value));
    case EPropertyKind::Int8:
        return ParseInteger<int8>(Text, Value);
    case EPropertyKind::Int16:
        return ParseInteger<int16>(Text, Value);
    case EPropertyKind::Int:
        return ParseInteger<int32>(Text, Value);
    case EPropertyKind::Int64:
        return ParseInteger<int64>(Text, Value);
    case EPropertyKind::Byte:
        return ParseInteger<uint8>(Text, Value);
    case EPropertyKind::UInt16:
        return ParseInteger<uint16>(Text, Value);
    case EPropertyKind::UInt32:
        return ParseInteger<uint32>(Text, Value);
    case EPropertyKind::UInt64:
        return ParseInteger<int64>(Text, Value) && Text.front() != '-';
    case EPropertyKind::Float:
        return ParseReal<float>(Text, Value);
    case EPropertyKind::Double:
        return ParseReal<double>(Text, Value);
    default:
        return false;
    }
}

bool ImportValue(const FProperty& Property, const std::string& Text, void* Value, FString& Error)
{
    std::string Unquoted;
    // Quotes are optional for strings, names, texts and references. Structs and arrays get the raw
    // Text instead, because quotes inside it belong to their items and are removed when the
    // recursion reaches those.
    const bool bQuoted = fenwold::engine::UnquoteText(Text, Unquoted);
    switch (Property.Kind)
    {
    case EPropertyKind::Str:
        *static_cast<FString*>(Value) = FString(bQuoted ? Unquoted : Text);
        return true;
    case EPropertyKind::Name:
        *static_cast<FName*>(Value) = FName(FString(bQuoted ? Unquoted : Text));
        return true;
    case EPropertyKind::Text:
        *static_cast<FText*>(Value) = FText::FromString(FString(bQuoted ? Unquoted : Text));
        return true;
    case EPropertyKind::Enum:
    {
        const int64 EnumValue = Property.Enum->GetValueByNameString(FString(Text));
        if (EnumValue == INDEX_NONE)
        {
            Error = FString::Printf(TEXT("%s is not a value of %s"), Text.c_str(), *Property.Enum->GetName());
            return false;
        }
        WriteEnumValue(Property, Value, EnumValue);
        return true;
    }
    case EPropertyKind::Struct:
        return ImportStruct(Property.Struct, Text, Value, Error);
    case EPropertyKind::Array:
        return ImportArray(Property, Text, Value, Error);
    case EPropertyKind::Object:
    case EPropertyKind::Class:
        return ImportReference(Property, bQuoted ? Unquoted : Text, Value, Error);
    default:
        if (!ImportScalar(Property, Text, Value))
        {
            Error = FString::Printf(TEXT("\"%s\" is not a valid value for %s"), Text.c_str(), *Property.GetName());
            return false;
        }
        return true;
    }
}
} // namespace

// Answers from the type alone, without a value, so an array counts even when it would be empty.
// Arrays ask their element type and structs their members, to whatever depth they nest.
bool FProperty::ContainsObjectReference() const
{
    switch (Kind)
    {
    case EPropertyKind::Object:
    case EPropertyKind::Class:
        return true;
    case EPropertyKind::Array:
        return Inner->ContainsObjectReference();
    case EPropertyKind::Struct:
        for (TFieldIterator<FProperty> It(Struct); It; ++It)
        {
            if (It->ContainsObjectReference())
            {
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

// Visit gets the stored pointer by reference, so it can replace or clear it as well as read it.
// Value must point at the property's own value, not at its container.
void FProperty::VisitObjectReferences(void* Value, const std::function<void(UObject*& Reference)>& Visit) const
{
    switch (Kind)
    {
    case EPropertyKind::Object:
        Visit(*static_cast<UObject**>(Value));
        break;
    case EPropertyKind::Class:
    {
        // A UClass pointer cannot be bound to a UObject*&, so Visit works on a local copy that is
        // then written back. Whatever it leaves there must be a UClass or null.
        UClass*& ClassReference = *static_cast<UClass**>(Value);
        UObject* Reference = ClassReference;
        Visit(Reference);
        ClassReference = static_cast<UClass*>(Reference);
        break;
    }
    case EPropertyKind::Array:
        // The type is asked once, so that a large array of plain values is not walked element by
        // element.
        if (Inner->ContainsObjectReference())
        {
            for (int32 I = 0, Num = ArrayOps.Num(Value); I < Num; ++I)
            {
                Inner->VisitObjectReferences(ArrayOps.Element(Value, I), Visit);
            }
        }
        break;
    case EPropertyKind::Struct:
        for (TFieldIterator<FProperty> It(Struct); It; ++It)
        {
            It->VisitObjectReferences(It->ContainerPtrToValuePtr(Value), Visit);
        }
        break;
    default:
        break;
    }
}

bool FProperty::ExportText(FString& Out, const void* Value) const
{
    // Collected in a local, so that Out stays as it was when the export fails halfway through a
    // struct.
    std::string Text;
    // Not nested at the top level: a lone string is exported without quotes.
    if (!ExportValue(*this, Value, false, Text))
    {
        return false;
    }
    Out = FString(std::move(Text));
    return true;
}

bool FProperty::ImportText(const FString& Buffer, void* Value, FString& Error) const
{
    // Parsed into a copy first, so that a failure leaves the value as it was.
    void* Scratch = FMemory::Malloc(ElementSize, Alignment);
    // The memory is raw until this call, so it has to come before the copy.
    ValueOps.Construct(Scratch);
    // Starting from the current value is what lets struct text name just some of the members.
    ValueOps.Copy(Scratch, Value);
    const bool bParsed = ImportValue(*this, Buffer.ToStdString(), Scratch, Error);
    if (bParsed)
    {
        ValueOps.Copy(Value, Scratch);
    }
    // Needed on both outcomes and before Free, as the copy may own memory of its own, such as the
    // characters of a string.
    ValueOps.Destruct(Scratch);
    FMemory::Free(Scratch);
    return bParsed;
}
