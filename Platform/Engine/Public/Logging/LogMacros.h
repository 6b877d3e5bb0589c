// Engine layer: logging.
// [x] UE_LOG, UE_CLOG, DECLARE_LOG_CATEGORY_EXTERN, DEFINE_LOG_CATEGORY, DEFINE_LOG_CATEGORY_STATIC, LogTemp; a Fatal
// line stops the program after it is written [ ] compile-time stripping (the compile-time verbosity is checked at run
// time)
#pragma once

#include "Logging/LogCategory.h"
#include "Misc/OutputDeviceRedirector.h"

// Routes log lines from the UE_LOG and UE_CLOG macros to printf-style functions, passing the call
// site's file and line, and supplies the macros that create the category objects those calls name.
// A non-fatal line first passes the category's IsSuppressed test, while a Fatal one skips it and
// ends in FatalLogf, which does not return. A category must be declared before a log call can name
// it, because the macros use the object itself and not its name as text.
struct FMsg
{
    // The attribute lets the compiler check the arguments against Format, which is parameter 5,
    // with the variadic ones from 6. Adding or moving a parameter means renumbering both.
    static void Logf(const ANSICHAR* File, int32 Line, const FLogCategoryBase& Category, ELogVerbosity::Type Verbosity,
                     const TCHAR* Format, ...) __attribute__((format(printf, 5, 6)));
    /** Writes the line, flushes every device and aborts. */
    [[noreturn]] static void FatalLogf(const ANSICHAR* File, int32 Line, const FLogCategoryBase& Category,
                                       const TCHAR* Format, ...) __attribute__((format(printf, 4, 5)));
};

// Verbosity is a bare enumerator name such as Warning, since the macro adds ELogVerbosity::
// itself. The format arguments sit inside the branch, so a suppressed line never evaluates them
// and they must have no needed side effects. With a category at Log (5), a Verbose line (6) is
// dropped because 6 > 5. The do/while (0) makes the whole a single statement, usable in an
// unbraced if/else.
#define ZUE_LOG_DISPATCH(CategoryName, Verbosity, Format, ...)                                                         \
    do                                                                                                                 \
    {                                                                                                                  \
        if constexpr (ELogVerbosity::Verbosity == ELogVerbosity::Fatal)                                                \
        {                                                                                                              \
            FMsg::FatalLogf(__FILE__, __LINE__, CategoryName, Format, ##__VA_ARGS__);                                  \
        }                                                                                                              \
        else if (!CategoryName.IsSuppressed(ELogVerbosity::Verbosity))                                                 \
        {                                                                                                              \
            FMsg::Logf(__FILE__, __LINE__, CategoryName, ELogVerbosity::Verbosity, Format, ##__VA_ARGS__);             \
        }                                                                                                              \
    } while (0)

#define UE_LOG(CategoryName, Verbosity, Format, ...) ZUE_LOG_DISPATCH(CategoryName, Verbosity, Format, ##__VA_ARGS__)
// Condition is evaluated once, even when the category would suppress the line. A Fatal line aborts
// only if it holds.
#define UE_CLOG(Condition, CategoryName, Verbosity, Format, ...)                                                       \
    do                                                                                                                 \
    {                                                                                                                  \
        if (Condition)                                                                                                 \
        {                                                                                                              \
            UE_LOG(CategoryName, Verbosity, Format, ##__VA_ARGS__);                                                    \
        }                                                                                                              \
    } while (0)

// Gives each category its own struct type and declares the object extern, so one
// DEFINE_LOG_CATEGORY in a single source file must supply it. The name text comes from the
// identifier: LogTemp yields "LogTemp".
#define DECLARE_LOG_CATEGORY_EXTERN(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                              \
    extern struct FLogCategory##CategoryName                                                                           \
        : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
    {                                                                                                                  \
        constexpr FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {}                                  \
    } CategoryName;

// constinit requires initialisation at compile time, so static initialisers elsewhere can already
// log to the category. It doesn't make the object const, and SetVerbosity still works.
#define DEFINE_LOG_CATEGORY(CategoryName) constinit FLogCategory##CategoryName CategoryName;

// Declares and defines in one step with internal linkage, for a category used by one source file.
#define DEFINE_LOG_CATEGORY_STATIC(CategoryName, DefaultVerbosity, CompileTimeVerbosity)                               \
    static constinit struct FLogCategory##CategoryName                                                                 \
        : public FLogCategory<ELogVerbosity::DefaultVerbosity, ELogVerbosity::CompileTimeVerbosity>                    \
    {                                                                                                                  \
        constexpr FLogCategory##CategoryName() : FLogCategory(TEXT(#CategoryName)) {}                                  \
    } CategoryName;

DECLARE_LOG_CATEGORY_EXTERN(LogTemp, Log, All);
