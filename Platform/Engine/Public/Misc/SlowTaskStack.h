// Engine layer: the slow tasks of one feedback context, outermost first.
// [x] FSlowTaskStack (an array of tasks), GetProgressFraction: the progress of a task with its nested tasks
//     scaled into its current frame
// [ ] anything else
#pragma once

#include "Containers/Array.h"

struct FSlowTask;

class FSlowTaskStack : public TArray<FSlowTask*>
{
public:
    /** 0..1: the task at Index and the tasks above it, each nested task filling its parent's current frame. */
    float GetProgressFraction(int32 Index) const;
};
