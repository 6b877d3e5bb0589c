/*
 * Folds the stacked tasks, from the innermost outward, into one progress fraction.
 */
#include "Misc/SlowTaskStack.h"

#include "Misc/SlowTask.h"

float FSlowTaskStack::GetProgressFraction(int32 Index) const
{
    check(IsValidIndex(Index));
    float Progress = 0.0f;
    for (int32 Current = Num() - 1; Current >= Index; --Current)
    {
        const FSlowTask& Task = *(*this)[Current];
        // With 2 of 10 done and a current frame of 4, a nested task at 0.5 gives (2 + 4 * 0.5) /
        // 10 = 0.4.
        Progress = (Task.CompletedWork + Task.CurrentFrameScope * Progress) / Task.TotalAmountOfWork;
    }
    return Progress;
}
