// Engine layer: log categories with a run-time verbosity.
// [x] FLogCategoryBase (name, verbosity, SetVerbosity, IsSuppressed), FLogCategory<Default, CompileTime>
// [ ] break-on-log, per-category console commands
#pragma once

#include "Logging/LogVerbosity.h"
#include "UObject/NameTypes.h"

class FLogCategoryBase
{
public:
    constexpr FLogCategoryBase(const TCHAR* InCategoryName, ELogVerbosity::Type InDefaultVerbosity,
                               ELogVerbosity::Type InCompileTimeVerbosity)
        : CategoryName(InCategoryName), Verbosity(InDefaultVerbosity), CompileTimeVerbosity(InCompileTimeVerbosity)
    {
    }

    /** A line of this verbosity is dropped: it is more verbose than the category's run-time or compile-time level. */
    bool IsSuppressed(ELogVerbosity::Type VerbosityLevel) const
    {
        return VerbosityLevel > Verbosity || VerbosityLevel > CompileTimeVerbosity;
    }
    FName GetCategoryName() const { return FName(CategoryName); }
    const TCHAR* GetCategoryNameText() const { return CategoryName; }
    ELogVerbosity::Type GetVerbosity() const { return Verbosity; }
    /** Fatal lines are never suppressed, so the level never goes below Fatal. */
    void SetVerbosity(ELogVerbosity::Type NewVerbosity)
    {
        Verbosity = NewVerbosity < ELogVerbosity::Fatal ? ELogVerbosity::Fatal : NewVerbosity;
    }

private:
    const TCHAR* CategoryName;
    ELogVerbosity::Type Verbosity;
    ELogVerbosity::Type CompileTimeVerbosity;
};

template <ELogVerbosity::Type InDefaultVerbosity, ELogVerbosity::Type InCompileTimeVerbosity>
class FLogCategory : public FLogCategoryBase
{
public:
    constexpr explicit FLogCategory(const TCHAR* InCategoryName)
        : FLogCategoryBase(InCategoryName, InDefaultVerbosity, InCompileTimeVerbosity)
    {
    }
};
