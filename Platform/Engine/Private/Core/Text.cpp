/*
 * Turns numbers into English-style display text and builds FText values from strings, numbers,
 * localized sources and patterns. Integers and reals share the digit grouping, and both AsNumber
 * and the format arguments go through the same two formatters, so a number reads the same either
 * way. Format fills a pattern's numbered placeholders and keeps the pattern with the result.
 */
#include "Internationalization/Text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>

namespace
{
/** "1234567" -> "1,234,567", the way English groups digits. */
std::string GroupDigits(const std::string& Digits)
{
    std::string Result;
    const size_t Count = Digits.size();
    for (size_t I = 0; I < Count; ++I)
    {
        // A comma goes in where the digits still to come are a multiple of three: "1234567" gets
        // one at I = 1 (six left) and at I = 4 (three left). I > 0 keeps "123" from starting with
        // one.
        if (I > 0 && (Count - I) % 3 == 0)
        {
            Result += ',';
        }
        Result += Digits[I];
    }
    return Result;
}

std::string FormatInteger(int64 Value)
{
    // Negated as unsigned, because the lowest int64 has no positive int64 counterpart.
    const uint64 Magnitude = Value < 0 ? 0 - static_cast<uint64>(Value) : static_cast<uint64>(Value);
    return (Value < 0 ? "-" : "") + GroupDigits(std::to_string(Magnitude));
}

std::string FormatReal(double Value)
{
    if (std::isnan(Value))
    {
        return "NaN";
    }
    if (std::isinf(Value))
    {
        return Value < 0 ? "-Infinity" : "Infinity";
    }
    // The largest double has 309 digits before the point, so with three decimals it still fits.
    char Buffer[512];
    // The sign is left out here, so that GroupDigits sees digits only, and is put back at the end.
    std::snprintf(Buffer, sizeof(Buffer), "%.3f", std::fabs(Value));
    std::string Text = Buffer;
    const size_t Dot = Text.find('.');
    std::string Fraction = Text.substr(Dot + 1);
    // 1234.5 prints as "1234.500" and ends as "1,234.5"; 2.0 loses its whole fraction, and the
    // point with it.
    while (!Fraction.empty() && Fraction.back() == '0')
    {
        Fraction.pop_back();
    }
    const std::string Whole = GroupDigits(Text.substr(0, Dot));
    // A value that rounds to zero shows no minus: -0.0001 becomes "0", not "-0".
    const bool bNegative = std::signbit(Value) && (Whole != "0" || !Fraction.empty());
    return (bNegative ? "-" : "") + Whole + (Fraction.empty() ? "" : "." + Fraction);
}
} // namespace

FFormatArgumentValue::FFormatArgumentValue(const FText& Value) : Value(Value.ToString()) {}

FString FFormatArgumentValue::ToFormattedString() const
{
    if (const int64* Integer = std::get_if<int64>(&Value))
    {
        return FString(FormatInteger(*Integer));
    }
    if (const double* Real = std::get_if<double>(&Value))
    {
        return FString(FormatReal(*Real));
    }
    return std::get<FString>(Value);
}

FText FText::FromString(const FString& String)
{
    FText Result;
    Result.Source = String;
    Result.Display = String;
    return Result;
}

FText FText::AsCultureInvariant(const FString& String)
{
    FText Result = FromString(String);
    Result.bCultureInvariant = true;
    return Result;
}

FText FText::AsCultureInvariant(const FText& Text)
{
    FText Result = Text;
    Result.bCultureInvariant = true;
    return Result;
}

FText FText::AsNumber(int64 Value)
{
    return FromString(FString(FormatInteger(Value)));
}

FText FText::AsNumber(double Value)
{
    return FromString(FString(FormatReal(Value)));
}

FText FText::FromLocalized(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Source)
{
    FText Result;
    Result.Namespace = Namespace;
    Result.Key = Key;
    Result.Source = Source;
    // No translation is looked up here: the source text is also what is displayed.
    Result.Display = Source;
    return Result;
}

FText FText::Format(const FText& Pattern, const FFormatOrderedArguments& Arguments)
{
    const std::string& In = Pattern.Display.ToStdString();
    std::string Out;
    size_t I = 0;
    while (I < In.size())
    {
        const size_t Close = In[I] == '{' ? In.find('}', I) : std::string::npos;
        const std::string Inside = Close == std::string::npos ? "" : In.substr(I + 1, Close - I - 1);
        // At most eight digits, so std::stoi cannot overflow an int32.
        const bool bIndex =
            !Inside.empty() && Inside.size() < 9 && Inside.find_first_not_of("0123456789") == std::string::npos;
        const int32 Index = bIndex ? std::stoi(Inside) : INDEX_NONE;
        if (Index != INDEX_NONE && Index < Arguments.Num())
        {
            Out += Arguments[Index].ToFormattedString().ToStdString();
            I = Close + 1;
        }
        else
        {
            // Anything that is not a placeholder with a matching argument is copied one character
            // at a time, so in "{a{0}" the inner "{0}" is still filled. Inserted text goes to Out
            // and is not scanned again, so braces inside an argument stay as they are.
            Out += In[I++];
        }
    }
    FText Formatted = FromString(FString(std::move(Out)));
    Formatted.FormatPattern = std::make_shared<const FText>(Pattern);
    return Formatted;
}
