#pragma once
// The matrix built-ins: building, multiplying and applying 4 x 4 matrices, reading and writing the
// renderer's three matrices, and a script-side matrix stack of 51 slots (depth 0..50, the top at the
// depth), which nothing but these built-ins reads. Script matrices are arrays of 16 reals, row-major
// (Graphics_Matrix.h); results are new arrays.

#include "Files/Code/CompiledCode.h"
#include "Files/Code/Function_Registry.h"

#define MATRIX_BUILTINS(X)                                                                                             \
    X("matrix_get", 1, F_Matrix_Get)                                                                                   \
    X("matrix_set", 2, F_Matrix_Set)                                                                                   \
    X("matrix_build_identity", 0, F_Matrix_BuildIdentity)                                                              \
    X("matrix_build", 9, F_Matrix_Build)                                                                               \
    X("matrix_build_lookat", 9, F_Matrix_BuildLookAt)                                                                  \
    X("matrix_build_projection_ortho", 4, F_Matrix_BuildProjectionOrtho)                                               \
    X("matrix_build_projection_perspective", 4, F_Matrix_BuildProjectionPerspective)                                   \
    X("matrix_build_projection_perspective_fov", 4, F_Matrix_BuildProjectionPerspectiveFov)                            \
    X("matrix_multiply", 2, F_Matrix_Multiply)                                                                         \
    X("matrix_transform_vertex", 4, F_Matrix_TransformVertex)                                                          \
    X("matrix_stack_push", 0, F_Matrix_StackPush)                                                                      \
    X("matrix_stack_pop", 0, F_Matrix_StackPop)                                                                        \
    X("matrix_stack_set", 1, F_Matrix_StackSet)                                                                        \
    X("matrix_stack_clear", 0, F_Matrix_StackClear)                                                                    \
    X("matrix_stack_top", 0, F_Matrix_StackTop)                                                                        \
    X("matrix_stack_is_empty", 0, F_Matrix_StackIsEmpty)

MATRIX_BUILTINS(FUNCTION_DECLARE_BUILTIN)

// Registers the matrix built-ins and resets the matrix stack.
void Matrix_InitFunctions();
