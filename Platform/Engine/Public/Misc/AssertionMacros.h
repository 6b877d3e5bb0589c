// Engine layer: assertions.
// [x] check, checkf, checkNoEntry, verify, verifyf, ensure, ensureMsgf, FDebug::CheckVerifyFailed
// [ ] slow checks, crash reports: a failed check prints what failed and aborts the process
#pragma once

#include "HAL/Platform.h"

// Turns broken assumptions into reports at two levels: the check family stops the program, while
// the ensure family logs and lets it go on. The macros capture the expression text, file and line
// where they are written, and call FDebug just when the condition is false. Reporting functions
// are static, so no object has to exist when a failure is reported.
struct FDebug
{
    /** Prints "Assertion failed: Expr [File:F] [Line: L]", then stops the program. */
    [[noreturn]] static void CheckVerifyFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line);
    /** The same with a message on the next line. */
    [[noreturn]] static void CheckVerifyFailed(const ANSICHAR* Expr, const ANSICHAR* File, int32 Line,
                                               const TCHAR* Format, ...) __attribute__((format(printf, 4, 5)));

    /** Logs "Ensure condition failed: Expr [File:F] [Line: L]" (and the message) once per call site; returns false. */
    static bool OptionallyLogFormattedEnsureMessageReturningFalse(bool& bAlreadyReported, const ANSICHAR* Expr,
                                                                  const ANSICHAR* File, int32 Line);
    // The caller owns bAlreadyReported, which must outlive the call for the once-only rule to
    // work. The format attribute counts parameters from 1: Format is the fifth and its values
    // start at the sixth, so mismatched arguments can be diagnosed at compile time.
    static bool OptionallyLogFormattedEnsureMessageReturningFalse(bool& bAlreadyReported, const ANSICHAR* Expr,
                                                                  const ANSICHAR* File, int32 Line, const TCHAR* Format,
                                                                  ...) __attribute__((format(printf, 5, 6)));
};

// The do/while(0) shell makes the macro a single statement, so it can stand before an else without
// braces. The expression is evaluated once. A comma outside parentheses, as in a template argument
// list, would split the macro argument, so wrap such an expression in its own parentheses.
#define check(expr)                                                                                                    \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(expr)) [[unlikely]]                                                                                      \
            FDebug::CheckVerifyFailed(#expr, __FILE__, __LINE__);                                                      \
    } while (0)

// Format arguments are evaluated just on failure, so they must not carry side effects the program
// needs. The ## before __VA_ARGS__ drops the comma when a message has no values.
#define checkf(expr, format, ...)                                                                                      \
    do                                                                                                                 \
    {                                                                                                                  \
        if (!(expr)) [[unlikely]]                                                                                      \
            FDebug::CheckVerifyFailed(#expr, __FILE__, __LINE__, format, ##__VA_ARGS__);                               \
    } while (0)

// An expression rather than a statement; because the function is noreturn, a branch ending here
// needs no return value.
#define checkNoEntry() FDebug::CheckVerifyFailed("Enclosing block should never be called", __FILE__, __LINE__)
// Passing through a second macro expands macros inside expr first, so the printed text can differ
// from what was written at the call.
#define verify(expr) check(expr)
#define verifyf(expr, format, ...) checkf(expr, format, ##__VA_ARGS__)

// Yields a bool, so it can sit inside an if. The || skips the lambda when expr holds. Each place
// of use has its own lambda and so its own static flag, and [&] lets the message arguments use
// local variables.
#define ensureMsgf(expr, format, ...)                                                                                  \
    ((expr) ||                                                                                                         \
     [&]()                                                                                                             \
     {                                                                                                                 \
         static bool bAlreadyReported = false;                                                                         \
         return FDebug::OptionallyLogFormattedEnsureMessageReturningFalse(bAlreadyReported, #expr, __FILE__, __LINE__, \
                                                                          format, ##__VA_ARGS__);                      \
     }())
// Only the log is limited to once: a condition failing 100 times in a loop is logged once but
// gives false 100 times, so if (!ensure(X)) return; takes its exit each time.
#define ensure(expr)                                                                                                   \
    ((expr) ||                                                                                                         \
     [&]()                                                                                                             \
     {                                                                                                                 \
         static bool bAlreadyReported = false;                                                                         \
         return FDebug::OptionallyLogFormattedEnsureMessageReturningFalse(bAlreadyReported, #expr, __FILE__,           \
                                                                          __LINE__);                                   \
     }())
