#pragma once
// The array built-ins: creation, element access (also the forms compiled code uses for pre- and
// post-increment and the old two-index syntax), length changes, copying, comparison, sorting, the
// range built-ins with callbacks, and the duplicate-free and set operations.
//
// Argument 0 of kind pointer is followed to the value it points to (compiled code passes references
// to array variables so). Arrays made here are empty at first and owned by the current array owner.
// Callbacks receive the array's own elements as borrowed arguments (no reference taken) and the
// index as a real, and run with the caller's self and other.
//
// Each list gives the registered name, the registered argument count, the function and the
// registration flag, in registration order; the maths family registers it.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define ARRAY_BUILTINS(X)                                                                                              \
    X("array_create", -1, F_Array_Create, 0)                                                                           \
    X("array_create_ext", 2, F_Array_CreateExt, 0)                                                                     \
    X("array_length", 1, F_Array_Length, 0)                                                                            \
    X("array_length_1d", 1, F_Array_Length, 0)                                                                         \
    X("array_length_2d", 2, F_Array_Length2D, 0)                                                                       \
    X("array_height_2d", 1, F_Array_Height2D, 0)                                                                       \
    X("array_get", 2, F_Array_Get, 0)                                                                                  \
    X("array_set", 3, F_Array_Set, 0)                                                                                  \
    X("array_set_pre", 3, F_Array_SetPre, 0)                                                                           \
    X("array_set_post", 3, F_Array_SetPost, 0)                                                                         \
    X("array_get_2D", 2, F_Array_Get2D, 0)                                                                             \
    X("array_set_2D", 3, F_Array_Set2D, 0)                                                                             \
    X("array_set_2D_pre", 3, F_Array_Set2DPre, 0)                                                                      \
    X("array_set_2D_post", 3, F_Array_Set2DPost, 0)                                                                    \
    X("array_push", -1, F_Array_Push, 0)                                                                               \
    X("array_pop", 1, F_Array_Pop, 0)                                                                                  \
    X("array_insert", -1, F_Array_Insert, 0)                                                                           \
    X("array_delete", 3, F_Array_Delete, 0)                                                                            \
    X("array_resize", 2, F_Array_Resize, 0)                                                                            \
    X("array_copy", 5, F_Array_Copy, 0)                                                                                \
    X("array_equals", 2, F_Array_Equals, 0)                                                                            \
    X("array_concat", -1, F_Array_Concat, 0)                                                                           \
    X("array_first", 1, F_Array_First, 0)                                                                              \
    X("array_last", 1, F_Array_Last, 0)                                                                                \
    X("array_sort", 2, F_Array_Sort, 0)                                                                                \
    X("array_all", -1, F_Array_All, 0)                                                                                 \
    X("array_any", -1, F_Array_Any, 0)                                                                                 \
    X("array_find_index", -1, F_Array_FindIndex, 0)                                                                    \
    X("array_foreach", -1, F_Array_Foreach, 0)                                                                         \
    X("array_map", -1, F_Array_Map, 0)                                                                                 \
    X("array_map_ext", -1, F_Array_MapExt, 0)                                                                          \
    X("array_filter", -1, F_Array_Filter, 0)                                                                           \
    X("array_filter_ext", -1, F_Array_FilterExt, 0)                                                                    \
    X("array_reduce", -1, F_Array_Reduce, 0)                                                                           \
    X("array_copy_while", -1, F_Array_CopyWhile, 0)                                                                    \
    X("array_get_index", -1, F_Array_GetIndex, 0)                                                                      \
    X("array_contains", -1, F_Array_Contains, 0)                                                                       \
    X("array_contains_ext", -1, F_Array_ContainsExt, 0)                                                                \
    X("array_reverse", -1, F_Array_Reverse, 0)                                                                         \
    X("array_reverse_ext", -1, F_Array_ReverseExt, 0)                                                                  \
    X("array_shuffle", -1, F_Array_Shuffle, 0)                                                                         \
    X("array_shuffle_ext", -1, F_Array_ShuffleExt, 0)                                                                  \
    X("array_unique", -1, F_Array_Unique, 0)                                                                           \
    X("array_unique_ext", -1, F_Array_UniqueExt, 0)                                                                    \
    X("array_union", -1, F_Array_Union, 0)                                                                             \
    X("array_intersection", -1, F_Array_Intersection, 0)                                                               \
    X("@@array_set_owner@@", 1, F_Array_SetOwner, 0)

ARRAY_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// ---- Routines ----
// Sets the length to max(size, 0): cut elements are released at once, new ones read as the real 0.
// Always true.
bool Array_Resize(RefDynamicArrayOfRValue* array, int size);
// Deep comparison under the comparison epsilon: non-zero when the lengths differ, else the first
// non-zero element comparison (nested arrays recursively), 0 when all are equal.
int Array_Compare(RefDynamicArrayOfRValue* a, RefDynamicArrayOfRValue* b);
// array_get for compiled code: follows a reference; reads a non-null array with Array_GetValue (for
// write: a reference to the element); an index error raises "array_get :: Index [%d] out of range
// [%d]"; anything else gives undefined.
RValue& Array_Get(RValue& result, RValue* arrayValue, int index, bool forWrite);
// qsort comparators over two values: the general comparison under the epsilon, its negation, and the
// function on top of the sort context stack. Pairs that cannot be ordered compare as less both ways.
int Array_SortAscending(const void* left, const void* right);
int Array_SortDescending(const void* left, const void* right);
int Array_SortByFunction(const void* left, const void* right);
