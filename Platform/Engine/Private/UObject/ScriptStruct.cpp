/*
 * Copies Count struct values through CppStructOps, which must support copying.
 */
#include "UObject/Class.h"

void UScriptStruct::CopyScriptStruct(void* Dest, const void* Src, int32 Count) const
{
    check(CppStructOps && CppStructOps->HasCopy());
    CppStructOps->Copy(Dest, Src, Count);
}
