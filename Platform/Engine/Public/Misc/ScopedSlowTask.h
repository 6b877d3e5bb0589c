// Engine layer: a slow task that lives as long as its scope.
// [x] FScopedSlowTask: begins at construction, ends at destruction
// [ ] anything else (see FSlowTask)
#pragma once

#include "Misc/SlowTask.h"

struct FScopedSlowTask : public FSlowTask
{
    FScopedSlowTask(float InAmountOfWork, const FText& InDefaultMessage = FText(), bool bInEnabled = true,
                    FFeedbackContext& InContext = *GWarn)
        : FSlowTask(InAmountOfWork, InDefaultMessage, bInEnabled, InContext)
    {
        Initialize();
    }
    ~FScopedSlowTask() { Destroy(); }
};
