// Engine layer: the script frame that a native function's exec thunk reads its parameters from.
// [x] FFrame (steps through the parameters of a ProcessEvent call), DECLARE_FUNCTION, DEFINE_FUNCTION,
//     RESULT_DECL, P_GET_OBJECT, P_GET_TARRAY, P_GET_TARRAY_REF, P_GET_STRUCT, P_GET_STRUCT_REF, P_GET_UBOOL,
//     P_GET_PROPERTY(native type), P_FINISH, P_NATIVE_BEGIN, P_NATIVE_END, P_THIS, P_THIS_CAST, P_THIS_OBJECT
// [ ] bytecode: every call comes from ProcessEvent with its parameters in memory
#pragma once

#include "UObject/Class.h"

class FFrame
{
public:
    FFrame(UObject* InObject, UFunction* InNode, void* InLocals);

    UFunction* Node;
    UObject* Object;
    uint8* Locals;

    /** Copies the next parameter into Result. */
    template <class T> void StepCompiledIn(T* Result) { *Result = *static_cast<const T*>(NextParameter(sizeof(T))); }
    /** The next parameter itself, so that the function works on the caller's value. */
    template <class T> T& StepCompiledInRef(T* /*TemporaryBuffer*/)
    {
        return *static_cast<T*>(NextParameter(sizeof(T)));
    }
    /** Ends the parameter list; stops the program if the thunk read fewer parameters than the function has. */
    void Finish();

private:
    void* NextParameter(int32 NativeSize);

    int32 NextIndex = 0;
};

#define RESULT_PARAM Z_Param__Result
#define RESULT_DECL void* const RESULT_PARAM
#define DECLARE_FUNCTION(func)                                                                                         \
    static void func([[maybe_unused]] UObject* Context, FFrame& Stack, [[maybe_unused]] RESULT_DECL)
#define DEFINE_FUNCTION(func) void func([[maybe_unused]] UObject* Context, FFrame& Stack, [[maybe_unused]] RESULT_DECL)

#define P_GET_PROPERTY(NativeType, ParamName)                                                                          \
    NativeType ParamName{};                                                                                            \
    Stack.StepCompiledIn<NativeType>(&ParamName)
#define P_GET_UBOOL(ParamName) P_GET_PROPERTY(bool, ParamName)
#define P_GET_OBJECT(ObjectType, ParamName) P_GET_PROPERTY(ObjectType*, ParamName)
#define P_GET_STRUCT(StructType, ParamName) P_GET_PROPERTY(StructType, ParamName)
#define P_GET_STRUCT_REF(StructType, ParamName)                                                                        \
    StructType ParamName##Temp{};                                                                                      \
    StructType& ParamName = Stack.StepCompiledInRef<StructType>(&ParamName##Temp)
#define P_GET_TARRAY(ElementType, ParamName) P_GET_PROPERTY(TArray<ElementType>, ParamName)
#define P_GET_TARRAY_REF(ElementType, ParamName)                                                                       \
    TArray<ElementType> ParamName##Temp;                                                                               \
    TArray<ElementType>& ParamName = Stack.StepCompiledInRef<TArray<ElementType>>(&ParamName##Temp)
#define P_FINISH Stack.Finish()
#define P_NATIVE_BEGIN {
#define P_NATIVE_END }
#define P_THIS_OBJECT (Context)
#define P_THIS_CAST(ClassType) (static_cast<ClassType*>(P_THIS_OBJECT))
#define P_THIS P_THIS_CAST(ThisClass)
