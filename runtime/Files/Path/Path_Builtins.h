/*
 * Holds one table of script name, argument count and handler for the path functions, and expands
 * it wherever those three are needed. The expansion below declares the handlers, and
 * Path_RegisterBuiltins expands the same rows to register them, so the two cannot drift apart.
 * Adding a function takes one row here and a definition in the .cpp; a row without a definition
 * compiles but fails to link, since registering uses the handler's address.
 */
#pragma once
// The path built-ins: scripts make, change and query paths. Readers of a missing path answer their
// fallback (-1, 0 or "<undefined>"); changes of a missing path do nothing, except path_append,
// path_delete and path_duplicate, which raise an error.

#include "Files/Code/Function_Registry.h"

// The count includes the path number in args[0]: path_insert_point has 5 for path, index, x, y and
// speed. Handlers index args without looking at the count they are passed, so a row's count must
// be at least one more than the highest index its handler reads. path_add has 0 because it takes
// no path. Each row but the last needs its trailing backslash, and a // comment inside the list
// would swallow the rows after it, since lines are joined before comments are removed.
#define PATH_BUILTINS(X)                                                                                               \
    X("path_exists", 1, F_Path_Exists)                                                                                 \
    X("path_get_name", 1, F_Path_Get_Name)                                                                             \
    X("path_get_length", 1, F_Path_Get_Length)                                                                         \
    X("path_get_kind", 1, F_Path_Get_Kind)                                                                             \
    X("path_get_closed", 1, F_Path_Get_Closed)                                                                         \
    X("path_get_precision", 1, F_Path_Get_Precision)                                                                   \
    X("path_get_number", 1, F_Path_Get_Number)                                                                         \
    X("path_get_point_x", 2, F_Path_Get_Point_X)                                                                       \
    X("path_get_point_y", 2, F_Path_Get_Point_Y)                                                                       \
    X("path_get_point_speed", 2, F_Path_Get_Point_Speed)                                                               \
    X("path_get_x", 2, F_Path_Get_X)                                                                                   \
    X("path_get_y", 2, F_Path_Get_Y)                                                                                   \
    X("path_get_speed", 2, F_Path_Get_Speed)                                                                           \
    X("path_set_kind", 2, F_Path_Set_Kind)                                                                             \
    X("path_set_closed", 2, F_Path_Set_Closed)                                                                         \
    X("path_set_precision", 2, F_Path_Set_Precision)                                                                   \
    X("path_add", 0, F_Path_Add)                                                                                       \
    X("path_duplicate", 1, F_Path_Duplicate)                                                                           \
    X("path_assign", 2, F_Path_Assign)                                                                                 \
    X("path_append", 2, F_Path_Append)                                                                                 \
    X("path_delete", 1, F_Path_Delete)                                                                                 \
    X("path_add_point", 4, F_Path_Add_Point)                                                                           \
    X("path_insert_point", 5, F_Path_Insert_Point)                                                                     \
    X("path_change_point", 5, F_Path_Change_Point)                                                                     \
    X("path_delete_point", 2, F_Path_Delete_Point)                                                                     \
    X("path_clear_points", 1, F_Path_Clear_Points)                                                                     \
    X("path_reverse", 1, F_Path_Reverse)                                                                               \
    X("path_mirror", 1, F_Path_Mirror)                                                                                 \
    X("path_flip", 1, F_Path_Flip)                                                                                     \
    X("path_rotate", 2, F_Path_Rotate)                                                                                 \
    X("path_rescale", 3, F_Path_Rescale)                                                                               \
    X("path_shift", 3, F_Path_Shift)

// Each row passes the same three arguments as it does when registering, so a macro used with this
// list must accept all three even if it needs fewer, and must end its own declaration or
// statement.
PATH_BUILTINS(FUNCTION_DECLARE_BUILTIN)

void Path_RegisterBuiltins();
