// Engine layer: FText, display text with its localisation identity (namespace, key, source).
// [x] NSLOCTEXT, LOCTEXT, FText::FromString, AsCultureInvariant, AsNumber (English digit grouping, up to 3
//     decimals), Format / FormatOrdered with ordered "{0}" arguments, GetEmpty, ToString, IsEmpty, EqualTo,
//     FTextInspector (namespace, key, source of a text; the pattern a formatted text was made from)
// [ ] translations (every text shows its source), named arguments, plural forms, culture switching
#pragma once

#include "Containers/Array.h"
#include "Containers/UnrealString.h"

#include <memory>
#include <type_traits>
#include <variant>

class FText;

/** One ordered argument of FText::Format. */
class FFormatArgumentValue
{
public:
    FFormatArgumentValue(int32 Value) : Value(static_cast<int64>(Value)) {}
    FFormatArgumentValue(uint32 Value) : Value(static_cast<int64>(Value)) {}
    FFormatArgumentValue(int64 Value) : Value(Value) {}
    FFormatArgumentValue(float Value) : Value(static_cast<double>(Value)) {}
    FFormatArgumentValue(double Value) : Value(Value) {}
    FFormatArgumentValue(const FText& Value);

    /** The argument as it appears in formatted text. */
    FString ToFormattedString() const;

private:
    std::variant<int64, double, FString> Value;
};

using FFormatOrderedArguments = TArray<FFormatArgumentValue>;

class FText
{
public:
    FText() = default;

    static FText GetEmpty() { return FText(); }
    static FText FromString(const FString& String);
    static FText AsCultureInvariant(const FString& String);
    static FText AsCultureInvariant(const FText& Text);
    static FText AsNumber(int32 Value) { return AsNumber(static_cast<int64>(Value)); }
    static FText AsNumber(int64 Value);
    static FText AsNumber(float Value) { return AsNumber(static_cast<double>(Value)); }
    static FText AsNumber(double Value);

    /** Replaces "{N}" with the N-th argument; a placeholder without an argument stays as written. */
    static FText Format(const FText& Pattern, const FFormatOrderedArguments& Arguments);
    template <typename... ArgTypes>
    requires(!(std::is_same_v<std::decay_t<ArgTypes>, FFormatOrderedArguments> || ...)) static FText
        Format(const FText& Pattern, ArgTypes&&... Args)
    {
        return Format(Pattern, FFormatOrderedArguments{FFormatArgumentValue(std::forward<ArgTypes>(Args))...});
    }
    template <typename... ArgTypes> static FText FormatOrdered(const FText& Pattern, ArgTypes&&... Args)
    {
        return Format(Pattern, std::forward<ArgTypes>(Args)...);
    }

    const FString& ToString() const { return Display; }
    bool IsEmpty() const { return Display.IsEmpty(); }
    bool IsCultureInvariant() const { return bCultureInvariant; }
    bool EqualTo(const FText& Other) const { return Display.Equals(Other.Display); }

    /** What NSLOCTEXT and LOCTEXT make. */
    static FText FromLocalized(const TCHAR* Namespace, const TCHAR* Key, const TCHAR* Source);

private:
    friend struct FTextInspector;

    FString Namespace;
    FString Key;
    FString Source;
    FString Display;
    bool bCultureInvariant = false;
    /** What Format made this text from, as the engine's text history keeps it. */
    std::shared_ptr<const FText> FormatPattern;
};

struct FTextInspector
{
    static const FString& GetNamespace(const FText& Text) { return Text.Namespace; }
    static const FString& GetKey(const FText& Text) { return Text.Key; }
    static const FString& GetSourceString(const FText& Text) { return Text.Source; }
    /** The pattern that FText::Format filled to make Text, with its namespace and key; empty for any other text. */
    static FText GetFormatPattern(const FText& Text) { return Text.FormatPattern ? *Text.FormatPattern : FText(); }
};

#define NSLOCTEXT(InNamespace, InKey, InTextLiteral)                                                                   \
    FText::FromLocalized(TEXT(InNamespace), TEXT(InKey), TEXT(InTextLiteral))
#define LOCTEXT(InKey, InTextLiteral) NSLOCTEXT(LOCTEXT_NAMESPACE, InKey, InTextLiteral)
