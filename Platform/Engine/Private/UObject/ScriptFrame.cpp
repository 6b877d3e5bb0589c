/*
 * Runs a native function on a block of parameters. ProcessEvent wraps the block in an FFrame and
 * invokes the function, whose thunk is to fetch its parameters in declared order through
 * NextParameter and then call Finish. NextIndex carries the position between these calls, and a
 * mismatch between thunk and declaration is fatal.
 */
#include "UObject/Stack.h"

DEFINE_LOG_CATEGORY_STATIC(LogScript, Log, All);

namespace
{
bool IsReturnValue(const FProperty* Property)
{
    return Property->HasAnyPropertyFlags(CPF_ReturnParm);
}
} // namespace

FFrame::FFrame(UObject* InObject, UFunction* InNode, void* InLocals)
    : Node(InNode), Object(InObject), Locals(static_cast<uint8*>(InLocals))
{
}

void* FFrame::NextParameter(int32 NativeSize)
{
    const TArray<FProperty*>& Params = Node->GetOwnProperties();
    // The return value sits in the same list but is not an input, so it is passed over wherever it
    // stands.
    while (NextIndex < Params.Num() && IsReturnValue(Params[NextIndex]))
    {
        ++NextIndex;
    }
    UE_CLOG(NextIndex >= Params.Num(), LogScript, Fatal, TEXT("%s: the thunk reads more parameters than it has"),
            *Node->GetName());
    const FProperty* Param = Params[NextIndex++];
    // Compares sizes, not types: reading a float as an int32 passes.
    UE_CLOG(Param->ElementSize != NativeSize, LogScript, Fatal,
            TEXT("%s: parameter %s is read as a type of another size"), *Node->GetName(), *Param->GetName());
    return Param->ContainerPtrToValuePtr(Locals);
}

void FFrame::Finish()
{
    const TArray<FProperty*>& Params = Node->GetOwnProperties();
    int32 Remaining = 0;
    for (int32 I = NextIndex; I < Params.Num(); ++I)
    {
        Remaining += IsReturnValue(Params[I]) ? 0 : 1;
    }
    UE_CLOG(Remaining > 0, LogScript, Fatal, TEXT("%s: the thunk left %d parameters unread"), *Node->GetName(),
            Remaining);
}

void UObject::ProcessEvent(UFunction* Function, void* Parms)
{
    check(Function);
    UE_CLOG(!Function->HasAnyFunctionFlags(FUNC_Native) || !Function->GetNativeFunc(), LogScript, Fatal,
            TEXT("%s has no native implementation"), *Function->GetFullName());
    UE_CLOG(!Parms && Function->ParmsSize > 0, LogScript, Fatal, TEXT("%s called without its parameters"),
            *Function->GetFullName());
    FFrame Stack(this, Function, Parms);
    // An offset of 0xffff means that there is no return value. Otherwise the result goes into the
    // caller's own block, at that offset.
    void* Result =
        Function->ReturnValueOffset != 0xffff ? static_cast<uint8*>(Parms) + Function->ReturnValueOffset : nullptr;
    Function->Invoke(this, Stack, Result);
}
