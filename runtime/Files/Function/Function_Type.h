#pragma once
// The type tests and conversions of the maths family: kind tests, is_nan and is_infinity, typeof,
// instanceof, is_instanceof and the conversions to a given kind.
//
// Each list gives the registered name, the registered argument count, the function and the
// registration flag, in registration order; Math_InitFunctions registers the lists in family order.
// Booleans are results of kind bool holding 1.0 or 0.0. The tests never raise an error.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define TYPE_TEST_BUILTINS(X)                                                                                          \
    X("is_bool", 1, F_Type_IsBool, 0)                                                                                  \
    X("is_real", 1, F_Type_IsReal, 0)                                                                                  \
    X("is_numeric", 1, F_Type_IsNumeric, 0)                                                                            \
    X("is_string", 1, F_Type_IsString, 0)                                                                              \
    X("is_array", 1, F_Type_IsArray, 0)                                                                                \
    X("is_undefined", 1, F_Type_IsUndefined, 0)                                                                        \
    X("is_int32", 1, F_Type_IsInt32, 0)                                                                                \
    X("is_int64", 1, F_Type_IsInt64, 0)                                                                                \
    X("is_ptr", 1, F_Type_IsPtr, 0)                                                                                    \
    X("is_struct", 1, F_Type_IsStruct, 0)                                                                              \
    X("is_callable", 1, F_Type_IsCallable, 0)                                                                          \
    X("wzAsm", 1, F_Type_WzAsm, 0)

#define TYPE_OBJECT_BUILTINS(X)                                                                                        \
    X("is_method", 1, F_Type_IsMethod, 0)                                                                              \
    X("is_nan", 1, F_Type_IsNaN, 0)                                                                                    \
    X("is_infinity", 1, F_Type_IsInfinity, 0)                                                                          \
    X("typeof", 1, F_Type_TypeOf, 0)                                                                                   \
    X("instanceof", 1, F_Type_InstanceOf, 0)                                                                           \
    X("is_instanceof", 2, F_Type_IsInstanceOf, 0)

// `string` (a string built-in) is registered between these two lists.
#define TYPE_REAL_CONVERSION_BUILTINS(X)                                                                               \
    X("real", 1, F_Type_Real, 0)                                                                                       \
    X("bool", 1, F_Type_Bool, 0)

#define TYPE_INTEGER_CONVERSION_BUILTINS(X)                                                                            \
    X("int64", 1, F_Type_Int64, 0)                                                                                     \
    X("ptr", 1, F_Type_Ptr, 0)

TYPE_TEST_BUILTINS(FUNCTION_DECLARE_BUILTIN)
TYPE_OBJECT_BUILTINS(FUNCTION_DECLARE_BUILTIN)
TYPE_REAL_CONVERSION_BUILTINS(FUNCTION_DECLARE_BUILTIN)
TYPE_INTEGER_CONVERSION_BUILTINS(FUNCTION_DECLARE_BUILTIN)
