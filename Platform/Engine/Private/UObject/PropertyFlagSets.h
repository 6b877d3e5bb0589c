// The property flags that the engine's registration files write again and again, by the specifiers they stand for.
#pragma once

#include "UObject/ObjectMacros.h"

namespace UE::PropertyFlagSets
{
constexpr uint64 Public = CPF_NativeAccessSpecifierPublic;
constexpr uint64 Protected = CPF_NativeAccessSpecifierProtected;
constexpr uint64 Private = CPF_NativeAccessSpecifierPrivate;
/** EditAnywhere, BlueprintReadWrite. */
constexpr uint64 EditReadWrite = CPF_Edit | CPF_BlueprintVisible;
/** EditAnywhere, BlueprintReadOnly. */
constexpr uint64 EditReadOnly = CPF_Edit | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
/** BlueprintReadOnly. */
constexpr uint64 ReadOnly = CPF_BlueprintVisible | CPF_BlueprintReadOnly;
/** VisibleAnywhere, BlueprintReadOnly, of a component pointer: the component class adds ExportObject and
 *  InstancedReference. */
constexpr uint64 Subobject =
    CPF_ExportObject | CPF_InstancedReference | CPF_Edit | CPF_EditConst | CPF_BlueprintVisible | CPF_BlueprintReadOnly;
} // namespace UE::PropertyFlagSets
